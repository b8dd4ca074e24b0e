/*
 * Reads the map's trigger-string file and script out of an archive, opening the map read-only when
 * given only its path. A missing file comes back as an empty optional, and any other read failure
 * comes back as MapFileUnreadable naming the map and the file.
 */
#include "project/build/MapTextFiles.h"

#include "project/build/ArchiveFailures.h"
#include "project/model/KtrProject.h"

namespace verdanis {

std::expected<std::optional<std::string>, ProjectError>
ReadFirstMapFile(TMpqArchive& archive, const std::string& mapFile,
                 std::initializer_list<std::string_view> names)
{
    // Names are tried in order and the first one found is returned; later names are not read.
    for (std::string_view name : names) {
        auto bytes = archive.ReadWholeFile(name, kMaxMapTextBytes);
        if (bytes) {
            return std::optional<std::string>(std::move(*bytes));
        }
        // Only "not found" moves on to the next name, so a damaged earlier file is never hidden by
        // a later one.
        if (bytes.error().Code != ArchiveErrorCode::FileNotFound) {
            return std::unexpected(ProjectError{ProjectErrorCode::MapFileUnreadable, mapFile,
                                                bytes.error().System, std::string(name), bytes.error().Size});
        }
    }
    return std::optional<std::string>{};
}

std::expected<MapTexts, ProjectError> ReadMapTexts(const std::string& mapFile)
{
    TMpqArchive map;
    map.SetFolder("");
    if (!map.OpenArchive(mapFile, true)) {
        return std::unexpected(MapOpenFailure(map, mapFile));
    }
    auto texts = ReadMapTexts(map, mapFile);
    // The archive is closed whether or not the reads succeeded; the texts or the error are
    // returned after.
    map.CloseArchive();
    return texts;
}

std::expected<MapTexts, ProjectError> ReadMapTexts(TMpqArchive& map, const std::string& mapFile)
{
    MapTexts texts;
    auto triggerStrings = ReadFirstMapFile(map, mapFile, {"war3map.wts"});
    if (!triggerStrings) {
        return std::unexpected(triggerStrings.error());
    }
    texts.TriggerStrings = std::move(*triggerStrings);
    // The script is read even when war3map.wts is missing, since either file may be absent.
    auto script = ReadMapScript(map, mapFile);
    if (!script) {
        return std::unexpected(script.error());
    }
    texts.Script = std::move(*script);
    return texts;
}

} // namespace verdanis
