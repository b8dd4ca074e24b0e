/*
 * Reads whole files out of a map archive, trying fallback names in order, and collects the map's
 * trigger strings and script. ReadFirstMapFile returns the first name that exists, an empty
 * optional when none does, and an error naming the file when it exists but cannot be read whole.
 * ReadMapTexts opens the map once and reads both texts through it.
 */
#include "project/MapTextFiles.h"

#include "project/BuildSupport.h"

#include <limits>

namespace verdanis {

std::expected<std::optional<std::string>, ProjectError>
ReadFirstMapFile(TMpqArchive& archive, const std::string& mapFile,
                 std::initializer_list<std::string_view> names)
{
    // The archive's last error is taken before the file is closed, so the report keeps the system
    // error of the step that failed.
    auto unreadable = [&](std::string_view name) {
        const ArchiveError error = archive.LastError();
        archive.CloseFile();
        return std::unexpected(
            ProjectError{ProjectErrorCode::MapFileUnreadable, mapFile, error.System, std::string(name)});
    };
    for (std::string_view name : names) {
        if (!archive.OpenFile(name)) {
            if (archive.LastError().Code != ArchiveErrorCode::FileNotFound) {
                return unreadable(name);
            }
            continue;
        }
        const std::uint32_t size = archive.GetFileInfo(TMpqArchive::kFileInfoSize);
        // Read takes a signed 32-bit length, so a larger file is refused rather than read in part.
        if (size > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max())) {
            return unreadable(name);
        }
        std::string bytes(size, '\0');
        std::uint32_t read = 0;
        // An empty file skips Read and yields an empty string; a read shorter than the size counts
        // as a failure.
        if (size > 0 &&
            (!archive.Read(bytes.data(), static_cast<std::int32_t>(size), read) || read != size)) {
            return unreadable(name);
        }
        archive.CloseFile();
        return std::optional<std::string>{std::move(bytes)};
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
    MapTexts texts;
    auto triggerStrings = ReadFirstMapFile(map, mapFile, {"war3map.wts"});
    if (!triggerStrings) {
        return std::unexpected(triggerStrings.error());
    }
    texts.TriggerStrings = std::move(*triggerStrings);
    auto script = ReadFirstMapFile(map, mapFile, {"war3map.j", "scripts\\war3map.j"});
    if (!script) {
        return std::unexpected(script.error());
    }
    texts.Script = std::move(*script);
    map.CloseArchive();
    return texts;
}

} // namespace verdanis
