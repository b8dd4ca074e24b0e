// The member chooser of a campaign project, and Next Untranslated going on from member to member.
#include "ui/MainForm.h"

#include "ui/AnsiText.h"
#include "ui/EditingPanel.h"
#include "ui/InformationPanel.h"
#include "ui/ProjectDocument.h"
#include "ui/StringFilterModel.h"
#include "ui/StringListModel.h"

#include "project/campaign/CampaignProject.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QStatusBar>
#include <QTableView>

namespace verdanis {
namespace {

// "translated/listed" of each list: the window's counts, in the room a chooser row has.
QString CountsOf(const MemberCounts& counts)
{
    return QStringLiteral("%1/%2, %3/%4")
        .arg(counts.TriggerStrings - counts.UntranslatedTriggerStrings)
        .arg(counts.TriggerStrings)
        .arg(counts.ScriptLiterals - counts.UntranslatedScriptLiterals)
        .arg(counts.ScriptLiterals);
}

QString MemberRow(const CampaignProject& campaign, std::int32_t member)
{
    const CampaignMember& shown = campaign.Member(member);
    const QString title = AnsiToQString(shown.Title);
    const QString name = AnsiToQString(shown.Name);
    const QString label =
        title.isEmpty() || title == name ? name : QStringLiteral("%1 (%2)").arg(title, name);
    return QStringLiteral("%1   %2").arg(label, CountsOf(campaign.Counts(member)));
}

} // namespace

void TMainForm::BuildMemberChooser()
{
    m_memberBar = new QWidget(m_leftPanel);
    m_memberBar->setObjectName(QStringLiteral("memberBar"));
    auto* layout = new QHBoxLayout(m_memberBar);
    layout->setContentsMargins(0, 0, 0, 0);
    m_memberLabel = new QLabel(m_memberBar);
    m_memberLabel->setObjectName(QStringLiteral("memberLabel"));
    m_memberChooser = new QComboBox(m_memberBar);
    m_memberChooser->setObjectName(QStringLiteral("memberChooser"));
    // Long titles must not widen the left panel; the open list shows them whole.
    m_memberChooser->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_memberChooser->setMinimumContentsLength(8);
    m_memberLabel->setBuddy(m_memberChooser);
    m_memberTotals = new QLabel(m_memberBar);
    m_memberTotals->setObjectName(QStringLiteral("memberTotals"));
    layout->addWidget(m_memberLabel);
    layout->addWidget(m_memberChooser, 1);
    layout->addWidget(m_memberTotals);
    // Only the user's choice switches the lists; the window's own changes of the row do not.
    connect(m_memberChooser, &QComboBox::activated, this, [this](int index) {
        m_document->ShowMember(index);
        if (m_document->Campaign() != nullptr &&
            m_memberChooser->currentIndex() != m_document->CurrentMember()) {
            // Refused (an operation runs): the chooser shows the member still shown.
            const QSignalBlocker quiet(m_memberChooser);
            m_memberChooser->setCurrentIndex(m_document->CurrentMember());
        }
    });
    m_memberBar->setVisible(false);
}

void TMainForm::RetranslateMemberChooser()
{
    m_memberLabel->setText(tr("Member:"));
    m_memberChooser->setToolTip(
        tr("The campaign's own strings and each map inside it, with its translated entries of those its "
           "lists show: trigger strings, then script literals."));
    m_memberTotals->setToolTip(tr("The whole campaign: translated trigger strings, then script literals."));
}

void TMainForm::FillMemberChooser()
{
    const CampaignProject* campaign = m_document->Campaign();
    const QSignalBlocker quiet(m_memberChooser);
    m_memberChooser->clear();
    m_memberBar->setVisible(campaign != nullptr);
    if (campaign == nullptr) {
        m_memberTotals->clear();
        return;
    }
    for (std::int32_t m = 0; m < campaign->MemberCount(); ++m) {
        m_memberChooser->addItem(MemberRow(*campaign, m));
    }
    m_memberChooser->setCurrentIndex(m_document->CurrentMember());
    RefreshMemberCounts();
}

void TMainForm::RefreshMemberCounts()
{
    const CampaignProject* campaign = m_document->Campaign();
    if (campaign == nullptr || m_memberChooser->count() != campaign->MemberCount()) {
        return;
    }
    for (std::int32_t m = 0; m < campaign->MemberCount(); ++m) {
        m_memberChooser->setItemText(m, MemberRow(*campaign, m));
    }
    m_memberTotals->setText(tr("All: %1").arg(CountsOf(campaign->TotalCounts())));
}

void TMainForm::ShowMemberLists()
{
    {
        const QSignalBlocker quiet(m_memberChooser);
        m_memberChooser->setCurrentIndex(m_document->CurrentMember());
    }
    // What the status line said and where each list was left belong to the member left behind.
    statusBar()->clearMessage();
    m_listPlaces = {};
    m_informationPanel->SetScriptListLua(m_document->Syntax().Language() == ScriptLanguage::Lua);
    FillStringList();
    RefreshCounts();
    if (m_filter->rowCount() > 0) {
        GoToRow(0, false);
    }
}

bool TMainForm::GoToNextUntranslatedMember(bool keepTyping)
{
    // Within the member first, as in a map's list.
    const QModelIndexList selected = m_stringList->selectionModel()->selectedRows();
    const int current = selected.isEmpty() ? -1 : selected.constFirst().row();
    if (const int row = FindNextUntranslated(current, false); row >= 0) {
        GoToRow(row, keepTyping);
        return true;
    }
    // At the end of the member's list the core says which member has the next untranslated entry;
    // the filter still decides which rows are shown there.
    CampaignProject& campaign = *m_document->Campaign();
    const EntryList list = ShownEntryList();
    const std::int32_t start = m_document->CurrentMember();
    std::int32_t member = start;
    for (std::int32_t tries = 0; tries < campaign.MemberCount(); ++tries) {
        const TKtrProject& lists = *campaign.Member(member).Project;
        const auto size =
            list == EntryList::TriggerStrings ? lists.TriggerStrings().size() : lists.ScriptLiterals().size();
        const std::optional<MemberEntry> next =
            campaign.NextUntranslated({member, list, static_cast<std::int32_t>(size) - 1});
        if (!next) {
            return false;
        }
        if (next->Member == m_document->CurrentMember()) {
            // Round the campaign and back: the rows above the current one, as a map's list goes round.
            const int row = FindNextUntranslated(next->Member == start && tries == 0 ? current : -1, true);
            if (row < 0) {
                return false;
            }
            GoToRow(row, keepTyping);
            return true;
        }
        m_document->ShowMember(next->Member);
        if (m_document->CurrentMember() != next->Member) {
            return false;
        }
        const int row =
            m_filter->RowOf(campaign.Member(next->Member).Project->GetEntry(list, next->Position));
        const int shown = row >= 0 ? row : FindNextUntranslated(-1, false);
        if (shown >= 0) {
            GoToRow(shown, keepTyping);
            return true;
        }
        // Every untranslated entry of that member is filtered out: on to the next.
        member = next->Member;
    }
    return false;
}

} // namespace verdanis
