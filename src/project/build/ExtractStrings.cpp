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

namespace verdanis {

std::expected<void, ProjectError> TKtrProject::ExtractStrings(const TProgressProc& progress)
{
    TMpqArchive archive;
    archive.SetFolder("");
    if (!archive.OpenArchive(MapFile, true)) {
        return std::unexpected(MapOpenFailure(archive, MapFile));
    }

    // Trigger strings first, then the script: the lists and the progress bar run in that order.
    auto extract = [&](std::initializer_list<std::string_view> names,
                       void (*parse)(std::string_view, TKtrProject&,
                                     const TProgressProc&)) -> std::expected<void, ProjectError> {
        auto bytes = ReadFirstMapFile(archive, MapFile, names);
        if (!bytes) {
            return std::unexpected(bytes.error());
        }
        if (*bytes) {
            parse(**bytes, *this, progress);
        }
        return {};
    };

    auto result = extract({"war3map.wts"}, &ExtractTriggerStrings);
    if (result) {
        auto script = ReadMapScript(archive, MapFile);
        if (!script) {
            result = std::unexpected(script.error());
        } else if (*script) {
            const bool lua = (*script)->Language == ScriptLanguage::Lua;
            (lua ? &ExtractLuaLiterals : &ExtractJassLiterals)((*script)->Bytes, *this, progress);
        }
    }
    archive.CloseArchive();
    return result;
}

std::expected<ExtractedCounts, ProjectError> TKtrProject::ExtractStringsToFile(const TProgressProc& progress)
{
    using TextReader = void (*)(std::string_view, const FoundTextSink&, const TProgressProc&);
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
        auto putList = [&](std::string_view bytes, TextReader read) {
            TProgressProc counting;
            TProgressProc writing;
            if (progress) {
                counting = [&progress](std::int64_t p, std::int64_t t) { progress(p, 2 * t); };
                writing = [&progress](std::int64_t p, std::int64_t t) { progress(t + p, 2 * t); };
            }
            std::size_t count = 0;
            read(
                bytes, [&count](std::int32_t, std::int32_t, std::string_view) { ++count; }, counting);
            writer.PutCount(count);
            read(
                bytes,
                [&writer](std::int32_t line, std::int32_t index, std::string_view text) {
                    const std::string source = Utf8ToAnsi(text);
                    writer.PutEntry(-line, index, source, source); // untranslated, as a fresh entry is
                },
                writing);
            return count;
        };

        // Each file is let go of before the next is read: only one is held at a time.
        {
            auto strings = ReadFirstMapFile(archive, MapFile, {"war3map.wts"});
            if (!strings) {
                return std::unexpected(strings.error());
            }
            if (*strings) {
                counts.TriggerStrings = putList(**strings, &ReadTriggerStringTexts);
            } else {
                writer.PutCount(0);
            }
        }
        auto script = ReadMapScript(archive, MapFile);
        if (!script) {
            return std::unexpected(script.error());
        }
        if (*script) {
            const bool lua = (*script)->Language == ScriptLanguage::Lua;
            counts.ScriptLiterals =
                putList((*script)->Bytes, lua ? &ReadLuaLiteralTexts : &ReadJassLiteralTexts);
        } else {
            writer.PutCount(0);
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
