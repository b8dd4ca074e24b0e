#include "archive/MpqLayout.h"

#include "archive/MpqFormat.h"
#include "platform/FileSystem.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

namespace verdanis::mpq {
namespace {

constexpr std::uint32_t kArchiveId = 0x1A51504D; // "MPQ\x1A"
constexpr std::uint64_t kHeaderSearchEnd = 0x08000000;
constexpr std::uint64_t kEntrySize = 16;

std::uint32_t Word(const unsigned char* bytes)
{
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

std::string Hex(std::uint64_t value)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    do {
        text.insert(text.begin(), kDigits[value % 16]);
        value /= 16;
    } while (value != 0);
    return "0x" + text;
}

} // namespace

ReadAt ReadFromFile(std::FILE* file)
{
    return [file](std::uint64_t offset, void* buffer, std::size_t size) {
        return SeekFile(file, offset) == 0 && std::fread(buffer, 1, size, file) == size;
    };
}

std::expected<ArchiveTables, std::string> CheckArchiveTables(std::uint64_t fileSize, const ReadAt& read)
{
    // The header, where the library looks for it. Bytes past the end of the file read as zeros.
    unsigned char header[32];
    std::optional<std::uint64_t> found;
    const std::uint64_t searchEnd = std::min(fileSize, kHeaderSearchEnd);
    for (std::uint64_t offset = 0; fileSize >= sizeof(header) && offset < searchEnd; offset += 0x200) {
        std::memset(header, 0, sizeof(header));
        const auto available =
            static_cast<std::size_t>(std::min<std::uint64_t>(sizeof(header), fileSize - offset));
        if (!read(offset, header, available)) {
            return std::unexpected("the file cannot be read");
        }
        if (Word(header) == kArchiveId && Word(header + 4) >= sizeof(header)) {
            found = offset;
            break;
        }
    }
    if (!found) {
        return std::unexpected("the file holds no archive header");
    }
    ArchiveTables tables;
    tables.ArchiveOffset = *found;
    // The library reads the low byte of the shift only, and every offset of an archive of this
    // version as a 32-bit sum with the header's place, wrapping as it does.
    tables.SectorSizeShift = (static_cast<std::uint32_t>(header[14]) | header[15] << 8) & 0xFF;
    const auto base = static_cast<std::uint32_t>(tables.ArchiveOffset);
    tables.HashTableOffset = static_cast<std::uint32_t>(base + Word(header + 16));
    tables.BlockTableOffset = static_cast<std::uint32_t>(base + Word(header + 20));
    tables.HashTableSize = Word(header + 24);
    tables.BlockTableSize = Word(header + 28);

    if (tables.SectorSizeShift > kMaxSectorSizeShift) {
        return std::unexpected("the header's sector size shift " + std::to_string(tables.SectorSizeShift) +
                               " is larger than any map uses (at most " +
                               std::to_string(kMaxSectorSizeShift) + ")");
    }
    // A hash table may run past the end of the file (the library and the game read what is there),
    // but only as far as tools ever make one: the library allocates the whole claimed table and a
    // file table as long, gigabytes for a count with one high bit set.
    if (tables.HashTableSize != 0 &&
        (tables.HashTableOffset > fileSize ||
         (tables.HashTableSize > (fileSize - tables.HashTableOffset) / kEntrySize &&
          tables.HashTableSize > kMaxOverstatedHashTableSize))) {
        return std::unexpected("the hash table (" + std::to_string(tables.HashTableSize) + " entries at " +
                               Hex(tables.HashTableOffset) + ") runs past the end of the file");
    }
    if (tables.BlockTableSize == 0) {
        return tables;
    }
    if (tables.BlockTableOffset > fileSize) {
        return std::unexpected("the block table starts past the end of the file");
    }
    tables.BlockTableInFile = static_cast<std::uint32_t>(
        std::min<std::uint64_t>(tables.BlockTableSize, (fileSize - tables.BlockTableOffset) / kEntrySize));
    if (tables.BlockTableInFile == tables.BlockTableSize) {
        return tables;
    }
    if (tables.BlockTableSize > kMaxOverstatedBlockTableSize) {
        return std::unexpected("the block table (" + std::to_string(tables.BlockTableSize) + " entries at " +
                               Hex(tables.BlockTableOffset) + ") runs past the end of the file");
    }
    if (tables.HashTableSize == 0) {
        return tables;
    }
    // The count overstates the table. That is harmless while every file the hash table names has
    // its entry in the file; a table cut off by the end of the file loses files and is refused.
    // Only the part of the hash table in the file; the library reads the rest as empty.
    const auto hashInFile = static_cast<std::size_t>(
        std::min<std::uint64_t>(tables.HashTableSize, (fileSize - tables.HashTableOffset) / kEntrySize));
    std::vector<HashEntry> hash(hashInFile);
    if (!hash.empty() && !read(tables.HashTableOffset, hash.data(), hash.size() * sizeof(HashEntry))) {
        return std::unexpected("the hash table cannot be read");
    }
    DecryptBlock(hash.data(), hash.size() * sizeof(HashEntry), HashString("(hash table)", kHashFileKey));
    for (const auto& entry : hash) {
        if (entry.Block == kHashEntryEmpty || entry.Block == kHashEntryDeleted) {
            continue;
        }
        const std::uint32_t block = entry.Block & kBlockIndexMask;
        if (block >= tables.BlockTableInFile && block < tables.BlockTableSize) {
            return std::unexpected("the block table is cut off by the end of the file: entry " +
                                   std::to_string(block) + " of " + std::to_string(tables.BlockTableSize) +
                                   " is missing");
        }
    }
    return tables;
}

std::expected<ArchiveTables, std::string> CheckArchiveTables(std::string_view file)
{
    return CheckArchiveTables(file.size(), [file](std::uint64_t offset, void* buffer, std::size_t size) {
        if (offset > file.size() || size > file.size() - offset) {
            return false;
        }
        std::memcpy(buffer, file.data() + offset, size);
        return true;
    });
}

namespace {

// What a compressed sector's first byte may say for the library to unpack it without harm.
bool HarmlessPacking(std::uint8_t mask)
{
    constexpr std::uint8_t kHuffman = 0x01;
    constexpr std::uint8_t kAdpcmMono = 0x40;
    constexpr std::uint8_t kAdpcmStereo = 0x80;
    constexpr std::uint8_t kLzma = 0x12;
    return (mask & (kHuffman | kAdpcmMono | kAdpcmStereo)) == 0 && mask != kLzma;
}

std::expected<void, std::string> CheckPacking(const ReadAt& read, std::uint64_t at, std::uint32_t size,
                                              std::optional<std::uint32_t> key)
{
    std::uint8_t head[4] = {};
    const std::uint32_t length = std::min<std::uint32_t>(size, 4);
    if (length == 0 || !read(at, head, length)) {
        return {}; // the library fails to read it as well
    }
    if (key) {
        DecryptBlock(head, length, *key);
    }
    if (!HarmlessPacking(head[0])) {
        char text[64];
        std::snprintf(text, sizeof(text), "a file's sector is packed as 0x%02X, which no map's text is",
                      head[0]);
        return std::unexpected(std::string(text));
    }
    return {};
}

} // namespace

std::expected<void, std::string> CheckStoredFile(const ReadAt& read, std::uint64_t archiveOffset,
                                                 const BlockEntry& block, std::uint32_t sectorSize,
                                                 std::optional<std::uint32_t> key)
{
    const bool encrypted = (block.Flags & kFileEncrypted) != 0;
    const bool packed = (block.Flags & kFileCompress) != 0;
    if (block.FileSize == 0 || sectorSize == 0 || (block.Flags & (kFileCompress | kFileImplode)) == 0) {
        return {}; // stored as it is: nothing is unpacked
    }
    const std::uint64_t start = archiveOffset + block.Position;
    if (block.Flags & kFileSingleUnit) {
        if (!packed || block.CompressedSize >= block.FileSize || (encrypted && !key)) {
            return {};
        }
        return CheckPacking(read, start, block.CompressedSize, key);
    }

    const std::uint32_t sectors = (block.FileSize - 1) / sectorSize + 1;
    auto tableSize = static_cast<std::uint32_t>(SectorTableBytes(block, sectorSize));
    std::vector<std::uint32_t> table(tableSize / 4);
    if (!read(start, table.data(), tableSize)) {
        return {};
    }
    if (encrypted && !key) {
        const auto tableKey = FindSectorTableKey(table[0], table[1], tableSize, sectorSize);
        if (!tableKey) {
            return {};
        }
        key = *tableKey + 1;
    }
    if (encrypted) {
        DecryptBlock(table.data(), tableSize, *key - 1);
    }
    // Protectors put words after the table and say so in its first offset; the library reads that
    // many words again.
    if (table[0] > tableSize) {
        if (table[0] % 4 != 0) {
            return std::unexpected("a file's sector table ends within a word");
        }
        if (table[0] > block.CompressedSize) {
            return std::unexpected("a file's sector table runs past the file");
        }
    }
    for (std::uint32_t i = 0; i < sectors; ++i) {
        if (table[i + 1] <= table[i]) {
            return {}; // the library refuses the table itself
        }
    }
    if (!packed) {
        return {};
    }
    for (std::uint32_t i = 0; i < sectors; ++i) {
        const std::uint32_t stored = table[i + 1] - table[i];
        const std::uint32_t plain = std::min(sectorSize, block.FileSize - i * sectorSize);
        if (stored < plain) {
            const auto sectorKey = encrypted ? std::optional(*key + i) : std::nullopt;
            if (auto checked = CheckPacking(read, start + table[i], stored, sectorKey); !checked) {
                return checked;
            }
        }
    }
    return {};
}

std::uint64_t SectorTableBytes(const BlockEntry& block, std::uint32_t sectorSize)
{
    const std::uint64_t sectors = (static_cast<std::uint64_t>(block.FileSize) - 1) / sectorSize + 1;
    return (sectors + 1 + ((block.Flags & kFileSectorCrc) ? 1 : 0)) * 4;
}

std::uint64_t SectorTableExtent(std::span<const std::uint32_t> offsets, std::uint32_t fileSize,
                                std::uint32_t sectorSize, bool sectorCrc, std::uint64_t available)
{
    if (fileSize == 0 || sectorSize == 0) {
        return 0;
    }
    const std::uint64_t sectors = (static_cast<std::uint64_t>(fileSize) - 1) / sectorSize + 1;
    if (offsets.size() < sectors + 1) {
        return 0;
    }
    // Each sector starts where the one before ended and holds at most a sector's bytes.
    for (std::uint64_t i = 0; i < sectors; ++i) {
        if (offsets[i + 1] < offsets[i] || offsets[i + 1] - offsets[i] > sectorSize ||
            offsets[i + 1] > available) {
            return 0;
        }
    }
    if (offsets[0] < (sectors + 1) * 4) {
        return 0; // the first sector would overlap the table itself
    }
    std::uint64_t end = offsets[sectors];
    // The checksums follow the last sector, one word per sector, packed or not.
    if (sectorCrc && offsets.size() > sectors + 1 && offsets[sectors + 1] >= end &&
        offsets[sectors + 1] - end <= sectors * 4 && offsets[sectors + 1] <= available) {
        end = offsets[sectors + 1];
    }
    return end;
}

std::optional<std::vector<SectorStretch>> SectorStretches(std::span<const std::uint32_t> offsets,
                                                          std::uint32_t fileSize, std::uint32_t sectorSize,
                                                          std::uint32_t storedSize)
{
    if (fileSize == 0 || sectorSize == 0) {
        return std::nullopt;
    }
    const std::uint64_t sectors = (static_cast<std::uint64_t>(fileSize) - 1) / sectorSize + 1;
    if (offsets.size() != sectors + 1 || offsets[0] != (sectors + 1) * 4 || offsets[sectors] > storedSize) {
        return std::nullopt;
    }
    std::vector<SectorStretch> stretches;
    for (std::uint64_t i = 0; i < sectors; ++i) {
        const auto offset = static_cast<std::uint32_t>(i * sectorSize);
        const std::uint32_t length = std::min(sectorSize, fileSize - offset);
        if (offsets[i + 1] < offsets[i] || offsets[i + 1] - offsets[i] > length) {
            return std::nullopt;
        }
        const bool asIs = offsets[i + 1] - offsets[i] == length;
        if (!stretches.empty() && stretches.back().AsIs == asIs) {
            stretches.back().Length += length;
        } else {
            stretches.push_back({asIs, offsets[i], offset, length});
        }
    }
    return stretches;
}

} // namespace verdanis::mpq
