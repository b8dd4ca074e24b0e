#include "project/KtrProject.h"

#include "archive/MpqClass.h"
#include "platform/FileSystem.h"
#include "project/BuildSupport.h"
#include "project/ScriptRewriter.h"
#include "project/TriggerStringWriter.h"

#include <optional>

namespace verdanis {
namespace {

constexpr std::string_view kTriggerStringsName = "war3map.wts";
constexpr std::string_view kScriptName = "war3map.j";
constexpr std::string_view kScriptFolderName = "scripts\\war3map.j";
constexpr std::uint32_t kAddFlags = TMpqArchive::kAddReplace | TMpqArchive::kAddCompressed;

// The map's script as stored, or nothing when the map has none under either name. A script that is
// there but cannot be read whole is an error: a cut script would be written back as the map's script.
std::expected<std::optional<std::string>, ProjectError> ReadScript(const std::string& mapFile)
{
    TMpqArchive map;
    map.SetFolder("");
    if (!map.OpenArchive(mapFile, true)) {
        return std::unexpected(MapOpenFailure(map, mapFile));
    }
    for (std::string_view name : {kScriptName, kScriptFolderName}) {
        auto script = map.ReadWholeFile(name);
        if (script) {
            return std::optional<std::string>{std::move(*script)};
        }
        if (script.error().Code != ArchiveErrorCode::FileNotFound) {
            return std::unexpected(ProjectError{ProjectErrorCode::MapFileUnreadable, mapFile,
                                                script.error().System, std::string(name)});
        }
    }
    return std::optional<std::string>{};
}

} // namespace

std::expected<BuildReport, ProjectError> TKtrProject::BuildLocalizedMap(const TProgressProc& progress,
                                                                        bool protect)
{
    // Every run counts, a refused or failed one too: the count says how often a build was asked for.
    ++BuildCount;

    if (OutputFile.empty()) {
        return std::unexpected(ProjectError{ProjectErrorCode::OutputNotWritable,
                                            OutputFile,
                                            std::make_error_code(std::errc::invalid_argument),
                                            {}});
    }
    if (SameFile(MapFile, OutputFile)) {
        return std::unexpected(ProjectError{ProjectErrorCode::OutputIsInput, OutputFile, {}, {}});
    }

    auto script = ReadScript(MapFile);
    if (!script) {
        return std::unexpected(script.error());
    }

    BuildReport report;
    std::string triggerStrings = WriteTriggerStrings(m_triggerStrings, report.Skipped, progress);
    // Without a script there is nothing to place the literals in: each marked one is reported as
    // not found rather than dropped silently.
    ScriptRewrite rewrite = *script ? RewriteScript(**script, m_scriptLiterals, progress)
                                    : RewriteScriptLines({}, m_scriptLiterals, progress);
    report.ReplacedLiterals = rewrite.ReplacedLiterals;
    report.Skipped.insert(report.Skipped.end(), rewrite.Skipped.begin(), rewrite.Skipped.end());
    const bool hasScript = script->has_value();
    script->reset();

    // The map is read and its changed copy written beside OutputFile in one pass, taking its place
    // only when complete: a failed build leaves an earlier output as it was and never a broken map,
    // and the map itself is never opened for writing.
    if (auto replaceable = CheckReplaceable(OutputFile); !replaceable) {
        return std::unexpected(replaceable.error());
    }
    TMpqArchive output;
    output.SetFolder("");
    if (!output.OpenArchiveCopy(MapFile, OutputFile)) {
        return std::unexpected(UpdateFailure(output, OutputFile, "open"));
    }
    if (!output.RemoveFile(kScriptFolderName) && output.LastError().Code != ArchiveErrorCode::FileNotFound) {
        return std::unexpected(UpdateFailure(output, OutputFile, "remove scripts\\war3map.j"));
    }
    if (output.AddFileFromMemory(std::move(triggerStrings), kTriggerStringsName, kAddFlags) == 0) {
        return std::unexpected(UpdateFailure(output, OutputFile, "add war3map.wts"));
    }
    if (hasScript && output.AddFileFromMemory(std::move(rewrite.Script), kScriptName, kAddFlags) == 0) {
        return std::unexpected(UpdateFailure(output, OutputFile, "add war3map.j"));
    }
    // Protecting here rather than afterwards spares a second rewrite of the whole map.
    if (protect) {
        if (auto applied = ApplyProtection(output, OutputFile); !applied) {
            return std::unexpected(applied.error());
        }
    }
    if (!output.Compact()) {
        return std::unexpected(UpdateFailure(output, OutputFile, "compact"));
    }
    if (!output.CloseArchive()) {
        return std::unexpected(UpdateFailure(output, OutputFile, "close"));
    }
    return report;
}

} // namespace verdanis
