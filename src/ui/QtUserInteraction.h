#pragma once

#include "ui/UserInteraction.h"

class QWidget;

namespace verdanis {

// The dialogs a person answers: Qt message boxes and file dialogs owned by the main window.
class TQtUserInteraction : public TUserInteraction
{
public:
    explicit TQtUserInteraction(QWidget* owner = nullptr) : m_owner(owner) {}
    void SetOwner(QWidget* owner) { m_owner = owner; }

    void ShowMessage(const QString& caption, const QString& text) override;
    EAnswer AskYesNoCancel(const QString& text) override;
    bool Confirm(const QString& text, const QString& goOn, const QString& stop) override;
    std::optional<QString> ChooseFile(const TFileDialogSpec& dialog) override;
    std::optional<QString> AskText(const QString& text, const QString& initial,
                                   const QStringList& choices = {}) override;
    std::optional<TMoreLanguages> ChooseMoreLanguages(const TMoreLanguages& initial,
                                                      const QStringList& locales) override;
    std::optional<TFillFromMemoryChoice> AskFillFromMemory(const TFillFromMemoryChoice& offered) override;

private:
    QWidget* m_owner;
};

// Qt takes its patterns from the last parenthesised group of a filter, separated by blanks:
// "Warcraft III Maps (*.w3m; *.w3x)|*.w3m; *.w3x" becomes "Warcraft III Maps (*.w3m *.w3x)".
QString QtNameFilter(const QString& barFilter);
// The first extension of a Qt name filter, without its dot: "po" of "PO (*.po)"; empty for none.
QString FirstExtension(const QString& qtFilter);

} // namespace verdanis
