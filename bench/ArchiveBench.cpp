// Replacing two small files in a map of about 100 MB and compacting it, against copying that map
// with cp. Both are timed in the same run, on the same disk, several times; the medians are shown.
#include "BenchTiming.h"
#include "archive/MpqClass.h"
#include "archive/MpqFormat.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using namespace bench;

double Seconds(Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

std::string Filler(std::mt19937& random, std::size_t size)
{
    std::string bytes(size, '\0');
    for (auto& byte : bytes) {
        byte = static_cast<char>(random());
    }
    return bytes;
}

void WriteBytes(const std::filesystem::path& file, const std::string& bytes)
{
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A map header block and an archive with no files yet: a header and an empty hash table.
void WriteEmptyMap(const std::filesystem::path& file)
{
    using namespace verdanis::mpq;
    std::string bytes(512, '\0');
    bytes.replace(0, 4, "HM3W");
    std::vector<HashEntry> table(256);
    Header header;
    header.HashTablePos = sizeof(Header);
    header.BlockTablePos = header.HashTablePos + static_cast<std::uint32_t>(table.size() * sizeof(HashEntry));
    header.HashTableSize = static_cast<std::uint32_t>(table.size());
    header.ArchiveSize = header.BlockTablePos;
    EncryptBlock(table.data(), table.size() * sizeof(HashEntry), HashString("(hash table)", kHashFileKey));
    bytes.append(reinterpret_cast<const char*>(&header), sizeof(header));
    bytes.append(reinterpret_cast<const char*>(table.data()), table.size() * sizeof(HashEntry));
    WriteBytes(file, bytes);
}

} // namespace

int main()
{
    namespace fs = std::filesystem;
    using namespace verdanis;
    const fs::path dir = fs::temp_directory_path() / "verdanis-archive-bench";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path map = dir / "big.w3x";
    const fs::path work = dir / "work.w3x";
    const fs::path copy = dir / "copy.w3x";

    // The map is built with the archive code itself: 100 files of incompressible filler stored as
    // they are, as the bulk of a real map's models and sounds would be, and the two text files.
    std::mt19937 random(12345);
    WriteEmptyMap(map);
    {
        TMpqArchive archive;
        if (!archive.OpenArchive(map.string(), false)) {
            std::fprintf(stderr, "cannot open the empty map: %s\n", archive.LastError().Detail.c_str());
            return 1;
        }
        WriteBytes(dir / "wts", std::string(20000, 's'));
        WriteBytes(dir / "j", std::string(60000, 'j'));
        archive.AddFile((dir / "wts").string(), "war3map.wts", 0x80000200);
        archive.AddFile((dir / "j").string(), "war3map.j", 0x80000200);
        for (int i = 0; i < 100; ++i) {
            WriteBytes(dir / "filler", Filler(random, 1 << 20));
            archive.AddFile((dir / "filler").string(), "war3mapImported\\filler" + std::to_string(i) + ".mdx",
                            0x80000000);
        }
        if (!archive.CloseArchive()) {
            std::fprintf(stderr, "cannot build the map: %s\n", archive.LastError().Detail.c_str());
            return 1;
        }
    }
    WriteBytes(dir / "wts", "STRING 1\r\n{\r\nTranslated\r\n}\r\n");
    WriteBytes(dir / "j", "function main takes nothing returns nothing\r\nendfunction\r\n");
    const auto size = fs::file_size(map);

    const std::string cp = "cp '" + map.string() + "' '" + copy.string() + "'";
    // The update syncs the new map to disk before it takes the old one's place; cp does not, so
    // the copy is also timed with a sync of the copied file for a like-for-like figure.
    const std::string cpSync = cp + " && sync '" + copy.string() + "'";
    std::vector<double> copies;
    std::vector<double> syncedCopies;
    std::vector<double> updates;
    std::vector<double> copyUpdates;
    for (int run = 0; run < 7; ++run) {
        fs::remove(copy);
        ::sync(); // each timing starts with nothing of the one before still being written out
        auto start = Clock::now();
        if (std::system(cp.c_str()) != 0) {
            std::fprintf(stderr, "cp failed\n");
            return 1;
        }
        copies.push_back(Seconds(Clock::now() - start));
        fs::remove(copy);
        ::sync();
        start = Clock::now();
        if (std::system(cpSync.c_str()) != 0) {
            std::fprintf(stderr, "cp failed\n");
            return 1;
        }
        syncedCopies.push_back(Seconds(Clock::now() - start));

        fs::copy_file(map, work, fs::copy_options::overwrite_existing);
        ::sync();
        start = Clock::now();
        TMpqArchive archive;
        bool ok = archive.OpenArchive(work.string(), false);
        ok = ok && archive.AddFile((dir / "wts").string(), "war3map.wts", 0x80000200) == 2;
        ok = ok && archive.AddFile((dir / "j").string(), "war3map.j", 0x80000200) == 2;
        ok = ok && archive.Compact();
        ok = archive.CloseArchive() && ok;
        updates.push_back(Seconds(Clock::now() - start));
        if (!ok) {
            std::fprintf(stderr, "update failed: %s\n", archive.LastError().Detail.c_str());
            return 1;
        }

        // The same update read from the map and written to another file: what a build does.
        fs::remove(copy);
        ::sync();
        start = Clock::now();
        TMpqArchive copied;
        ok = copied.OpenArchiveCopy(map.string(), copy.string());
        ok = ok && copied.AddFile((dir / "wts").string(), "war3map.wts", 0x80000200) == 2;
        ok = ok && copied.AddFile((dir / "j").string(), "war3map.j", 0x80000200) == 2;
        ok = ok && copied.Compact();
        ok = copied.CloseArchive() && ok;
        copyUpdates.push_back(Seconds(Clock::now() - start));
        if (!ok) {
            std::fprintf(stderr, "update of a copy failed: %s\n", copied.LastError().Detail.c_str());
            return 1;
        }
    }
    const double copyTime = Median(copies);
    const double updateTime = Median(updates);
    const double syncedCopyTime = Median(syncedCopies);
    std::printf("archive bench: %.1f MB map, median of 7\n", static_cast<double>(size) / 1e6);
    std::printf("  cp of the map:                        %7.3f s\n", copyTime);
    std::printf("  cp of the map, then sync of the copy: %7.3f s\n", syncedCopyTime);
    std::printf("  replace 2 small files + Compact:      %7.3f s\n", updateTime);
    std::printf("  ratio to cp (target <= 1.5):          %7.2f\n", updateTime / copyTime);
    std::printf("  ratio to cp + sync:                   %7.2f\n", updateTime / syncedCopyTime);
    const double copyUpdateTime = Median(copyUpdates);
    std::printf("  the same, written to a copy:          %7.3f s\n", copyUpdateTime);
    std::printf("  ratio to cp / to cp + sync:           %7.2f / %.2f\n", copyUpdateTime / copyTime,
                copyUpdateTime / syncedCopyTime);
    fs::remove_all(dir);
    return 0;
}
