#pragma once

#include "ui/UserInteraction.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QDialogButtonBox;
class QPushButton;
class QTableWidget;

namespace verdanis {

// The dialog of "Translate with More Languages...": a row for each other project with the game's
// language it stands for, and how the map is written. The window words the refusals; this dialog only
// keeps the choice whole (at least one project, no language twice) before Build is offered.
class TMoreLanguagesDialog : public QDialog
{
    Q_OBJECT

public:
    // chooseProject asks for one more project file; none when the user cancels.
    TMoreLanguagesDialog(const TMoreLanguages& initial, const QStringList& locales,
                         std::function<std::optional<QString>()> chooseProject, QWidget* parent = nullptr);

    TMoreLanguages Choice() const;

    // A new project's language: the first not chosen yet of those its file name holds ("map_deDE.ktr",
    // "ruru.ktr"), else the first not chosen yet.
    static QString GuessLocale(const QString& projectFile, const QStringList& locales,
                               const QStringList& taken);

private:
    void AddRow(const QString& locale, const QString& projectFile);
    void AddProject();
    void RemoveSelected();
    QStringList ChosenLocales() const;
    void UpdateBuildButton();

    QStringList m_locales;
    std::function<std::optional<QString>()> m_chooseProject;
    QTableWidget* m_table = nullptr;
    QPushButton* m_removeButton = nullptr;
    QCheckBox* m_classicLocales = nullptr;
    QCheckBox* m_protect = nullptr;
    QDialogButtonBox* m_buttons = nullptr;
};

} // namespace verdanis
