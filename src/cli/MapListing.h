#pragma once

#include <cstdint>
#include <expected>
#include <string>
#include <vector>

namespace verdanis {

struct MapFileEntry
{
    std::string Name; // as stored in the archive, "\" between folders
    std::uint64_t Size = 0;
};

struct MapListing
{
    std::vector<MapFileEntry> Files; // sorted by name
    bool HasFileList = false;        // false: only well-known names were looked up
};

// The files of a map archive. The names come from the archive's "(listfile)"; files a map usually
// holds are looked up by name as well, so a protected map, which has lost its list, still shows
// them. The error is one line for the user.
std::expected<MapListing, std::string> ListMapFiles(const std::string& mapFile);

} // namespace verdanis
