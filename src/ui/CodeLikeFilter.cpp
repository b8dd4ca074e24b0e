#include "ui/CodeLikeFilter.h"

#include "ui/SettingsKeys.h"
#include "ui/StringFilterModel.h"

#include <QCheckBox>
#include <QEvent>
#include <QTableView>

namespace verdanis {

TCodeLikeFilter::TCodeLikeFilter(TStringFilterModel* filter, const ScriptSyntax* syntax, QWidget* parent)
    : QObject(parent), m_filter(filter), m_syntax(syntax), m_checkBox(new QCheckBox(Text(), parent))
{
    // Watches the check box itself so that its text can follow a LanguageChange.
    m_checkBox->installEventFilter(this);
    m_checkBox->setObjectName(QStringLiteral("hideCodeLike"));
    m_checkBox->setChecked(ReadSetting(ESettingsKey::HideCodeLike, false).toBool());
    // Stays hidden until Apply reports that the script list is shown.
    m_checkBox->setVisible(false);
    connect(m_checkBox, &QCheckBox::toggled, this, [this](bool hide) {
        WriteSetting(ESettingsKey::HideCodeLike, hide);
        // Reapplies with the list last given to Apply, so toggling before any Apply hides nothing.
        Apply(m_scriptList);
    });
}

QString TCodeLikeFilter::Text()
{
    return tr("Hide code-like literals");
}

bool TCodeLikeFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_checkBox && event->type() == QEvent::LanguageChange) {
        m_checkBox->setText(Text());
    }
    // The event is passed on to the base filter, so the check box still receives it.
    return QObject::eventFilter(watched, event);
}

void TCodeLikeFilter::Apply(bool scriptList)
{
    m_scriptList = scriptList;
    m_checkBox->setVisible(scriptList);
    // On other lists the test is cleared whatever the box holds, and the stored setting is left
    // unchanged; an empty TProblemTest removes the hidden test.
    const bool hide = scriptList && m_checkBox->isChecked();
    // Hidden through the filter, so the shown counts, the moves and "Next Untranslated" all pass
    // the hidden rows by.
    m_filter->SetHiddenTest(hide
                                ? TStringFilterModel::TProblemTest([syntax = m_syntax](const TStrPair& pair) {
                                      return syntax->IsCodeLike(pair);
                                  })
                                : TStringFilterModel::TProblemTest());
}

} // namespace verdanis
