#include "project/KtrProject.h"

#include "archive/MpqClass.h"
#include "project/BuildSupport.h"
#include "project/LuaLiterals.h"
#include "project/MapScript.h"
#include "project/ScriptLiterals.h"
#include "project/TriggerStrings.h"

#include <limits>
#include <optional>

namespace verdanis {
namespace {

// The whole of the file opened last, or an error when it cannot be read whole: a short read would
// otherwise give a project (and later a build) made from part of the file.
std::expected<std::string, ProjectError> ReadOpenFile(TMpqArchive& archive, const std::string& mapFile,
                                                      std::string_view name)
{
    const std::uint32_t size = archive.GetFileInfo(TMpqArchive::kFileInfoSize);
    bool whole = size <= static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max());
    std::string bytes(whole ? size : 0, '\0');
    if (whole && size > 0) {
        std::uint32_t bytesRead = 0;
        whole = archive.Read(bytes.data(), static_cast<std::int32_t>(size), bytesRead) && bytesRead == size;
    }
    const ArchiveError error = archive.LastError();
    archive.CloseFile();
    if (!whole) {
        return std::unexpected(
            ProjectError{ProjectErrorCode::MapFileUnreadable, mapFile, error.System, std::string(name)});
    }
    return bytes;
}

// Opens the first of names that the map holds. No such file is normal; a file that is there but
// cannot be opened is an error.
std::expected<std::optional<std::string_view>, ProjectError>
OpenFirst(TMpqArchive& archive, const std::string& mapFile, std::initializer_list<std::string_view> names)
{
    for (std::string_view name : names) {
        if (archive.OpenFile(name)) {
            return name;
        }
        const ArchiveError& error = archive.LastError();
        if (error.Code != ArchiveErrorCode::FileNotFound) {
            return std::unexpected(
                ProjectError{ProjectErrorCode::MapFileUnreadable, mapFile, error.System, std::string(name)});
        }
    }
    return std::nullopt;
}

} // namespace

std::expected<void, ProjectError> TKtrProject::ExtractStrings(const TProgressProc& progress)
{
    TMpqArchive archive;
    archive.SetFolder("");
    if (!archive.OpenArchive(MapFile, true, false)) {
        return std::unexpected(MapOpenFailure(archive, MapFile));
    }

    // Trigger strings first, then the script: the lists and the progress bar run in that order.
    auto extract = [&](std::initializer_list<std::string_view> names,
                       void (*parse)(std::string_view, TKtrProject&,
                                     const TProgressProc&)) -> std::expected<void, ProjectError> {
        auto opened = OpenFirst(archive, MapFile, names);
        if (!opened) {
            return std::unexpected(opened.error());
        }
        if (!*opened) {
            return {};
        }
        auto bytes = ReadOpenFile(archive, MapFile, **opened);
        if (!bytes) {
            return std::unexpected(bytes.error());
        }
        parse(*bytes, *this, progress);
        return {};
    };

    auto result = extract({"war3map.wts"}, &ExtractTriggerStrings);
    if (result) {
        auto script = ReadMapScript(archive, MapFile);
        if (!script) {
            result = std::unexpected(script.error());
        } else if (*script) {
            const bool lua = (*script)->Language == ScriptLanguage::Lua;
            (lua ? &ExtractLuaLiterals : &ExtractScriptLiterals)((*script)->Bytes, *this, progress);
        }
    }
    archive.CloseArchive();
    return result;
}

} // namespace verdanis
