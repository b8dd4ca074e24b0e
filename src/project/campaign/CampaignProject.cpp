/*
 * Holds a campaign project's members and does the work that spans all of them: counting listed and
 * untranslated entries, carrying a translation to repeats in every member, stepping to the next
 * untranslated entry across members, and saving or loading the .ktc file. A save reads the
 * campaign's creation time from CampaignFile and stores it with the project. A load with
 * MapCheck::Required compares that stored time with the campaign's current one. A load reads into
 * a separate project and moves its fields across only once every check passes. m_onDisk tracks the
 * project file's version: Save commits through it, and LoadFromFile and the Adopt methods set it.
 */
#include "project/campaign/CampaignProject.h"

#include "platform/AtomicFile.h"
#include "platform/FileSystem.h"
#include "project/campaign/CampaignFileFormat.h"
#include "project/campaign/CampaignInfo.h"
#include "project/file/ProjectFileAccess.h"
#include "project/model/WriteFailure.h"

#include <algorithm>
#include <cctype>

namespace verdanis {
namespace {

// Only the file name's characters are lowered, so the extension must be given in lower case.
// "Camp.W3N" matches ".w3n", but an upper-case extension would never match anything.
bool HasExtension(std::string_view fileName, std::string_view extension)
{
    if (fileName.size() < extension.size()) {
        return false;
    }
    return std::ranges::equal(
        fileName.substr(fileName.size() - extension.size()), extension,
        [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

const std::deque<TStrPair>& ListOf(const TKtrProject& project, EntryList list)
{
    switch (list) {
    case EntryList::TriggerStrings:
        return project.TriggerStrings();
    case EntryList::ScriptLiterals:
        return project.ScriptLiterals();
    }
    // Reached only for a value outside the two list kinds; the trigger strings stand in so that a
    // list is always returned.
    return project.TriggerStrings();
}

// Adds to counts rather than resetting them, which lets TotalCounts sum every member into one
// MemberCounts. Only entries Listed for their list are counted.
void Count(const TKtrProject& project, MemberCounts& counts)
{
    for (const TStrPair& pair : project.TriggerStrings()) {
        if (Listed(pair, EntryList::TriggerStrings)) {
            ++counts.TriggerStrings;
            counts.UntranslatedTriggerStrings += pair.Translated() ? 0 : 1;
        }
    }
    for (const TStrPair& pair : project.ScriptLiterals()) {
        if (Listed(pair, EntryList::ScriptLiterals)) {
            ++counts.ScriptLiterals;
            counts.UntranslatedScriptLiterals += pair.Translated() ? 0 : 1;
        }
    }
}

// For example, 3 of 10 trigger strings untranslated and 0 of 4 literals untranslated gives "N:
// 3/10  J: 0/4".
std::string Text(const MemberCounts& counts)
{
    return "N: " + std::to_string(counts.UntranslatedTriggerStrings) + "/" +
           std::to_string(counts.TriggerStrings) +
           "  J: " + std::to_string(counts.UntranslatedScriptLiterals) + "/" +
           std::to_string(counts.ScriptLiterals);
}

} // namespace

std::unique_ptr<CampaignProject> CampaignProject::NewCampaign(std::string projectFile,
                                                              std::string campaignFile)
{
    auto project = std::make_unique<CampaignProject>();
    // The output name is derived before campaignFile is moved away below; swapping the order would
    // derive it from a moved-from string.
    project->OutputFile = TKtrProject::DefaultOutputFile(campaignFile);
    project->ProjectFile = std::move(projectFile);
    project->CampaignFile = std::move(campaignFile);
    project->BuildCount = 1;
    return project;
}

bool CampaignProject::IsCampaignFile(std::string_view fileName)
{
    return HasExtension(fileName, ".w3n");
}

bool CampaignProject::IsCampaignProjectFile(std::string_view fileName)
{
    return HasExtension(fileName, ".ktc");
}

std::int32_t CampaignProject::FindMember(std::string_view name) const
{
    for (std::int32_t i = 0; i < MemberCount(); ++i) {
        if (SameArchivedName(m_members[static_cast<std::size_t>(i)].Name, name)) {
            return i;
        }
    }
    return -1;
}

CampaignMember& CampaignProject::AddMember(MemberKind kind, std::string name, std::string title)
{
    CampaignMember member;
    member.Kind = kind;
    member.Project = std::make_unique<TKtrProject>();
    // MapFile is copied from name before name is moved into the member.
    member.Project->MapFile = name;
    member.Name = std::move(name);
    member.Title = std::move(title);
    // The reference points into m_members, so a later AddMember that grows the vector leaves it
    // dangling.
    return m_members.emplace_back(std::move(member));
}

MemberCounts CampaignProject::Counts(std::int32_t member) const
{
    MemberCounts counts;
    Count(*Member(member).Project, counts);
    return counts;
}

MemberCounts CampaignProject::TotalCounts() const
{
    MemberCounts counts;
    for (const CampaignMember& member : m_members) {
        Count(*member.Project, counts);
    }
    return counts;
}

std::string CampaignProject::CountsText(std::int32_t member) const
{
    return Text(Counts(member));
}

std::string CampaignProject::TotalCountsText() const
{
    return Text(TotalCounts());
}

std::int32_t CampaignProject::FillRepeats(const MemberEntry& from)
{
    // Member throws for a bad member index. A position with no entry gives null and fills nothing.
    const TStrPair* done = Member(from.Member).Project->GetEntry(from.List, from.Position);
    // There is nothing to spread when the entry is unmarked or its translation is just its source.
    if (done == nullptr || !done->Translated() || done->Translation == done->SourceText) {
        return 0;
    }
    std::int32_t filled = 0;
    for (CampaignMember& member : m_members) {
        // Each member's list is walked until GetEntry finds no entry at the position.
        for (std::int32_t i = 0;; ++i) {
            TStrPair* pair = member.Project->GetEntry(from.List, i);
            if (pair == nullptr) {
                break;
            }
            // Only untouched twins are filled. If the done entry is "Hello" translated "Hallo", an
            // unmarked "Hello"/"Hello" is filled, while an unmarked "Hello"/"Hi" or an unlisted
            // entry is left as it is.
            if (pair == done || pair->Translated() || pair->SourceText != done->SourceText ||
                pair->Translation != pair->SourceText || !Listed(*pair, from.List)) {
                continue;
            }
            pair->Translation = done->Translation;
            pair->SetTranslated(true);
            ++filled;
        }
    }
    return filled;
}

std::optional<MemberEntry> CampaignProject::NextUntranslated(const MemberEntry& after) const
{
    if (m_members.empty()) {
        return std::nullopt;
    }
    const auto members = m_members.size();
    // A stale member index still starts somewhere: -1 becomes 0, and 7 with three members becomes
    // 2.
    const auto start = static_cast<std::size_t>(std::clamp(after.Member, 0, MemberCount() - 1));
    // The rest of the current member's list, then each following member's from its top, round to
    // the current member's top and up to `after` itself.
    for (std::size_t step = 0; step <= members; ++step) {
        // members + 1 passes in all; the last pass returns to the starting member.
        const std::size_t m = (start + step) % members;
        const std::deque<TStrPair>& list = ListOf(*m_members[m].Project, after.List);
        // The first pass starts just past Position; a negative Position starts at 0.
        const std::size_t first = step == 0 ? static_cast<std::size_t>(std::max(after.Position + 1, 0)) : 0;
        // With three members and after {1, list, 5}, the passes cover member 1 from position 6,
        // then all of member 2, then all of member 0, then member 1 from 0 through 5. A Position
        // past the list's end makes the first pass empty.
        const std::size_t end =
            step == members ? std::min(list.size(), static_cast<std::size_t>(std::max(after.Position + 1, 0)))
                            : list.size();
        for (std::size_t i = first; i < end; ++i) {
            if (!list[i].Translated() && Listed(list[i], after.List)) {
                return MemberEntry{static_cast<std::int32_t>(m), after.List, static_cast<std::int32_t>(i)};
            }
        }
    }
    return std::nullopt;
}

std::expected<void, ProjectError> CampaignProject::SaveToFile() const
{
    // Only this path passes true; SaveCopyTo passes false for a copy written elsewhere.
    return Save(ProjectFile, true);
}

std::expected<void, ProjectError> CampaignProject::SaveCopyTo(const std::string& fileName) const
{
    return Save(fileName, false);
}

bool CampaignProject::ProjectFileChanged() const
{
    return m_onDisk.Changed(ProjectFile);
}

void CampaignProject::AdoptProjectFileOnDisk()
{
    m_onDisk.HoldWhatIsThere(ProjectFile);
}

void CampaignProject::AdoptProjectFileOnDisk(const std::optional<FileIdentity>& version)
{
    m_onDisk.Hold(ProjectFile, version);
}

std::expected<void, ProjectError> CampaignProject::Save(const std::string& fileName, bool isProjectFile) const
{
    // As for a map: a project saved without its campaign could never be opened again.
    auto time = ReadMapCreationTime(CampaignFile);
    // Checked first, so a campaign that is missing or unreadable refuses the save before any file
    // is made.
    if (!time) {
        return std::unexpected(time.error());
    }
    // An empty name is reported as a create failure with no_such_file_or_directory.
    if (fileName.empty()) {
        return std::unexpected(WriteFailure(std::make_error_code(std::errc::no_such_file_or_directory),
                                            ProjectErrorCode::WriteFailed, fileName, "create"));
    }
    // SameFile compares the two files rather than the text of the paths, so another spelling of
    // the campaign's path is still refused.
    if (SameFile(PathFromText(fileName), PathFromText(CampaignFile))) {
        return std::unexpected(ProjectError{ProjectErrorCode::WriteFailed, fileName,
                                            std::make_error_code(std::errc::operation_not_permitted),
                                            "project file is the map"});
    }
    // The whole file is built in memory before anything is created, so a value_too_large failure
    // leaves nothing on disk.
    auto bytes = campaign_file::Write(*this, *time);
    if (!bytes) {
        return std::unexpected(WriteFailure(bytes.error(), ProjectErrorCode::WriteFailed, fileName, "write"));
    }
    auto file = AtomicFile::Create(PathFromText(fileName));
    if (!file) {
        return std::unexpected(WriteFailure(file.error(), ProjectErrorCode::WriteFailed, fileName, "create"));
    }
    if (auto written = file->Write(*bytes); !written) {
        return std::unexpected(
            WriteFailure(written.error(), ProjectErrorCode::WriteFailed, fileName, "write"));
    }
    // The file is only closed here; it is handed with its target name to m_onDisk.Commit, whose
    // result ends the save.
    if (auto closed = file->Close(); !closed) {
        return std::unexpected(
            WriteFailure(closed.error(), ProjectErrorCode::WriteFailed, fileName, "commit"));
    }
    return m_onDisk.Commit(*file, fileName, isProjectFile);
}

std::expected<void, ProjectError> CampaignProject::LoadFromFile(const std::string& fileName,
                                                                MapCheck mapCheck)
{
    // The identity read along with the bytes is held at the end, so a later change to the file on
    // disk can be noticed.
    auto bytes = ReadProjectBytes(fileName);
    if (!bytes) {
        return std::unexpected(bytes.error());
    }
    // The file is read into a scratch project, so any refusal below leaves this project's fields
    // as they were.
    CampaignProject read;
    // The reader's text, naming where the file stopped making sense, becomes the detail of
    // ProjectDamaged.
    auto time = campaign_file::Read(bytes->Bytes, read);
    if (!time) {
        return std::unexpected(
            ProjectError{ProjectErrorCode::ProjectDamaged, fileName, {}, std::move(time.error())});
    }
    if (mapCheck == MapCheck::Required) {
        // The campaign checked is the one named in the file just read, not this project's previous
        // CampaignFile.
        auto campaignTime = ReadMapCreationTime(read.CampaignFile);
        if (!campaignTime) {
            return std::unexpected(campaignTime.error());
        }
        if (!SameMapTime(*campaignTime, *time)) {
            return std::unexpected(ProjectError{ProjectErrorCode::MapChanged, read.CampaignFile, {}, {}});
        }
    }
    // Reached only once every check has passed, so the fields change together.
    BuildCount = read.BuildCount;
    CampaignFile = std::move(read.CampaignFile);
    OutputFile = std::move(read.OutputFile);
    CampaignCreationTime = *time;
    m_members = std::move(read.m_members);
    // ProjectFile becomes the name the file was read from, so later saves go back there.
    ProjectFile = fileName;
    m_onDisk.Hold(fileName, bytes->Identity);
    return {};
}

std::expected<std::unique_ptr<CampaignProject>, ProjectError>
CampaignProject::OpenCampaign(const std::string& fileName, MapCheck mapCheck)
{
    auto project = std::make_unique<CampaignProject>();
    // On failure the half-made project is discarded and only the error is returned.
    if (auto loaded = project->LoadFromFile(fileName, mapCheck); !loaded) {
        return std::unexpected(loaded.error());
    }
    return project;
}

} // namespace verdanis
