/*
 * Exports and imports exchange entries for a campaign whose members each hold a project of their
 * own. Export runs the single-project export for each member and puts the member's name in front
 * of keys and references. Import splits each key at its last slash to find the member and groups
 * the entries by member. It then tries each group on a scratch copy and only afterwards writes to
 * the real members. The trial decides for the whole campaign, so a problem in one member holds
 * back every member unless applyMatching is set.
 */
#include "exchange/CampaignExchange.h"

#include "project/campaign/CampaignProject.h"

#include <map>

namespace verdanis {
namespace {

// A scratch copy of a member's lists, for a trial import that must change nothing.
std::unique_ptr<TKtrProject> CopyOf(const TKtrProject& project)
{
    // The copy holds only the pairs, their translations and translated marks, which is enough for
    // a trial import to match against. The last argument is true for the trigger-string list and
    // false for the script-literal list.
    auto copy = std::make_unique<TKtrProject>();
    for (const TStrPair& pair : project.TriggerStrings()) {
        copy->AddPair(pair.LineNumber(), pair.Index, pair.SourceText, pair.Translation, pair.Translated(),
                      true);
    }
    for (const TStrPair& pair : project.ScriptLiterals()) {
        copy->AddPair(pair.LineNumber(), pair.Index, pair.SourceText, pair.Translation, pair.Translated(),
                      false);
    }
    return copy;
}

} // namespace

std::string MemberKey(std::string_view member, std::string_view key)
{
    std::string joined(member);
    joined += '/';
    joined += key;
    return joined;
}

std::vector<ExchangeEntry> ExportCampaignEntries(const CampaignProject& project, const ExportOptions& options)
{
    std::vector<ExchangeEntry> all;
    for (std::int32_t m = 0; m < project.MemberCount(); ++m) {
        const CampaignMember& member = project.Member(m);
        ExportOptions own = options;
        own.MapName = member.Name;
        for (ExchangeEntry& entry : ExportEntries(*member.Project, own)) {
            entry.Key = MemberKey(member.Name, entry.Key);
            if (!entry.Reference.empty()) {
                entry.Reference = MemberKey(member.Name, entry.Reference);
            }
            all.push_back(std::move(entry));
        }
    }
    return all;
}

ImportReport ImportCampaignEntries(CampaignProject& project, const std::vector<ExchangeEntry>& entries,
                                   bool applyMatching)
{
    ImportReport report;
    std::map<std::int32_t, std::vector<ExchangeEntry>> byMember;
    for (const ExchangeEntry& entry : entries) {
        // For example, "Chapter01.w3x/wts:3:12" gives the member "Chapter01.w3x" and the key
        // "wts:3:12". A key with no slash gets -1 and is reported below.
        const std::size_t slash = entry.Key.rfind('/');
        const std::int32_t member = slash == std::string::npos
                                        ? -1
                                        : project.FindMember(std::string_view(entry.Key).substr(0, slash));
        if (member < 0) {
            report.Problems.push_back(
                {entry.Key.empty() ? ImportProblemKind::NoKey : ImportProblemKind::UnknownKey, entry.Key,
                 entry.Source});
            continue;
        }
        ExchangeEntry own = entry;
        own.Key = entry.Key.substr(slash + 1);
        byMember[member].push_back(std::move(own));
    }
    // A trial on copies first: the campaign is changed as a whole or not at all.
    for (const auto& [member, own] : byMember) {
        auto trial = CopyOf(*project.Member(member).Project);
        // Run with false, the trial only adds its problems and matched count, and the real project
        // is untouched.
        ImportReport tried = ImportEntries(*trial, own, false);
        for (ImportProblem& problem : tried.Problems) {
            // The member's name is put back in front so the problem points to the key as it
            // appeared in the file.
            problem.Key = MemberKey(project.Member(member).Name, problem.Key);
            report.Problems.push_back(std::move(problem));
        }
        report.Matched += tried.Matched;
    }
    // Problems from the grouping step and from every member's trial count alike here.
    if (!report.Problems.empty() && !applyMatching) {
        return report;
    }
    // Reached with no problems, or with applyMatching set. Each member's group is then imported
    // for real, and only its Changed count is kept.
    for (const auto& [member, own] : byMember) {
        ImportReport applied = ImportEntries(*project.Member(member).Project, own, true);
        report.Changed += applied.Changed;
    }
    report.Applied = true;
    return report;
}

} // namespace verdanis
