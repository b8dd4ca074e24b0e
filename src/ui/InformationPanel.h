#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace verdanis {

// The panel at the top left: the map and output file boxes, the three values and the radio buttons,
// at fixed places. When its width changes, the output button keeps to the right edge and the two
// file boxes stretch to end one pixel before it.
class TInformationPanel : public QWidget
{
    Q_OBJECT

public:
    static constexpr int PanelHeight = 153;
    // The languages row, when the map holds other languages, adds one row of this height.
    static constexpr int RowHeight = 24;
    // Where the boxes and values start while the labels fit before it; longer labels push them right.
    static constexpr int BoxLeft = 96;
    static constexpr int ButtonWidth = 20;

    explicit TInformationPanel(QWidget* parent = nullptr);

    QLineEdit* MapFileBox() const { return m_mapFileBox; }
    QLineEdit* OutputFileBox() const { return m_outputFileBox; }
    QLabel* MapSizeValue() const { return m_mapSizeValue; }
    QLabel* CountsValue() const { return m_countsValue; }
    QLabel* BuildsValue() const { return m_buildsValue; }
    QRadioButton* NormalStringsButton() const { return m_normalStrings; }
    QRadioButton* JassStringsButton() const { return m_jassStrings; }
    QPushButton* OutputButton() const { return m_outputButton; }
    QPushButton* MapButton() const { return m_mapButton; }
    QPushButton* NextUntranslatedButton() const { return m_nextUntranslated; }
    QLabel* LanguagesValue() const { return m_languagesValue; }

    // The languages the map holds beside its own texts ("deDE, ruRU"); the row shows only when there
    // are any, and a list too long for the panel ends in "...", whole in its tooltip.
    void SetMapLanguages(const QString& languages);

    // The script list is named by the script's language: "Lua Strings" for a Lua map.
    void SetScriptListLua(bool lua);

    // The narrowest the panel can be with every label, radio button and button whole.
    int NeededWidth() const;

    // A value field keeps the size of its text.
    static void SetValue(QLabel* field, const QString& text);
    // A file box shows the start of its path; the rest scrolls into view.
    static void SetPath(QLineEdit* box, const QString& path);

signals:
    void Resized();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QLabel* AddLabel(int x, int y);
    // Sets every text in the window's language, then places the controls by their texts' widths.
    void Retranslate();
    void Relayout();
    // The output button keeps to the right edge and the file boxes end one pixel before it.
    void FitToWidth();

    QLineEdit* m_mapFileBox = nullptr;
    QLineEdit* m_outputFileBox = nullptr;
    QLabel* m_mapSizeValue = nullptr;
    QLabel* m_countsValue = nullptr;
    QLabel* m_buildsValue = nullptr;
    QRadioButton* m_normalStrings = nullptr;
    QRadioButton* m_jassStrings = nullptr;
    QPushButton* m_outputButton = nullptr;
    QPushButton* m_mapButton = nullptr;
    QPushButton* m_nextUntranslated = nullptr;
    QLabel* m_mapFileLabel = nullptr;
    QLabel* m_mapSizeLabel = nullptr;
    QLabel* m_outputFileLabel = nullptr;
    QLabel* m_countsLabel = nullptr;
    QLabel* m_buildsLabel = nullptr;
    QLabel* m_languagesLabel = nullptr;
    QLabel* m_languagesValue = nullptr;
    QString m_languages;
    bool m_lua = false;
};

} // namespace verdanis
