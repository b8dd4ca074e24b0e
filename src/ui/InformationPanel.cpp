/*
 * Lays out the fixed-height panel of map facts with absolute positions. Labels sit on the left,
 * values and read-only file boxes start at BoxLeft, and a row holds the list choices and the
 * next-untranslated button. Relayout moves the values and later controls to the right when
 * translated texts grow. On each resize, FitToWidth stretches the file boxes up to the buttons
 * pinned at the right edge. An optional languages row, shown when SetMapLanguages gets text,
 * pushes the choice row down by RowHeight and makes the panel taller. Retranslate,
 * SetScriptListLua and SetMapLanguages all end in Relayout.
 */
#include "ui/InformationPanel.h"

#include <QButtonGroup>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace verdanis {
namespace {

QLineEdit* MakeFileBox(QWidget* parent, int y)
{
    auto* box = new QLineEdit(parent);
    box->setReadOnly(true);
    // It takes no typing, so it must not look as if it did: the panel's colour, not a text field's.
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    box->setPalette(palette);
    // The width of 252 only holds until FitToWidth sizes the box to the panel.
    box->setGeometry(TInformationPanel::BoxLeft, y, 252, 20);
    return box;
}

QPushButton* MakeButton(QWidget* parent, const QString& text, QRect geometry)
{
    auto* button = new QPushButton(text, parent);
    // The buttons take no focus, and autoDefault is off so they never become a default button.
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoDefault(false);
    button->setGeometry(geometry);
    return button;
}

} // namespace

TInformationPanel::TInformationPanel(QWidget* parent) : QWidget(parent)
{
    setFixedHeight(PanelHeight);

    // Labels sit at fixed rows 24 pixels apart: map file at 8, size at 32, output at 56, counts at
    // 80, builds at 104 and languages at 128.
    m_outputFileLabel = AddLabel(8, 56);
    m_countsValue = AddLabel(BoxLeft, 80);
    m_countsLabel = AddLabel(8, 80);
    m_buildsLabel = AddLabel(8, 104);
    m_mapSizeValue = AddLabel(BoxLeft, 32);
    m_mapSizeLabel = AddLabel(8, 32);
    m_buildsValue = AddLabel(BoxLeft, 104);
    m_mapFileLabel = AddLabel(8, 8);
    m_languagesLabel = AddLabel(8, 128);
    m_languagesValue = AddLabel(BoxLeft, 128);
    m_languagesValue->setObjectName(QStringLiteral("mapLanguagesValue"));
    // Hidden until SetMapLanguages receives a non-empty list.
    m_languagesLabel->hide();
    m_languagesValue->hide();

    m_mapFileBox = MakeFileBox(this, 7);
    m_outputFileBox = MakeFileBox(this, 55);

    m_normalStrings = new QRadioButton(this);
    // The choice row shares y 128 to 132 with the languages row, which is why SetMapLanguages
    // moves the choices down when that row shows.
    m_normalStrings->move(8, 132);
    m_normalStrings->setChecked(true);
    m_normalStrings->setObjectName(QStringLiteral("normalStringsButton"));
    m_jassStrings = new QRadioButton(this);
    m_jassStrings->move(128, 132);
    m_jassStrings->setObjectName(QStringLiteral("jassStringsButton"));
    // Enter on a radio button that has the focus chooses it, as a click would.
    m_normalStrings->installEventFilter(this);
    m_jassStrings->installEventFilter(this);
    // The group makes the two list choices exclusive.
    auto* group = new QButtonGroup(this);
    group->addButton(m_normalStrings);
    group->addButton(m_jassStrings);

    m_outputButton = MakeButton(this, QStringLiteral(".."), QRect(348, 55, ButtonWidth, 20));
    m_outputButton->setEnabled(false);
    // Never shown: the map of a project is fixed when the project is made.
    m_mapButton = MakeButton(this, QStringLiteral(".."), QRect(348, 7, ButtonWidth, 20));
    m_mapButton->setEnabled(false);
    m_mapButton->hide();
    // Ends at the panel's first right edge instead of running four pixels past it.
    m_nextUntranslated = MakeButton(this, QString(), QRect(240, 132, 125, 18));
    m_nextUntranslated->setObjectName(QStringLiteral("nextUntranslatedButton"));
    Retranslate();
}

QLabel* TInformationPanel::AddLabel(int x, int y)
{
    auto* label = new QLabel(this);
    // Plain text without wrapping, so adjustSize gives the one-line width that Relayout measures.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(false);
    label->move(x, y);
    return label;
}

void TInformationPanel::Retranslate()
{
    m_mapFileLabel->setText(tr("Map Filename:"));
    m_mapSizeLabel->setText(tr("Map File Size:"));
    m_outputFileLabel->setText(tr("Output Filename:"));
    m_countsLabel->setText(tr("Translated:"));
    m_buildsLabel->setText(tr("Localize Builds:"));
    //: Beside the languages whose texts the map holds besides its own, as codes of the game ("deDE, ruRU").
    m_languagesLabel->setText(tr("Map Languages:"));
    m_normalStrings->setText(tr("Normal Strings"));
    m_jassStrings->setText(m_lua ? tr("Lua Strings") : tr("Jass Strings"));
    m_nextUntranslated->setText(tr("&Next Untranslated"));
    // Needed after every text change, because label and button widths depend on the language.
    Relayout();
}

