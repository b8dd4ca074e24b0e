#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

// Test archives made and read back with StormLib alone, so that the archive code under test is
// checked against the library the maps' own tools use.
namespace verdanis::test {

enum class Packing
{
    Stored, // no compression
    Zlib,
    Pkware, // PKWARE DCL through the multi-compression byte
    Bzip2,
    Implode // the old single-method PKWARE flag
};

struct TestFile
{
    std::string Name; // archived name, "\" between folders
    std::string Bytes;
    Packing Pack = Packing::Zlib;
    bool Encrypted = false;
    bool FixKey = false;    // key moved by the file's position (implies Encrypted)
    bool SectorCrc = false; // a checksum per sector after the data
    std::uint16_t Locale = 0;
    bool Listed = true; // named in (listfile)
};

struct TestArchiveOptions
{
    bool HeaderBlock = false; // a 512-byte map header block before the archive
    bool Listfile = true;
    bool Attributes = true; // (attributes) with CRC32 and MD5 of every file
    std::uint32_t HashTableSize = 64;
    std::uint32_t SectorSize = 4096;
};

// Builds the archive at target; throws std::runtime_error when StormLib refuses.
void MakeTestArchive(const std::filesystem::path& target, const std::vector<TestFile>& files,
                     const TestArchiveOptions& options = {});

// Every file below folder, named as a map names it ("scripts\war3map.j"); zlib-packed and listed.
std::vector<TestFile> FilesOfFolder(const std::filesystem::path& folder);

// One file's contents through StormLib, opened under that locale; nothing when it cannot be read.
std::optional<std::string> ReadArchivedFile(const std::filesystem::path& archive, std::string_view name,
                                            std::uint16_t locale = 0);

// Every file the archive's hash table reaches, keyed by its name hashes and locale (so that files
// whose names are unknown compare across rewrites), with its name when StormLib knows it.
struct ArchivedFile
{
    std::string Name;
    std::string Bytes;
};
using ArchiveKey = std::tuple<std::uint32_t, std::uint32_t, std::uint16_t>;
std::map<ArchiveKey, ArchivedFile> ReadAllFiles(const std::filesystem::path& archive);
ArchiveKey KeyOf(std::string_view name, std::uint16_t locale = 0);

// The contents of every file StormLib reads by its number, sorted.
std::vector<std::string> ReadAllNumbered(const std::filesystem::path& archive);

// Names of files whose StormLib verification (sector CRC, CRC32, MD5) finds an error, or that do
// not open or read; empty when all is well.
std::vector<std::string> VerifyArchive(const std::filesystem::path& archive);

struct ArchiveLayout
{
    std::uint64_t ArchiveOffset = 0;
    std::uint32_t HashTableSize = 0;
    std::uint32_t BlockTableSize = 0;
    std::uint32_t SectorSize = 0;
    std::vector<std::string> Listfile; // the lines of (listfile), if there is one
    bool HasListfile = false;
};
ArchiveLayout ReadLayout(const std::filesystem::path& archive);

} // namespace verdanis::test
