/*
 * Lists a map archive's files for the list command. The archive is opened and asked for its files,
 * with the fixed names in kKnownNames and each game locale's trigger-strings name offered as
 * candidates. Each entry it returns is copied into a MapFileEntry, and a "(listfile)" among the
 * known names sets HasFileList. The entries are then sorted, and any archive failure becomes a
 * one-line message.
 */
#include "cli/MapListing.h"

#include "archive/MpqClass.h"
#include "archive/MpqLocale.h"
#include "project/build/LocaleBuild.h"

#include "platform/FileSystem.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <tuple>

namespace verdanis {

namespace {

// Names offered to the archive as candidates; the array's declared size must equal the number of
// names listed.
constexpr std::array<std::string_view, 36> kKnownNames{
    "(listfile)",      "(attributes)",     "(signature)",        "war3map.j",   "scripts\\war3map.j",
    "war3map.lua",     "war3map.wts",      "war3map.w3i",        "war3map.w3e", "war3map.wpm",
    "war3map.doo",     "war3mapUnits.doo", "war3map.w3r",        "war3map.w3c", "war3map.w3s",
    "war3map.wtg",     "war3map.wct",      "war3map.imp",        "war3map.mmp", "war3map.shd",
    "war3mapMap.blp",  "war3mapMap.tga",   "war3mapPreview.tga", "war3map.w3u", "war3map.w3t",
    "war3map.w3b",     "war3map.w3d",      "war3map.w3a",        "war3map.w3h", "war3map.w3q",
    "war3mapMisc.txt", "war3mapSkin.txt",  "war3mapExtra.txt",   "war3map.w3o", "war3campaign.w3f",
    "war3mapPath.tga"};

// Picks its wording by error code: a file that is not an archive, one that cannot be opened (with
// the system's reason when there is one), and any other read failure, each adding Detail only when
// it is not empty.
std::string ArchiveMessage(const std::string& mapFile, const ArchiveError& error)
{
    switch (error.Code) {
    case ArchiveErrorCode::NotAnArchive:
        return mapFile + " is not a map archive that can be read" +
               (error.Detail.empty() ? "" : " (" + error.Detail + ")");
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

    // Each language's trigger strings in Reforged's folders are as usual as the map's own.
    std::vector<std::string> localeNames;
    for (const GameLocale& locale : GameLocales()) {
        localeNames.push_back(LocaleTriggerStringsName(locale.Code));
    }
    // The views point into kKnownNames and localeNames, so localeNames must stay alive until
    // ListFiles has returned.
    std::vector<std::string_view> candidates(kKnownNames.begin(), kKnownNames.end());
    candidates.insert(candidates.end(), localeNames.begin(), localeNames.end());
    auto files = archive.ListFiles(candidates);
    if (!files) {
        return std::unexpected(ArchiveMessage(mapFile, files.error()));
    }
    MapListing listing;
    for (const TArchiveEntry& file : *files) {
        // The check needs NameKnown, so only a file found under that exact known name sets
        // HasFileList.
        listing.HasFileList = listing.HasFileList || (file.NameKnown && file.Name == "(listfile)");
        listing.Files.push_back({file.Name, file.NameKnown, file.Size, file.StoredSize, file.Locale});
    }
    // Swapping a and b in the first element puts known names before unknown ones; within each
    // group names ascend and then locales, so a file stored under several locales lists its copies
    // together.
    std::ranges::sort(listing.Files, [](const MapFileEntry& a, const MapFileEntry& b) {
        return std::tie(b.NameKnown, a.Name, a.Locale) < std::tie(a.NameKnown, b.Name, b.Locale);
    });
    archive.CloseArchive();
    return listing;
}

} // namespace verdanis
