/*
 * Chooses which script file of an MPQ map the game runs and reads it whole. ChooseScript probes
 * for the JASS names in order, then for the Lua name, and only when both kinds are present reads
 * "war3map.w3i" so that its language field decides; ReadMapScript then reads the chosen file in
 * full. Every probe goes through Holds, which tells a missing file apart from one that is present
 * but fails to open. Each failure becomes a ProjectError naming the map and the inner file.
 */
#include "project/script/MapScript.h"

#include "project/model/KtrProject.h"

#include <utility>

namespace verdanis {
namespace {

// Takes the system error from map.LastError(), so it is called straight after the failing
// OpenFile.
ProjectError Unreadable(const TMpqArchive& map, const std::string& mapFile, std::string_view name)
{
    return ProjectError{ProjectErrorCode::MapFileUnreadable, mapFile, map.LastError().System,
                        std::string(name)};
}

// Whether the map holds name. A file that is there but cannot be opened is an error.
std::expected<bool, ProjectError> Holds(TMpqArchive& map, const std::string& mapFile, std::string_view name)
{
    // Only presence is wanted, so the file is closed as soon as it opens.
    if (map.OpenFile(name)) {
        map.CloseFile();
        return true;
    }
    // A failure other than FileNotFound is reported rather than read as absence, so a damaged file
    // cannot silently change which script is chosen.
    if (map.LastError().Code != ArchiveErrorCode::FileNotFound) {
        return std::unexpected(Unreadable(map, mapFile, name));
    }
    return false;
}

// The whole file, or an error when it cannot be read whole: a cut script would be extracted or written
// back as the map's script.
std::expected<std::string, ProjectError> ReadWhole(TMpqArchive& map, const std::string& mapFile,
                                                   std::string_view name)
{
    // The size reported by the reader's error is passed on into the ProjectError.
    auto bytes = map.ReadWholeFile(name, kMaxMapTextBytes);
    if (!bytes) {
        return std::unexpected(ProjectError{ProjectErrorCode::MapFileUnreadable, mapFile,
                                            bytes.error().System, std::string(name), bytes.error().Size});
    }
    return std::move(*bytes);
}

struct ScriptChoice
{
    std::string_view Name;
    ScriptLanguage Language;
};

std::expected<std::optional<ScriptChoice>, ProjectError> ChooseScript(TMpqArchive& map,
                                                                      const std::string& mapFile)
{
    std::string_view jass;
    // "war3map.j" is probed first; once a name is found, the other is not probed.
    for (std::string_view name : {kJassScriptName, kJassScriptFolderName}) {
        auto held = Holds(map, mapFile, name);
        if (!held) {
            return std::unexpected(held.error());
        }
        if (*held) {
            jass = name;
            break;
        }
    }
    auto lua = Holds(map, mapFile, kLuaScriptName);
    if (!lua) {
        return std::unexpected(lua.error());
    }
    if (!*lua) {
        // Example: with only "scripts\war3map.j" present, JASS under that name; with no script at
        // all, an empty result.
        return jass.empty() ? std::nullopt : std::optional{ScriptChoice{jass, ScriptLanguage::Jass}};
    }
    if (jass.empty()) {
        return ScriptChoice{kLuaScriptName, ScriptLanguage::Lua};
    }

    // Both: the map's information file says which one the game runs.
    auto held = Holds(map, mapFile, kMapInfoName);
    if (!held) {
        return std::unexpected(held.error());
    }
    // A missing info file, or one that names JASS, no language or an unreadable one, keeps JASS;
    // only an explicit Lua picks the Lua script.
    if (*held) {
        auto info = ReadWhole(map, mapFile, kMapInfoName);
        if (!info) {
            return std::unexpected(info.error());
        }
        if (MapInfoScriptLanguage(*info) == ScriptLanguage::Lua) {
            return ScriptChoice{kLuaScriptName, ScriptLanguage::Lua};
        }
    }
    return ScriptChoice{jass, ScriptLanguage::Jass};
}

} // namespace

std::expected<std::optional<MapScript>, ProjectError> ReadMapScript(TMpqArchive& map,
                                                                    const std::string& mapFile)
{
    auto choice = ChooseScript(map, mapFile);
    if (!choice) {
        return std::unexpected(choice.error());
    }
    // A map without a script is a success holding nothing, not an error.
    if (!*choice) {
        return std::optional<MapScript>{};
    }
    auto bytes = ReadWhole(map, mapFile, (*choice)->Name);
    if (!bytes) {
        return std::unexpected(bytes.error());
    }
    return MapScript{(*choice)->Name, (*choice)->Language, std::move(*bytes)};
}

} // namespace verdanis
