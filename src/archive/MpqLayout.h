#pragma once

#include "archive/MpqFormat.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <expected>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The archive's header and tables as the library will take them, checked before it sees the file:
// damaged and "protected" maps come from anywhere, and some headers make the library divide by zero
// or allocate gigabytes.
namespace verdanis::mpq {

// Sectors of 512 << shift bytes. Warcraft III's editor writes shift 3 (4 KB) and the tools that
// pack maps stay near it; up to 12 (2 MB, more than the whole of most maps' files) is accepted.
// From 23 on the library's sector size wraps to zero and it divides by it; anything between makes
// it allocate a sector's worth for every file read, up to 2 GB, for no map that exists.
inline constexpr std::uint32_t kMaxSectorSizeShift = 12;

// The most entries a hash table may claim beyond the end of the file, a protector's trick the game
// reads through: twice the largest table the library itself makes.
inline constexpr std::uint32_t kMaxOverstatedHashTableSize = 1u << 20;

// The same for a block table: the library allocates a file table entry, 64 bytes, for every entry the
// header claims, read or not. Protectors claim millions; at most a gigabyte of that table is let through
// (address space the library never writes to), not the tens of gigabytes a high bit set would take.
inline constexpr std::uint32_t kMaxOverstatedBlockTableSize = 1u << 24;

// The library reads block numbers through this mask; protectors set the bits above it.
inline constexpr std::uint32_t kBlockIndexMask = 0x0FFFFFFF;

struct ArchiveTables
{
    std::uint64_t ArchiveOffset = 0;   // where the archive header is in the file
    std::uint32_t SectorSizeShift = 0; // the low byte of the header's field, all the library reads
    std::uint64_t HashTableOffset = 0; // from the start of the file
    std::uint32_t HashTableSize = 0;
    std::uint64_t BlockTableOffset = 0;
    std::uint32_t BlockTableSize = 0;   // entries as the header states them
    std::uint32_t BlockTableInFile = 0; // entries the file holds; the library reads these only
};

// Reads size bytes at offset of the file into buffer; false when it cannot.
using ReadAt = std::function<bool(std::uint64_t offset, void* buffer, std::size_t size)>;

// Reads from an open file; it must outlive the reader.
ReadAt ReadFromFile(std::FILE* file);

// Finds the header the library would take (the first "MPQ\x1A" on a 512-byte boundary in the first
// 128 MB, with a header size of at least 32) and checks it and its tables against the file: a
// sector size no map uses, a hash table starting past the end of the file or running past it with
// a count beyond any tool's (the library would allocate gigabytes), and a block table cut off where
// a hash entry needs its entry. A block table whose count only overstates it (a protector's trick
// the game reads through) is accepted. The error text says what is wrong, for details.
std::expected<ArchiveTables, std::string> CheckArchiveTables(std::uint64_t fileSize, const ReadAt& read);
std::expected<ArchiveTables, std::string> CheckArchiveTables(std::string_view file);

// The bytes of a file's sector offset table as the library reads it: a word for each sector and one for
// the end, and one more for the checksums when the file has them. Only for a file in sectors.
std::uint64_t SectorTableBytes(const BlockEntry& block, std::uint32_t sectorSize);

// How many bytes a compressed file in sectors really takes from its start, from its (decrypted)
// sector offset table: the end of its last sector, or of its checksums when it has them. Nothing
// (0) when the table is not one the library could read either. available bounds every offset.
std::uint64_t SectorTableExtent(std::span<const std::uint32_t> offsets, std::uint32_t fileSize,
                                std::uint32_t sectorSize, bool sectorCrc, std::uint64_t available);

// One stretch of a file stored in sectors: sectors kept as they are, or packed sectors, one after
// another.
struct SectorStretch
{
    bool AsIs = false;
    std::uint64_t Stored = 0; // where its bytes start, from the block's start
    std::uint32_t Offset = 0; // where it goes in the file
    std::uint32_t Length = 0; // the bytes it makes in the file

    bool operator==(const SectorStretch&) const = default;
};

// How the library makes a compressed file out of its sectors, from its (plain) sector offset table:
// a sector stored in exactly as many bytes as it makes is kept as it is (the library copies it), any
// other is unpacked. Nothing when the table is any but the plain kind the editor writes (one word per
// sector and one for the end, the first sector right after the table, each sector at most its size
// and all within storedSize), so that anything unusual is left to the library whole.
std::optional<std::vector<SectorStretch>> SectorStretches(std::span<const std::uint32_t> offsets,
                                                          std::uint32_t fileSize, std::uint32_t sectorSize,
                                                          std::uint32_t storedSize);

// Checks one file's stored bytes before the library reads it, for what the library mishandles rather
// than refuses: a sector offset table whose first offset is no whole number of words (it reads past
// its buffer) or lies past the file's stored size (it allocates what the offset says), and a sector
// packed as sound (Huffman, ADPCM: no map's text is; the library's Huffman decoder crashes on a damaged
// stream) or marked LZMA (unknown to this archive version; the library aborts). archiveOffset: where
// the archive header is in the file; block as the block table has it; key: the file's key when
// encrypted and its name is known. Without it the key is found from the sector table as the library
// finds it; a file whose key cannot be found, or whose bytes cannot be read, is left to the library,
// which refuses it. The error says what is wrong.
std::expected<void, std::string> CheckStoredFile(const ReadAt& read, std::uint64_t archiveOffset,
                                                 const BlockEntry& block, std::uint32_t sectorSize,
                                                 std::optional<std::uint32_t> key);

} // namespace verdanis::mpq
