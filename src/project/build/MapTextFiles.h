#pragma once

#include "project/model/ProjectError.h"
#include "project/script/MapScript.h"

#include "archive/MpqClass.h"

#include <expected>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace verdanis {

// The whole of the first of names that the map holds, or nothing when it holds none of them. A file
// that is there but cannot be read whole is an error: part of a file would become part of a project
// or be written back as the whole. A text file whose stated size passes kMaxMapTextBytes is refused
// unread (MapFileUnreadable with System file_too_large and its Size).
std::expected<std::optional<std::string>, ProjectError>
ReadFirstMapFile(TMpqArchive& archive, const std::string& mapFile,
                 std::initializer_list<std::string_view> names);

// The map's two text files as stored; either may be missing.
struct MapTexts
{
    std::optional<std::string> TriggerStrings; // war3map.wts
    std::optional<MapScript> Script;           // the script the game runs (ReadMapScript)
};

std::expected<MapTexts, ProjectError> ReadMapTexts(const std::string& mapFile);
// The same from a map open already; errors name mapFile.
std::expected<MapTexts, ProjectError> ReadMapTexts(TMpqArchive& map, const std::string& mapFile);

} // namespace verdanis
