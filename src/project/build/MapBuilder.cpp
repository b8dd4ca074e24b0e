#include "project/model/KtrProject.h"

#include "archive/MpqClass.h"
#include "platform/FileSystem.h"
#include "project/build/ArchiveFailures.h"
#include "project/build/MapProtection.h"
#include "project/build/MapTextFiles.h"
#include "project/build/OutputCheck.h"
#include "project/build/OutputTarget.h"
#include "project/checks/MapTextsCheck.h"
#include "project/script/JassRewriter.h"
#include "project/script/LuaRewriter.h"
#include "project/script/MapScript.h"
#include "project/wts/TriggerStringFile.h"
#include "project/wts/TriggerStringWriter.h"

#include <limits>
#include <optional>

namespace verdanis {
namespace {

constexpr std::string_view kTriggerStringsName = "war3map.wts";
constexpr std::uint32_t kAddFlags = TMpqArchive::kAddReplace | TMpqArchive::kAddCompressed;

// The map's texts with the project's translations in, ready to be put into the output.
struct TranslatedTexts
{
    BuildReport Report;
    std::string TriggerStrings;
    ScriptRewrite Rewrite;
    bool HasScript = false;
    bool Lua = false;
};

std::expected<TranslatedTexts, ProjectError> TranslateTexts(const std::string& mapFile, MapTexts texts,
                                                            const std::deque<TStrPair>& triggerStrings,
                                                            const std::deque<TStrPair>& scriptLiterals,
                                                            const TProgressProc& progress)
{
    // A map replaced in place keeps its name and perhaps its creation time; its own texts must not be
    // overwritten with another map's.
    if (auto same = CheckMapTexts(mapFile, texts.TriggerStrings, triggerStrings); !same) {
        return std::unexpected(same.error());
    }
    std::optional<MapScript>& script = texts.Script;

    // Only the marked entries change the map's own trigger-string file; every other byte of it stays
    // as it is, whatever the project's code page could hold (the check above made sure the entries are
    // the map's). A map without the file gets one made from the project alone.
    TranslatedTexts translated;
    BuildReport& report = translated.Report;
    std::optional<std::string> spliced;
    if (texts.TriggerStrings) {
        spliced = SpliceTriggerStrings(*texts.TriggerStrings, triggerStrings, report.Skipped, progress);
        texts.TriggerStrings.reset();
    }
    translated.TriggerStrings =
        spliced ? std::move(*spliced) : WriteTriggerStrings(triggerStrings, report.Skipped, progress);
    spliced.reset();
    // Without a script there is nothing to place the literals in: each marked one is reported as
    // not found rather than dropped silently.
    translated.Lua = script && script->Language == ScriptLanguage::Lua;
    translated.Rewrite =
        translated.Lua ? RewriteLuaScript(script->Bytes, scriptLiterals, progress)
                       : RewriteJassScript(script ? std::string_view(script->Bytes) : std::string_view(),
                                           scriptLiterals, progress);
    report.ReplacedLiterals = translated.Rewrite.ReplacedLiterals;
    report.Skipped.insert(report.Skipped.end(), translated.Rewrite.Skipped.begin(),
                          translated.Rewrite.Skipped.end());
    translated.HasScript = script.has_value();
    return translated;
}

// The translated texts, the added files and protection recorded in output; errors name outputFile.
std::expected<void, ProjectError> RecordBuild(TMpqArchive& output, TranslatedTexts& translated,
                                              std::vector<AddedMapFile>& addedFiles, bool protect,
                                              const std::string& outputFile)
{
    // A Lua script keeps its name; a JASS script is written as "war3map.j", wherever it was read.
    const std::string_view scriptName = translated.Lua ? kLuaScriptName : kJassScriptName;
    if (!translated.Lua && !output.RemoveFile(kJassScriptFolderName) &&
        output.LastError().Code != ArchiveErrorCode::FileNotFound) {
        return std::unexpected(UpdateFailure(output, outputFile, "remove scripts\\war3map.j"));
    }
    // Only the neutral file: copies of war3map.wts under a language's locale id are that language's
    // translation, kept as the map holds them.
    if (output.AddLocaleFileFromMemory(std::move(translated.TriggerStrings), kTriggerStringsName, 0,
                                       kAddFlags) == 0) {
        return std::unexpected(UpdateFailure(output, outputFile, "add war3map.wts"));
    }
    if (translated.HasScript &&
        output.AddFileFromMemory(std::move(translated.Rewrite.Script), scriptName, kAddFlags) == 0) {
        return std::unexpected(UpdateFailure(output, outputFile, "add " + std::string(scriptName)));
    }
    for (AddedMapFile& added : addedFiles) {
        if (output.AddLocaleFileFromMemory(std::move(added.Contents), added.Name, added.Locale, kAddFlags) ==
            0) {
            return std::unexpected(UpdateFailure(output, outputFile, "add " + added.Name));
        }
    }
    // Protecting here rather than afterwards spares a second rewrite of the whole map.
    if (protect) {
        if (auto applied = ApplyProtection(output, outputFile); !applied) {
            return std::unexpected(applied.error());
        }
    }
    return {};
}

} // namespace

std::expected<BuildReport, ProjectError> TKtrProject::BuildLocalizedMap(const TProgressProc& progress,
                                                                        bool protect,
                                                                        std::vector<AddedMapFile> addedFiles)
{
    bool counts = false;
    auto result = Build(progress, protect, counts, std::move(addedFiles));
    // A run that wrote, or failed to write, counts, so the count says how often a map was made or
    // tried; a refusal leaves the project as it was. The count stops at its largest value rather
    // than wrap to a negative one.
    if (counts && BuildCount < std::numeric_limits<std::int32_t>::max()) {
        ++BuildCount;
    }
    return result;
}

std::expected<BuildReport, ProjectError> TKtrProject::Build(const TProgressProc& progress, bool protect,
                                                            bool& counts,
                                                            std::vector<AddedMapFile> addedFiles) const
{
    if (OutputFile.empty()) {
        return std::unexpected(ProjectError{ProjectErrorCode::OutputNotWritable,
                                            OutputFile,
                                            std::make_error_code(std::errc::invalid_argument),
                                            {}});
    }
    if (auto target = CheckOutputTarget(OutputFile, MapFile, ProjectFile); !target) {
        return std::unexpected(target.error());
    }

    // The map as the build first reads it; the finished output is compared with it before it is let
    // through (below), so that a map rewritten meanwhile never yields a mixed copy.
    const auto mapBefore = IdentityOf(PathFromText(MapFile));
    if (!mapBefore || !*mapBefore) {
        return std::unexpected(ProjectError{
            ProjectErrorCode::MapMissing,
            MapFile,
            mapBefore ? std::make_error_code(std::errc::no_such_file_or_directory) : mapBefore.error(),
            {}});
    }
    auto texts = ReadMapTexts(MapFile);
    if (!texts) {
        return std::unexpected(texts.error());
    }
    auto translated =
        TranslateTexts(MapFile, std::move(*texts), m_triggerStrings, m_scriptLiterals, progress);
    if (!translated) {
        return std::unexpected(translated.error());
    }

    // The map is read and its changed copy written beside OutputFile in one pass, taking its place
    // only when complete: a failed build leaves an earlier output as it was and never a broken map,
    // and the map itself is never opened for writing.
    // From here on the run tries to write: a failure is a failed build, not a refusal, and counts.
    counts = true;
    if (auto replaceable = CheckReplaceable(PathFromText(OutputFile)); !replaceable) {
        return std::unexpected(replaceable.error());
    }
    TMpqArchive output;
    output.SetFolder("");
    std::optional<ProjectError> refusal;
    output.SetWriteCheck([&](const std::filesystem::path& written) -> std::expected<void, ArchiveError> {
        // Size, time and file of the map the same after its last read as before its first: what
        // was copied is the map whose texts were checked.
        if (auto now = IdentityOf(PathFromText(MapFile)); !now || *now != *mapBefore) {
            refusal = ProjectError{ProjectErrorCode::MapChanged, MapFile, {}, "build"};
        } else if (auto readable = CheckOutputReadsBack(written, MapFile, OutputFile); !readable) {
            refusal = readable.error();
        }
        if (refusal) {
            return std::unexpected(
                ArchiveError{ArchiveErrorCode::WriteFailed, {}, "refused before the rename"});
        }
        return {};
    });
    if (!output.OpenArchiveCopy(MapFile, OutputFile)) {
        return std::unexpected(UpdateFailure(output, OutputFile, "open"));
    }
    if (auto recorded = RecordBuild(output, *translated, addedFiles, protect, OutputFile); !recorded) {
        return std::unexpected(recorded.error());
    }
    if (!output.Compact()) {
        if (refusal) {
            counts = refusal->Code != ProjectErrorCode::MapChanged;
            return std::unexpected(*refusal);
        }
        return std::unexpected(UpdateFailure(output, OutputFile, "compact"));
    }
    if (!output.CloseArchive()) {
        if (refusal) {
            counts = refusal->Code != ProjectErrorCode::MapChanged;
            return std::unexpected(*refusal);
        }
        return std::unexpected(UpdateFailure(output, OutputFile, "close"));
    }
    return std::move(translated->Report);
}

std::expected<BuildReport, ProjectError>
TKtrProject::BuildInto(TMpqArchive& map, const TProgressProc& progress, bool protect) const
{
    auto texts = ReadMapTexts(map, MapFile);
    if (!texts) {
        return std::unexpected(texts.error());
    }
    auto translated =
        TranslateTexts(MapFile, std::move(*texts), m_triggerStrings, m_scriptLiterals, progress);
    if (!translated) {
        return std::unexpected(translated.error());
    }
    std::vector<AddedMapFile> none;
    if (auto recorded = RecordBuild(map, *translated, none, protect, MapFile); !recorded) {
        return std::unexpected(recorded.error());
    }
    return std::move(translated->Report);
}

} // namespace verdanis
