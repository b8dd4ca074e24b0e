#pragma once

#include "project/model/KtrProject.h"
#include "project/model/ProjectError.h"
#include "project/script/ScriptSyntax.h"

#include <cstdint>
#include <expected>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace verdanis {

enum class MemberKind
{
    CampaignStrings, // the campaign's own "war3campaign.wts"
    Map              // one map stored inside the campaign
};

// One piece of a campaign project: the campaign's own strings, or one map inside it. Its Project
// holds the same two lists, with the same ids and rules, as a project of that map alone; its MapFile
// is the member's name inside the campaign and its OutputFile is empty.
struct CampaignMember
{
    MemberKind Kind = MemberKind::Map;
    std::string Name;  // the archived name ("Chapter01.w3x"), or "war3campaign.wts"
    std::string Title; // ANSI: the chapter and map title of the campaign screen, or the campaign's name
    std::unique_ptr<TKtrProject> Project;
};

// Why a map that the campaign names did not become a member. The others still open.
enum class MemberProblem
{
    NotInArchive,   // "war3campaign.w3f" names it, the archive does not hold it
    Unreadable,     // the archive holds it but it cannot be read whole (Error says why)
    NotAMap,        // it is no map archive that can be read (Error says why)
    NestedCampaign, // it is a campaign itself
    NameTaken       // another member already has this name once case and "/" are set aside
};

struct MemberNotice
{
    std::string Name;
    MemberProblem Problem = MemberProblem::NotInArchive;
    std::optional<ProjectError> Error;
};

struct MemberBuildReport
{
    std::string Name;
    BuildReport Report;
};

// What a build of the whole campaign left out, member by member, in member order.
struct CampaignBuildReport
{
    std::vector<MemberBuildReport> Members;
};

// A place in the lists of a campaign project.
struct MemberEntry
{
    std::int32_t Member = 0;
    EntryList List = EntryList::TriggerStrings;
    std::int32_t Position = 0;
};

// The counts of one member's lists as the window shows them (only listed entries).
struct MemberCounts
{
    std::int32_t UntranslatedTriggerStrings = 0;
    std::int32_t TriggerStrings = 0;
    std::int32_t UntranslatedScriptLiterals = 0;
    std::int32_t ScriptLiterals = 0;
};

// A translation job over a whole campaign (*.w3n): one member for the campaign's own strings, then
// one per map inside, each built as a map build would build it and put back under its own name.
// Kept in a project file of its own kind (*.ktc, docs/campaigns.md); the .ktr layout is not touched.
class CampaignProject
{
public:
    CampaignProject() = default;
    CampaignProject(const CampaignProject&) = delete;
    CampaignProject& operator=(const CampaignProject&) = delete;

    // A project for a campaign: default output name, BuildCount 1, no members yet.
    static std::unique_ptr<CampaignProject> NewCampaign(std::string projectFile, std::string campaignFile);
    static bool IsCampaignFile(std::string_view fileName);        // *.w3n
    static bool IsCampaignProjectFile(std::string_view fileName); // *.ktc

    // Reads the campaign: its information and strings, then every map it names or holds. A map that
    // cannot be read is left out and named in the notices; a campaign that cannot be opened, or whose
    // "war3campaign.w3f" cannot be read, is an error and leaves the project as it was.
    std::expected<std::vector<MemberNotice>, ProjectError> ExtractStrings(const TProgressProc& progress);

    // Whole or not at all. As for a map's project, a file this project read or wrote before is
    // replaced only while it is still that version (WriteFailed with System
    // FileError::TargetChanged otherwise, the file left as it is).
    std::expected<void, ProjectError> SaveToFile() const;
    // The same to another file, leaving ProjectFile as it is (recovery copies).
    std::expected<void, ProjectError> SaveCopyTo(const std::string& fileName) const;
    // As TKtrProject's: whether the file at ProjectFile is no longer the version this project last
    // read or wrote, and taking what is there now (or the version seen earlier) as that version.
    bool ProjectFileChanged() const;
    void AdoptProjectFileOnDisk();
    void AdoptProjectFileOnDisk(const std::optional<FileIdentity>& version);
    // Refuses a damaged or cut file, and (with MapCheck::Required) a campaign gone or replaced.
    std::expected<void, ProjectError> LoadFromFile(const std::string& fileName,
                                                   MapCheck mapCheck = MapCheck::Required);
    static std::expected<std::unique_ptr<CampaignProject>, ProjectError>
    OpenCampaign(const std::string& fileName, MapCheck mapCheck = MapCheck::Required);

    // Writes one translated campaign to OutputFile: each map member built as BuildLocalizedMap
    // builds a map (protected as ProtectMap would with protect), war3campaign.wts spliced, every
    // other file as stored. Nothing is written unless every member builds. Raises BuildCount.
    std::expected<CampaignBuildReport, ProjectError> BuildLocalizedCampaign(const TProgressProc& progress,
                                                                            bool protect = false);

    // Writes the member's map out of the campaign to mapFile and a stand-alone project of it to
    // projectFile, whose output is the map's default output name. A strings member has no map.
    std::expected<void, ProjectError> ExportMember(std::int32_t member, const std::string& projectFile,
                                                   const std::string& mapFile) const;

    // How the member's script is written (JASS or Lua), read from its map inside the campaign as
    // ReadScriptSyntax reads a map; the campaign's own strings have no script: JASS's rules.
    std::expected<ScriptSyntax, ProjectError> ReadMemberScriptSyntax(std::int32_t member) const;

    std::int32_t MemberCount() const { return static_cast<std::int32_t>(m_members.size()); }
    CampaignMember& Member(std::int32_t i) { return m_members.at(static_cast<std::size_t>(i)); }
    const CampaignMember& Member(std::int32_t i) const { return m_members.at(static_cast<std::size_t>(i)); }
    // The member of that name (compared as archive names compare), or -1.
    std::int32_t FindMember(std::string_view name) const;
    // Appends a member; its project's MapFile is set to its name.
    CampaignMember& AddMember(MemberKind kind, std::string name, std::string title);

    MemberCounts Counts(std::int32_t member) const;
    MemberCounts TotalCounts() const;
    // "N: u/t  J: u/t" of one member, or of all of them together.
    std::string CountsText(std::int32_t member) const;
    std::string TotalCountsText() const;

    // Gives from's translation and mark to every other untouched entry (unmarked, translation equal
    // to its source) of the same list kind with the same source, in every member. Returns how many.
    std::int32_t FillRepeats(const MemberEntry& from);
    // The first untranslated listed entry after `after` in its list, going on into the same list of
    // the following members and round to the first; `after` itself comes last. Nothing when none is.
    std::optional<MemberEntry> NextUntranslated(const MemberEntry& after) const;

    std::string ProjectFile;
    std::string CampaignFile;
    std::string OutputFile;
    std::int32_t BuildCount = 0;
    // The campaign file's creation time when the project was made or loaded (100 ns since 1601).
    std::uint64_t CampaignCreationTime = 0;

private:
    std::expected<void, ProjectError> Save(const std::string& fileName, bool isProjectFile) const;

    std::vector<CampaignMember> m_members;
    // The project file as this project last saw it; a save updates it, hence mutable.
    mutable ProjectFileVersion m_onDisk;
};

} // namespace verdanis
