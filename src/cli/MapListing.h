#pragma once

#include <cstdint>
#include <expected>
#include <string>
#include <vector>

namespace verdanis {

struct MapFileEntry
{
    std::string Name; // as stored in the archive, "\" between folders, or its numbered name
    bool NameKnown = true;
    std::uint64_t Size = 0;
    std::uint64_t StoredSize = 0;
    std::uint16_t Locale = 0;
};

struct MapListing
{
    std::vector<MapFileEntry> Files; // named ones by name, then the unnamed ones by number
    bool HasFileList = false;
};

// Every file of a map archive. The names come from the archive's "(listfile)" and from the names
// a map usually holds, so a protected map, which has lost its list, still shows those by name;
// any other file shows by its numbered name. The error is one line for the user.
std::expected<MapListing, std::string> ListMapFiles(const std::string& mapFile);

} // namespace verdanis
