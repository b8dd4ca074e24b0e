#pragma once

#include "project/model/ProjectError.h"
#include "project/script/MapInfo.h"

#include "archive/MpqClass.h"

#include <expected>
#include <optional>
#include <string>
#include <string_view>

namespace verdanis {

inline constexpr std::string_view kJassScriptName = "war3map.j";
inline constexpr std::string_view kJassScriptFolderName = "scripts\\war3map.j";
inline constexpr std::string_view kLuaScriptName = "war3map.lua";
inline constexpr std::string_view kMapInfoName = "war3map.w3i";

struct MapScript
{
    std::string_view Name; // one of the three script names above
    ScriptLanguage Language = ScriptLanguage::Jass;
    std::string Bytes; // the whole file as stored
};

// The script the game runs, read whole from a map open for reading: "war3map.j", else
// "scripts\war3map.j", else "war3map.lua". A map holding a JASS and a Lua script has a stale one left
// by its editor; "war3map.w3i" names the one the game runs, and JASS is kept when it names none (an
// older format, a damaged file) or is missing, as before Lua maps were known. Extraction and the
// builder both choose through this, so a project made before Lua maps were read still builds, and the
// project keeps no record of the language. Nothing when the map has no script; an error when a file
// that is there cannot be read whole.
std::expected<std::optional<MapScript>, ProjectError> ReadMapScript(TMpqArchive& map,
                                                                    const std::string& mapFile);

} // namespace verdanis