void TInformationPanel::Relayout()
{
    // The design's places, as long as the texts fit them; a longer text moves what follows it.
    int labelsRight = 0;
    for (QLabel* label : {m_mapFileLabel, m_mapSizeLabel, m_outputFileLabel, m_countsLabel, m_buildsLabel,
                          m_languagesLabel}) {
        label->adjustSize();
        // A hidden row does not move the boxes of a map without languages.
        if (label != m_languagesLabel || !m_languages.isEmpty()) {
            // For example, a label at x 8 that is 110 pixels wide ends at 118. The boxes then
            // start at the larger of BoxLeft and 122.
            labelsRight = std::max(labelsRight, label->x() + label->width());
        }
    }
    const int boxLeft = std::max(static_cast<int>(BoxLeft), labelsRight + 4);
    for (QWidget* field : {static_cast<QWidget*>(m_mapFileBox), static_cast<QWidget*>(m_outputFileBox),
                           static_cast<QWidget*>(m_mapSizeValue), static_cast<QWidget*>(m_countsValue),
                           static_cast<QWidget*>(m_buildsValue), static_cast<QWidget*>(m_languagesValue)}) {
        field->move(boxLeft, field->y());
    }
    m_normalStrings->adjustSize();
    m_jassStrings->adjustSize();
    // The Jass choice stays at 128 unless the first choice's text needs more room; then it follows
    // with an 8-pixel gap. The button likewise stays at 240 or follows the Jass choice.
    m_jassStrings->move(std::max(128, m_normalStrings->x() + m_normalStrings->width() + 8),
                        m_jassStrings->y());
    const int buttonLeft = std::max(240, m_jassStrings->x() + m_jassStrings->width() + 8);
    // The button is at least 125 pixels wide, and wider if its translated text needs it.
    m_nextUntranslated->setGeometry(buttonLeft, m_nextUntranslated->y(),
                                    std::max(125, m_nextUntranslated->sizeHint().width()),
                                    m_nextUntranslated->height());
    // Box widths depend on the new box left, so the boxes are refitted.
    FitToWidth();
}

int TInformationPanel::NeededWidth() const
{
    // The file boxes keep at least the room of a short path beside the output button.
    return std::max(m_nextUntranslated->x() + m_nextUntranslated->width(),
                    m_outputFileBox->x() + 120 + 1 + ButtonWidth);
}

void TInformationPanel::SetScriptListLua(bool lua)
{
    // Kept in m_lua so that Retranslate picks the same wording after a language change.
    m_lua = lua;
    m_jassStrings->setText(lua ? tr("Lua Strings") : tr("Jass Strings"));
    Relayout();
}

void TInformationPanel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        Retranslate();
    }
    QWidget::changeEvent(event);
}

void TInformationPanel::SetMapLanguages(const QString& languages)
{
    m_languages = languages;
    const bool shown = !languages.isEmpty();
    m_languagesLabel->setVisible(shown);
    m_languagesValue->setVisible(shown);
    m_languagesValue->setToolTip(languages);
    // The radio buttons and the button beside them go below the row.
    const int buttonsY = shown ? 132 + RowHeight : 132;
    for (QWidget* below : {static_cast<QWidget*>(m_normalStrings), static_cast<QWidget*>(m_jassStrings),
                           static_cast<QWidget*>(m_nextUntranslated)}) {
        below->move(below->x(), buttonsY);
    }
    // The panel grows by the same RowHeight, so the moved choices stay inside it.
    setFixedHeight(shown ? PanelHeight + RowHeight : PanelHeight);
    Relayout();
}

void TInformationPanel::SetValue(QLabel* field, const QString& text)
{
    field->setText(text);
    field->adjustSize();
}

bool TInformationPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        auto* button = qobject_cast<QRadioButton*>(watched);
        // Only Return and Enter on a radio button are taken. Other keys and other watched objects
        // go on to the base class.
        if (button != nullptr && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            button->click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TInformationPanel::SetPath(QLineEdit* box, const QString& path)
{
    box->setText(path);
    // The cursor is put at 0 so that a long path shows its start rather than its end.
    box->setCursorPosition(0);
}

void TInformationPanel::resizeEvent(QResizeEvent* event)
{
    // Runs the base handling first, then the refit, then emits Resized so listeners see the new
    // size.
    QWidget::resizeEvent(event);
    FitToWidth();
    emit Resized();
}

void TInformationPanel::FitToWidth()
{
    // Both buttons stick to the right edge. The file boxes fill from their left to one pixel
    // before the buttons, and their width never goes below zero.
    const int buttonLeft = width() - ButtonWidth;
    m_outputButton->move(buttonLeft, m_outputButton->y());
    m_mapButton->move(buttonLeft, m_mapButton->y());
    const int boxWidth = std::max(0, buttonLeft - 1 - m_outputFileBox->x());
    m_outputFileBox->resize(boxWidth, m_outputFileBox->height());
    m_mapFileBox->resize(boxWidth, m_mapFileBox->height());
    const int languagesWidth = std::max(0, width() - m_languagesValue->x());
    // The languages value is cut with an ellipsis to the room right of its left edge. The full
    // list stays in the tooltip.
    m_languagesValue->setText(
        m_languagesValue->fontMetrics().elidedText(m_languages, Qt::ElideRight, languagesWidth));
    m_languagesValue->adjustSize();
}

} // namespace verdanis
