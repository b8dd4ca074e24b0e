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
    box->setGeometry(TInformationPanel::BoxLeft, y, 252, 20);
    return box;
}

QPushButton* MakeButton(QWidget* parent, const QString& text, QRect geometry)
{
    auto* button = new QPushButton(text, parent);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoDefault(false);
    button->setGeometry(geometry);
    return button;
}

} // namespace

TInformationPanel::TInformationPanel(QWidget* parent) : QWidget(parent)
{
    setFixedHeight(PanelHeight);

    AddLabel(tr("Output Filename:"), 8, 56);
    m_countsValue = AddLabel(QString(), BoxLeft, 80);
    AddLabel(tr("Total Strings:"), 8, 80);
    AddLabel(tr("Localize Builds:"), 8, 104);
    m_mapSizeValue = AddLabel(QString(), BoxLeft, 32);
    AddLabel(tr("Map File Size:"), 8, 32);
    m_buildsValue = AddLabel(QString(), BoxLeft, 104);
    AddLabel(tr("Map Filename:"), 8, 8);

    m_mapFileBox = MakeFileBox(this, 7);
    m_outputFileBox = MakeFileBox(this, 55);

    m_normalStrings = new QRadioButton(tr("Normal Strings"), this);
    m_normalStrings->move(8, 132);
    m_normalStrings->adjustSize();
    m_normalStrings->setChecked(true);
    m_normalStrings->setObjectName(QStringLiteral("normalStringsButton"));
    m_jassStrings = new QRadioButton(tr("Jass Strings"), this);
    m_jassStrings->move(128, 132);
    m_jassStrings->adjustSize();
    m_jassStrings->setObjectName(QStringLiteral("jassStringsButton"));
    // Enter on a radio button that has the focus chooses it, as a click would.
    m_normalStrings->installEventFilter(this);
    m_jassStrings->installEventFilter(this);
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
    m_nextUntranslated = MakeButton(this, tr("&Next Untranslated"), QRect(240, 132, 125, 18));
    m_nextUntranslated->setObjectName(QStringLiteral("nextUntranslatedButton"));
}

QLabel* TInformationPanel::AddLabel(const QString& text, int x, int y)
{
    auto* label = new QLabel(text, this);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(false);
    label->move(x, y);
    label->adjustSize();
    return label;
}

void TInformationPanel::SetScriptListLua(bool lua)
{
    // "Lua Strings" is narrower than "Jass Strings", so it keeps clear of "&Next Untranslated".
    m_jassStrings->setText(lua ? tr("Lua Strings") : tr("Jass Strings"));
    m_jassStrings->adjustSize();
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
    box->setCursorPosition(0);
}

void TInformationPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int buttonLeft = width() - ButtonWidth;
    m_outputButton->move(buttonLeft, m_outputButton->y());
    m_mapButton->move(buttonLeft, m_mapButton->y());
    const int boxWidth = std::max(0, buttonLeft - 1 - m_outputFileBox->x());
    m_outputFileBox->resize(boxWidth, m_outputFileBox->height());
    m_mapFileBox->resize(boxWidth, m_mapFileBox->height());
    emit Resized();
}

} // namespace verdanis
