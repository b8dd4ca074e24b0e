#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The on-disk pieces of an MPQ archive that the writer builds itself: tables, header, file keys.
namespace verdanis::mpq {

inline constexpr std::uint32_t kHashTableOffset = 0;
inline constexpr std::uint32_t kHashNameA = 1;
inline constexpr std::uint32_t kHashNameB = 2;
inline constexpr std::uint32_t kHashFileKey = 3;

inline constexpr std::uint32_t kFileImplode = 0x00000100;
inline constexpr std::uint32_t kFileCompress = 0x00000200;
inline constexpr std::uint32_t kFileEncrypted = 0x00010000;
inline constexpr std::uint32_t kFileFixKey = 0x00020000;
inline constexpr std::uint32_t kFileSingleUnit = 0x01000000;
inline constexpr std::uint32_t kFileSectorCrc = 0x04000000;
inline constexpr std::uint32_t kFileExists = 0x80000000;

inline constexpr std::uint32_t kHashEntryEmpty = 0xFFFFFFFF;
inline constexpr std::uint32_t kHashEntryDeleted = 0xFFFFFFFE;

struct HashEntry
{
    std::uint32_t Name1 = 0xFFFFFFFF;
    std::uint32_t Name2 = 0xFFFFFFFF;
    std::uint16_t Locale = 0xFFFF;
    std::uint8_t Platform = 0xFF;
    std::uint8_t Flags = 0xFF;
    std::uint32_t Block = kHashEntryEmpty;
};
static_assert(sizeof(HashEntry) == 16);

struct BlockEntry
{
    std::uint32_t Position = 0; // from the start of the archive header
    std::uint32_t CompressedSize = 0;
    std::uint32_t FileSize = 0;
    std::uint32_t Flags = 0;
};
static_assert(sizeof(BlockEntry) == 16);

struct Header
{
    std::uint32_t Id = 0x1A51504D; // "MPQ\x1A"
    std::uint32_t HeaderSize = 32;
    std::uint32_t ArchiveSize = 0;
    std::uint16_t FormatVersion = 0;
    std::uint16_t SectorSizeShift = 3;
    std::uint32_t HashTablePos = 0;
    std::uint32_t BlockTablePos = 0;
    std::uint32_t HashTableSize = 0;
    std::uint32_t BlockTableSize = 0;
};
static_assert(sizeof(Header) == 32);

// The name the library opens file number index by, when nobody knows its own: "File%08u.xxx".
std::string NumberedName(std::uint32_t index);

std::uint32_t HashString(std::string_view name, std::uint32_t hashType);

// The key of a file's data: from the plain name (no folder), moved by its position and size when the
// file is position-keyed.
std::uint32_t FileKey(std::string_view archivedName, std::uint32_t position, std::uint32_t fileSize,
                      std::uint32_t flags);

// The key a sector offset table of tableSize bytes was encrypted with, found from its first two
// stored words as the library finds it when nobody knows the file's name: the first decrypts to
// tableSize, the second to no more than a sector past it. The file's key is one more. Nothing when
// no key fits.
std::optional<std::uint32_t> FindSectorTableKey(std::uint32_t word0, std::uint32_t word1,
                                                std::uint32_t tableSize, std::uint32_t sectorSize);

// Both work on whole 32-bit little-endian words; trailing bytes are left as they are.
void EncryptBlock(void* data, std::size_t size, std::uint32_t key);
void DecryptBlock(void* data, std::size_t size, std::uint32_t key);

} // namespace verdanis::mpq
