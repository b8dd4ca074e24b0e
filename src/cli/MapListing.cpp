#include "MapListing.h"

#include "MpqClass.h"

#include "FileSystem.h"

#include <algorithm>
#include <array>
#include <optional>
#include <set>
#include <string_view>

namespace verdanis {

namespace {

constexpr std::array<std::string_view, 36> kKnownNames{
    "(listfile)",      "(attributes)",     "(signature)",        "war3map.j",   "scripts\\war3map.j",
    "war3map.lua",     "war3map.wts",      "war3map.w3i",        "war3map.w3e", "war3map.wpm",
    "war3map.doo",     "war3mapUnits.doo", "war3map.w3r",        "war3map.w3c", "war3map.w3s",
    "war3map.wtg",     "war3map.wct",      "war3map.imp",        "war3map.mmp", "war3map.shd",
    "war3mapMap.blp",  "war3mapMap.tga",   "war3mapPreview.tga", "war3map.w3u", "war3map.w3t",
    "war3map.w3b",     "war3map.w3d",      "war3map.w3a",        "war3map.w3h", "war3map.w3q",
    "war3mapMisc.txt", "war3mapSkin.txt",  "war3mapExtra.txt",   "war3map.w3o", "war3campaign.w3f",
    "war3mapPath.tga"};

std::optional<std::string> ReadOpenFile(TMpqArchive& archive)
{
    const std::uint32_t size = archive.GetFileInfo(TMpqArchive::kFileInfoSize);
    std::string bytes(size, '\0');
    std::uint32_t read = 0;
    if (size > 0 && (!archive.Read(bytes.data(), static_cast<std::int32_t>(size), read) || read != size)) {
        archive.CloseFile();
        return std::nullopt;
    }
    archive.CloseFile();
    return bytes;
}

std::string ArchiveMessage(const std::string& mapFile, const ArchiveError& error)
{
    switch (error.Code) {
    case ArchiveErrorCode::NotAnArchive:
        return mapFile + " is not a map archive that can be read";
    case ArchiveErrorCode::OpenFailed:
        return "cannot open the map " + mapFile + (error.System ? ": " + SystemMessage(error.System) : "");
    default:
        return "cannot read the map " + mapFile + (error.Detail.empty() ? "" : " (" + error.Detail + ")");
    }
}

} // namespace

std::expected<MapListing, std::string> ListMapFiles(const std::string& mapFile)
{
    TMpqArchive archive;
    archive.SetFolder("");
    if (!archive.OpenArchive(mapFile, true)) {
        return std::unexpected(ArchiveMessage(mapFile, archive.LastError()));
    }

    MapListing listing;
    std::set<std::string> names(kKnownNames.begin(), kKnownNames.end());
    if (archive.OpenFile("(listfile)")) {
        listing.HasFileList = true;
        if (auto list = ReadOpenFile(archive)) {
            std::string_view rest = *list;
            while (!rest.empty()) {
                const auto end = rest.find_first_of("\r\n;");
                const auto name = rest.substr(0, end);
                if (!name.empty()) {
                    names.emplace(name);
                }
                rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
            }
        }
    }

    for (const std::string& name : names) {
        if (!archive.OpenFile(name)) {
            continue;
        }
        const std::uint32_t size = archive.GetFileInfo(TMpqArchive::kFileInfoSize);
        archive.CloseFile();
        listing.Files.push_back({name, size});
    }
    archive.CloseArchive();
    return listing;
}

} // namespace verdanis
