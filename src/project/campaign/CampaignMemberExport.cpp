/*
 * Takes one map member out of a campaign project, or reads what its script is written in.
 * ExportMember copies the member's stored map bytes from the campaign archive to a file of their
 * own, then writes a stand-alone project holding copies of the member's two lists.
 * ReadMemberScriptSyntax reads the member's map out of the campaign and asks ReadScriptSyntax
 * about it. Both open CampaignFile afresh with an empty folder and look the member up by its
 * archived name.
 */
#include "project/campaign/CampaignProject.h"

#include "archive/MpqClass.h"
#include "platform/AtomicFile.h"
#include "platform/FileSystem.h"
#include "project/build/ArchiveFailures.h"
#include "project/build/OutputTarget.h"
#include "project/campaign/CampaignArchive.h"
#include "project/model/WriteFailure.h"

namespace verdanis {

std::expected<void, ProjectError> CampaignProject::ExportMember(std::int32_t index,
                                                                const std::string& projectFile,
                                                                const std::string& mapFile) const
{
    const CampaignMember& member = Member(index);
    // A strings member has no map to export, so it is refused before any file is checked or
    // touched.
    if (member.Kind != MemberKind::Map) {
        return std::unexpected(ProjectError{ProjectErrorCode::MapFileUnreadable, CampaignFile,
                                            std::make_error_code(std::errc::invalid_argument), member.Name});
    }
    // The map is written where the user said; neither the campaign nor a project may be overwritten.
    if (auto target = CheckOutputTarget(mapFile, CampaignFile, ProjectFile); !target) {
        return std::unexpected(target.error());
    }
    // Checked again against the new project file, so that the map and the stand-alone project
    // cannot land on the same file.
    if (auto target = CheckOutputTarget(mapFile, {}, projectFile); !target) {
        return std::unexpected(target.error());
    }
    // The stand-alone project may not replace the campaign or this campaign project's own file
    // either. All three checks run before the campaign is opened, so a refusal writes nothing.
    if (auto target = CheckOutputTarget(projectFile, CampaignFile, ProjectFile); !target) {
        return std::unexpected(target.error());
    }
    TMpqArchive archive;
    archive.SetFolder("");
    if (!archive.OpenArchive(CampaignFile, true)) {
        return std::unexpected(MapOpenFailure(archive, CampaignFile));
    }
    auto bytes = archive.ReadWholeFile(member.Name);
    if (!bytes) {
        return std::unexpected(ProjectError{ProjectErrorCode::MapFileUnreadable, CampaignFile,
                                            bytes.error().System, member.Name});
    }
    // The map's bytes are already read, so the archive is closed before anything is written.
    archive.CloseArchive();

    auto file = AtomicFile::Create(PathFromText(mapFile));
    if (!file) {
        return std::unexpected(WriteFailure(file.error(), ProjectErrorCode::WriteFailed, mapFile, "create"));
    }
    if (auto written = file->Write(*bytes); !written) {
        return std::unexpected(
            WriteFailure(written.error(), ProjectErrorCode::WriteFailed, mapFile, "write"));
    }
    // Once committed, the map stays on disk even if the stand-alone project below fails to save.
    if (auto committed = file->Commit(); !committed) {
        return std::unexpected(
            WriteFailure(committed.error(), ProjectErrorCode::WriteFailed, mapFile, "commit"));
    }

    // Each pair is copied with its line number, index, source, translation and mark, in the
    // member's order, so the stand-alone project keeps the member's ids.
    auto alone = TKtrProject::NewProject(projectFile, mapFile);
    for (const TStrPair& pair : member.Project->TriggerStrings()) {
        alone->AddPair(EntryList::TriggerStrings, pair.LineNumber(), pair.Index, pair.SourceText,
                       pair.Translation, pair.Translated() ? PairMark::Translated : PairMark::Untranslated);
    }
    for (const TStrPair& pair : member.Project->ScriptLiterals()) {
        alone->AddPair(EntryList::ScriptLiterals, pair.LineNumber(), pair.Index, pair.SourceText,
                       pair.Translation, pair.Translated() ? PairMark::Translated : PairMark::Untranslated);
    }
    // The stand-alone project's own save result is the result of the whole export.
    return alone->SaveToFile();
}

std::expected<ScriptSyntax, ProjectError> CampaignProject::ReadMemberScriptSyntax(std::int32_t index) const
{
    const CampaignMember& member = Member(index);
    if (member.Kind != MemberKind::Map) {
        // The campaign's own strings have no script, so the default ScriptSyntax stands for JASS's
        // rules.
        return ScriptSyntax{};
    }
    TMpqArchive archive;
    archive.SetFolder("");
    if (!archive.OpenArchive(CampaignFile, true)) {
        return std::unexpected(MapOpenFailure(archive, CampaignFile));
    }
    auto map = ReadCampaignMember(archive, CampaignFile, member.Name);
    if (!map) {
        // ReadCampaignMember's failure may carry a ProjectError of its own; without one, the
        // member is reported as unreadable under the campaign's path.
        if (map.error().Error) {
            return std::unexpected(*map.error().Error);
        }
        return std::unexpected(
            ProjectError{ProjectErrorCode::MapFileUnreadable, CampaignFile, {}, member.Name});
    }
    auto syntax = ReadScriptSyntax(map->Path());
    if (!syntax) {
        // The error is moved onto the campaign file and its detail is prefixed with the member,
        // e.g. "Chapter01.w3x: " plus the detail, or just the member's name when the detail is
        // empty.
        ProjectError error = syntax.error();
        error.Path = CampaignFile;
        error.Detail = error.Detail.empty() ? member.Name : member.Name + ": " + error.Detail;
        return std::unexpected(std::move(error));
    }
    return std::move(*syntax);
}

} // namespace verdanis
