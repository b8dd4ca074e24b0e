/*
 * Helpers shared by the archive tests. They read one archived file through the archive's own open,
 * size, read and close calls, by name or by number. They build a fixed set of test files covering
 * packing methods, encryption, key fixing, sector checksums, unlisted names and two locales. They
 * also list the real maps found under the fixture folder.
 */
#include "ArchiveTestUtil.h"

#include "TestSupport.h"

#include <algorithm>

namespace verdanis::test {

namespace {

// The file must already be open. It is closed whether or not the read succeeds, so the archive can
// open the next one. The result is nullopt unless the full reported size was read.
std::optional<std::string> ReadOpened(TMpqArchive& archive)
{
    const auto size = archive.GetFileInfo(TMpqArchive::kFileInfoSize);
    // The buffer takes the reported size, so an empty file yields an empty string after a
    // zero-length Read.
    std::string bytes(size, '\0');
    std::uint32_t read = 0;
    const bool ok = archive.Read(bytes.data(), static_cast<std::int32_t>(size), read);
    archive.CloseFile();
    if (!ok || read != size) {
        return std::nullopt;
    }
    return bytes;
}

// Repeats the seed, a space, the current length and CRLF until size is reached, then cuts.
// Text("info", 700) starts "info 0\r\n", "info 8\r\n", "info 16\r\n", so every line differs but
// the result is the same on every run.
std::string Text(std::string_view seed, std::size_t size)
{
    std::string text;
    while (text.size() < size) {
        text += std::string(seed) + " " + std::to_string(text.size()) + "\r\n";
    }
    text.resize(size);
    return text;
}

} // namespace

std::optional<std::string> ReadThrough(TMpqArchive& archive, std::string_view name)
{
    // A name that does not open gives nullopt without reading anything.
    if (!archive.OpenFile(name)) {
        return std::nullopt;
    }
    return ReadOpened(archive);
}

std::optional<std::string> ReadNumber(TMpqArchive& archive, std::int32_t number)
{
    if (!archive.OpenFileByIndex(number)) {
        return std::nullopt;
    }
    return ReadOpened(archive);
}

std::vector<TestFile> VarietyFiles()
{
    std::vector<TestFile> files;
    // Each optional setter lambda is applied to the file in order (a fold over the comma operator)
    // before the file is stored.
    auto add = [&](std::string name, std::string bytes, auto&&... set) {
        TestFile file{std::move(name), std::move(bytes)};
        (set(file), ...);
        files.push_back(std::move(file));
    };
    add("war3map.wts", Text("STRING 1 {hello}", 9000));
    add("war3map.j", Text("call DisplayText(\"hi\")", 20000), [](auto& f) { f.Pack = Packing::Pkware; });
    add("war3map.w3i", Text("info", 700), [](auto& f) { f.Pack = Packing::Bzip2; });
    add("war3map.doo", Text("doodads", 5000), [](auto& f) { f.Pack = Packing::Implode; });
    add("war3map.shd", "STORED-MARKER-" + Text("shadow", 3000), [](auto& f) { f.Pack = Packing::Stored; });
    add("war3map.wtg", Text("triggers", 12000), [](auto& f) { f.SectorCrc = true; });
    // An empty file with no settings, so a zero-length read is covered.
    add("war3map.w3c", "", [](auto&) {});
    add("war3map.wct", Text("custom text", 10000), [](auto& f) { f.Encrypted = true; });
    add("war3map.imp", Text("imports", 300), [](auto& f) {
        f.Encrypted = true;
        f.Pack = Packing::Stored;
    });
    add("war3mapUnits.doo", Text("units", 9000), [](auto& f) { f.FixKey = true; });
    add("war3map.w3r", Text("regions", 100), [](auto& f) {
        f.FixKey = true;
        f.Pack = Packing::Stored;
    });
    // These two names are left out of (listfile), so they can only be found by hash; the second is
    // also position-keyed.
    add("hidden\\secret.txt", Text("unlisted secret", 6000), [](auto& f) { f.Listed = false; });
    add("hidden\\keyed.txt", Text("unlisted keyed", 9000), [](auto& f) {
        f.Listed = false;
        f.FixKey = true;
    });
    // The same name appears twice, neutral and under a second locale, so a read must pick by
    // locale.
    add("war3map.w3s", Text("sounds neutral", 400));
    add("war3map.w3s", Text("sounds german", 500), [](auto& f) { f.Locale = 0x407; });
    add("war3mapMisc.txt", Text("misc german only", 800), [](auto& f) { f.Locale = 0x407; });
    return files;
}

std::vector<std::filesystem::path> RealMaps()
{
    std::vector<std::filesystem::path> maps;
    std::error_code error;
    // The error_code overload keeps a missing fixture folder from throwing; it just gives an empty
    // list.
    if (!std::filesystem::is_directory(Fixture("maps"), error)) {
        return maps;
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Fixture("maps"))) {
        const auto extension = entry.path().extension();
        if (entry.is_regular_file() && (extension == ".w3x" || extension == ".w3m")) {
            maps.push_back(entry.path());
        }
    }
    // Sorting gives the parameterised suites the same order and names on every run.
    std::sort(maps.begin(), maps.end());
    return maps;
}

} // namespace verdanis::test
