// A campaign project (*.ktc) in the window: create, open, the chosen member, output and the build.
#include "ui/ProjectDocument.h"

#include "project/campaign/CampaignProject.h"
#include "project/checks/TextChecks.h"

#include "ui/AnsiText.h"
#include "ui/ErrorText.h"
#include "ui/RecentProjects.h"

#include <QDir>
#include <QFileInfo>

#include <filesystem>

namespace verdanis {
namespace {

QString NoticeReason(const MemberNotice& notice)
{
    QString why;
    switch (notice.Problem) {
    case MemberProblem::NotInArchive:
        why = TProjectDocument::tr("war3campaign.w3f names it, but the campaign does not hold it");
        break;
    case MemberProblem::Unreadable:
        why = TProjectDocument::tr("it cannot be read whole out of the campaign");
        break;
    case MemberProblem::NotAMap:
        why = TProjectDocument::tr("it is not a map that can be read");
        break;
    case MemberProblem::NestedCampaign:
        why = TProjectDocument::tr("it is a campaign itself; a campaign inside a campaign is not opened");
        break;
    case MemberProblem::NameTaken:
        why = TProjectDocument::tr("another member has the same name");
        break;
    }
    if (notice.Error && !notice.Error->Detail.empty()) {
        why += QStringLiteral(" (") + QString::fromStdString(notice.Error->Detail) + QLatin1Char(')');
    }
    return why;
}

// How the build report and the chooser name a member: its title, and its name when that says more.
QString MemberLabel(const CampaignMember& member)
{
    const QString title = AnsiToQString(member.Title);
    const QString name = AnsiToQString(member.Name);
    if (title.isEmpty() || title == name) {
        return name;
    }
    return QStringLiteral("%1 (%2)").arg(title, name);
}

} // namespace

TFileDialogSpec TProjectDocument::MapOrCampaignDialog()
{
    return {TFileDialogSpec::EKind::Open, tr("Map Filename"),
            tr("Warcraft III Maps and Campaigns (*.w3m; *.w3x; *.w3n)|*.w3m;*.w3x;*.w3n"), QString()};
}

TFileDialogSpec TProjectDocument::CampaignProjectSaveDialog()
{
    return {TFileDialogSpec::EKind::Save, tr("Project Filename"),
            tr("Verdanis Campaign Projects (*.ktc)|*.ktc"), QStringLiteral("ktc")};
}

std::optional<QString> TProjectDocument::ProjectPathForMap(const QString& projectPath, const QString& mapPath)
{
    // A campaign's project is a file of its own kind: the name the user gave keeps its folder and base,
    // with the kind's extension. Any other extension the user typed is left as it is.
    const bool campaign = CampaignProject::IsCampaignFile(QStringToPath(mapPath));
    const QFileInfo project(projectPath);
    const QString wrong = campaign ? QStringLiteral("ktr") : QStringLiteral("ktc");
    if (project.suffix().compare(wrong, Qt::CaseInsensitive) != 0) {
        return projectPath;
    }
    const QString renamed = project.dir().filePath(
        project.completeBaseName() + (campaign ? QStringLiteral(".ktc") : QStringLiteral(".ktr")));
    if (!QFileInfo::exists(renamed)) {
        return renamed;
    }
    // The user never agreed to replace a file of that name: the save dialog asks.
    TFileDialogSpec dialog = campaign ? CampaignProjectSaveDialog() : ProjectSaveDialog();
    dialog.Start = renamed;
    return m_user.ChooseFile(dialog);
}

void TProjectDocument::Adopt(std::unique_ptr<CampaignProject> campaign)
{
    if (Project() != nullptr) {
        DropProject();
    }
    m_campaign = std::move(campaign);
    m_member = 0;
    m_memberSyntax.assign(static_cast<std::size_t>(m_campaign->MemberCount()), std::nullopt);
    m_scriptSyntax = MemberSyntax(m_member);
    std::error_code error;
    SetModified(!std::filesystem::exists(m_campaign->ProjectFile, error));
    emit ProjectShown();
}

const ScriptSyntax& TProjectDocument::MemberSyntax(std::int32_t member)
{
    std::optional<ScriptSyntax>& kept = m_memberSyntax.at(static_cast<std::size_t>(member));
    if (!kept) {
        // As for a map: should the script fail to read now, the build says so, and the list is
        // checked as JASS meanwhile.
        auto syntax = m_campaign->ReadMemberScriptSyntax(member);
        kept = syntax ? std::move(*syntax) : ScriptSyntax{};
    }
    return *kept;
}

void TProjectDocument::ShowMember(std::int32_t member)
{
    if (m_busy || !m_campaign || member < 0 || member >= m_campaign->MemberCount() || member == m_member) {
        return;
    }
    // The row left behind keeps a translation typed into it.
    emit CommitRequested();
    m_member = member;
    m_scriptSyntax = MemberSyntax(member);
    emit MemberShown();
}

void TProjectDocument::CreateCampaign(const QString& projectPath, const QString& campaignPath)
{
    if (!CloseProject()) {
        return;
    }
    auto campaign = CampaignProject::NewCampaign(QStringToPath(projectPath), QStringToPath(campaignPath));
    BeginOperation();
    auto notices = campaign->ExtractStrings([this](std::int64_t p, std::int64_t t) { emit Progress(p, t); });
    EndOperation();
    if (!notices) {
        // Nothing half-made is kept: no project, no project file.
        ShowError(tr("The project could not be created."), notices.error());
        return;
    }
    Adopt(std::move(campaign));
    if (!notices->empty()) {
        QString text = tr("These maps of the campaign could not be read and were left out; the other "
                          "members are in the project:");
        for (const MemberNotice& notice : *notices) {
            text += QStringLiteral("\n%1: %2").arg(AnsiToQString(notice.Name), NoticeReason(notice));
        }
        m_user.ShowMessage(QString(), text);
    }
    if (SaveProject()) {
        m_recent.Add(projectPath);
    }
}

void TProjectDocument::ChooseCampaignOutputFile()
{
    TFileDialogSpec dialog{TFileDialogSpec::EKind::Save, tr("Output Filename"),
                           tr("Warcraft III Campaigns (*.w3n)|*.w3n"), QStringLiteral("w3n")};
    dialog.Start = PathToQString(m_campaign->OutputFile);
    std::optional<QString> path = m_user.ChooseFile(dialog);
    if (!path) {
        return;
    }
    m_campaign->OutputFile = QStringToPath(*path);
    emit DetailsChanged();
    SetModified(true);
}

bool TProjectDocument::GoOnDespiteCampaignErrors()
{
    std::int64_t withErrors = 0;
    for (std::int32_t m = 0; m < m_campaign->MemberCount(); ++m) {
        withErrors += CheckProject(*m_campaign->Member(m).Project, MemberSyntax(m)).MarkedEntriesWithErrors;
    }
    if (withErrors == 0) {
        return true;
    }
    const QString text = withErrors == 1
                             ? tr("1 entry has errors; the campaign will keep its original text.")
                             : tr("%n entries have errors; the campaign will keep their original text.",
                                  nullptr, static_cast<int>(withErrors));
    return m_user.Confirm(text, tr("Build Anyway"), tr("Don't Build"));
}

void TProjectDocument::BuildCampaign(bool protect)
{
    emit CommitRequested();
    if (!GoOnDespiteCampaignErrors()) {
        return;
    }
    BeginOperation();
    // One write of the whole campaign, protection included; nothing is written when any member fails.
    const std::int32_t buildCount = m_campaign->BuildCount;
    auto built = m_campaign->BuildLocalizedCampaign(
        [this](std::int64_t p, std::int64_t t) { emit Progress(p, t); }, protect);
    EndOperation();
    if (!built) {
        // A build that wrote no campaign is no build: the count and the project stay as they were.
        m_campaign->BuildCount = buildCount;
        ShowError(tr("The translated campaign could not be written."), built.error());
        return;
    }
    emit DetailsChanged();
    // The raised build count is part of the project.
    SetModified(true);
    QString text = (protect ? tr("Translation & Protection completed!") : tr("Translation completed!")) +
                   tr("\n\nTranslated campaign: %1").arg(PathToQString(m_campaign->OutputFile));
    for (const MemberBuildReport& member : built->Members) {
        const std::int32_t index = m_campaign->FindMember(member.Name);
        if (member.Report.Skipped.empty() || index < 0) {
            continue;
        }
        CampaignMember& lists = m_campaign->Member(index);
        const int skipped = static_cast<int>(member.Report.Skipped.size());
        const QString list = SkippedEntriesText(member.Report, *lists.Project);
        text += QStringLiteral("\n\n") +
                (skipped == 1 ? tr("%1: 1 translation was left out; its original text stays:\n%2")
                                    .arg(MemberLabel(lists), list)
                              : tr("%1: %n translations were left out; their original text stays:\n%2",
                                   nullptr, skipped)
                                    .arg(MemberLabel(lists), list));
    }
    m_user.ShowMessage(QString(), text.trimmed());
}

} // namespace verdanis
