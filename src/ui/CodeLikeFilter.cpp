#include "ui/CodeLikeFilter.h"

#include "ui/StringListModel.h"

#include "project/CodeLikeLiterals.h"
#include "project/Utf8.h"

#include <QCheckBox>
#include <QSettings>
#include <QTableView>

namespace verdanis {

const char* TCodeLikeFilter::SettingsKey = "scriptList/hideCodeLike";

TCodeLikeFilter::TCodeLikeFilter(QTableView* view, TStringListModel* model, QWidget* parent)
    : QObject(parent), m_view(view), m_model(model),
      m_checkBox(new QCheckBox(QStringLiteral("Hide code-like literals"), parent))
{
    m_checkBox->setObjectName(QStringLiteral("hideCodeLike"));
    m_checkBox->setChecked(QSettings().value(QLatin1String(SettingsKey), false).toBool());
    m_checkBox->setVisible(false);
    connect(m_checkBox, &QCheckBox::toggled, this, [this](bool hide) {
        QSettings().setValue(QLatin1String(SettingsKey), hide);
        Apply(m_scriptList);
    });
}

void TCodeLikeFilter::Apply(bool scriptList)
{
    m_scriptList = scriptList;
    m_checkBox->setVisible(scriptList);
    const bool hide = scriptList && m_checkBox->isChecked();
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const TStrPair* pair = m_model->Pair(row);
        m_view->setRowHidden(row, hide && IsCodeLikeLiteral(AnsiToUtf8(pair->SourceText)));
    }
}

} // namespace verdanis
