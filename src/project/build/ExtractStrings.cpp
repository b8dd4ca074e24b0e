#include "project/model/KtrProject.h"

#include "archive/MpqClass.h"
#include "project/build/ArchiveFailures.h"
#include "project/build/MapTextFiles.h"
#include "project/file/ProjectFileWriter.h"
#include "project/model/WriteFailure.h"
#include "project/script/JassLiterals.h"
#include "project/script/LuaLiterals.h"
#include "project/script/MapScript.h"
#include "project/text/Utf8.h"
#include "project/wts/TriggerStrings.h"

#include <optional>

namespace verdanis {
namespace {

using TextReader = void (*)(std::string_view, const FoundTextSink&, const TProgressProc&);
// One of the map's text files (nothing when the map has none) with the reader of its kind.
using TextFileUse =
    std::function<void(EntryList list, std::optional<std::string_view> bytes, TextReader read)>;

// Hands the map's trigger strings, then its script, to use: the lists and the progress bar run in
// that order. Each file is let go of before the next is read, so only one is held at a time.
std::expected<void, ProjectError> ForEachTextFile(TMpqArchive& archive, const std::string& mapFile,
                                                  const TextFileUse& use)
{
    {
        auto strings = ReadFirstMapFile(archive, mapFile, {"war3map.wts"});
        if (!strings) {
            return std::unexpected(strings.error());
        }
        use(EntryList::TriggerStrings, *strings ? std::optional<std::string_view>(**strings) : std::nullopt,
            &ReadTriggerStringTexts);
    }
    auto script = ReadMapScript(archive, mapFile);
    if (!script) {
        return std::unexpected(script.error());
    }
    const bool lua = *script && (*script)->Language == ScriptLanguage::Lua;
    use(EntryList::ScriptLiterals, *script ? std::optional<std::string_view>((*script)->Bytes) : std::nullopt,
        lua ? &ReadLuaLiteralTexts : &ReadJassLiteralTexts);
    return {};
}

} // namespace

std::expected<void, ProjectError> TKtrProject::ExtractStrings(const TProgressProc& progress)
{
    TMpqArchive archive;
    archive.SetFolder("");
    if (!archive.OpenArchive(MapFile, true)) {
        return std::unexpected(MapOpenFailure(archive, MapFile));
    }
    auto result = ForEachTextFile(
        archive, MapFile, [&](EntryList list, std::optional<std::string_view> bytes, TextReader read) {
            if (bytes) {
                read(*bytes, NewEntries(list), progress);
            }
        });
    archive.CloseArchive();
    return result;
}

std::expected<ExtractedCounts, ProjectError> TKtrProject::ExtractStringsToFile(const TProgressProc& progress)
{
    // The map is opened before the save begins, so that a map that is no archive (or no file) is
    // refused as ExtractStrings refuses it.
    TMpqArchive archive;
    archive.SetFolder("");
    if (!archive.OpenArchive(MapFile, true)) {
        return std::unexpected(MapOpenFailure(archive, MapFile));
    }
    ExtractedCounts counts;
    auto body = [&](std::uint64_t mapTime, const FileSink& sink) -> std::expected<void, ProjectError> {
        ProjectFileWriter writer(sink);
        writer.PutHeader(BuildCount, mapTime, MapFile, OutputFile);

        // A list's count comes before its entries, so each file is read twice, counting and then
        // writing; the bar covers both readings.
        auto putList = [&](EntryList list, std::optional<std::string_view> bytes, TextReader read) {
            std::size_t count = 0;
            if (bytes) {
                TProgressProc counting;
                TProgressProc writing;
                if (progress) {
                    counting = [&progress](std::int64_t p, std::int64_t t) { progress(p, 2 * t); };
                    writing = [&progress](std::int64_t p, std::int64_t t) { progress(t + p, 2 * t); };
                }
                read(
                    *bytes, [&count](std::int32_t, std::int32_t, std::string_view) { ++count; }, counting);
                writer.PutCount(count);
                read(
                    *bytes,
                    [&writer](std::int32_t line, std::int32_t index, std::string_view text) {
                        const std::string source = Utf8ToAnsi(text);
                        writer.PutEntry(-line, index, source, source); // untranslated, as a fresh entry is
                    },
                    writing);
            } else {
                writer.PutCount(0);
            }
            (list == EntryList::TriggerStrings ? counts.TriggerStrings : counts.ScriptLiterals) = count;
        };
        if (auto walked = ForEachTextFile(archive, MapFile, putList); !walked) {
            return walked;
        }
        if (auto finished = writer.Finish(); !finished) {
            return std::unexpected(
                WriteFailure(finished.error(), ProjectErrorCode::WriteFailed, ProjectFile, "write"));
        }
        return {};
    };
    auto saved = SaveWith(ProjectFile, true, body);
    archive.CloseArchive();
    if (!saved) {
        return std::unexpected(saved.error());
    }
    return counts;
}

} // namespace verdanis
