/*
 * Builds a 0x500-word table once and uses it for three things: hashing names, deriving file keys,
 * and encrypting or decrypting stored blocks word by word. HashString and FileKey read rows 0 to
 * 3, picked by hash type. EncryptBlock and DecryptBlock read row 4. FindSectorTableKey recovers a
 * key by running DecryptBlock over 256 candidates.
 */
#include "archive/MpqFormat.h"

#include <array>
#include <cstdio>
#include <cstring>

namespace verdanis::mpq {
namespace {

std::array<std::uint32_t, 0x500> MakeCryptTable()
{
    std::array<std::uint32_t, 0x500> table{};
    std::uint32_t seed = 0x00100001;
    for (std::uint32_t index1 = 0; index1 < 0x100; ++index1) {
        std::uint32_t index2 = index1;
        // Each index1 yields five entries, one per 256-word row, so row r occupies indices r*0x100
        // to r*0x100+0xFF.
        for (int i = 0; i < 5; ++i, index2 += 0x100) {
            seed = (seed * 125 + 3) % 0x2AAAAB;
            const std::uint32_t high = (seed & 0xFFFF) << 0x10;
            seed = (seed * 125 + 3) % 0x2AAAAB;
            const std::uint32_t low = seed & 0xFFFF;
            table[index2] = high | low;
        }
    }
    return table;
}

const std::array<std::uint32_t, 0x500>& CryptTable()
{
    // A function-local static, so the table is built on the first call only and then shared by
    // every caller.
    static const auto table = MakeCryptTable();
    return table;
}

char NormalizedChar(char c)
{
    // Separators and letter case are folded before hashing, so "a/b" and "A\B" hash the same.
    if (c == '/') {
        return '\\';
    }
    if (c >= 'a' && c <= 'z') {
        return static_cast<char>(c - 'a' + 'A');
    }
    return c;
}

} // namespace

std::uint32_t HashString(std::string_view name, std::uint32_t hashType)
{
    const auto& table = CryptTable();
    std::uint32_t seed1 = 0x7FED7FED;
    std::uint32_t seed2 = 0xEEEEEEEE;
    for (char c : name) {
        const auto ch = static_cast<std::uint8_t>(NormalizedChar(c));
        // hashType picks the row; kHashFileKey (3) reads table[0x300 + ch].
        seed1 = table[(hashType << 8) + ch] ^ (seed1 + seed2);
        seed2 = ch + seed1 + seed2 + (seed2 << 5) + 3;
    }
    return seed1;
}

std::uint32_t FileKey(std::string_view archivedName, std::uint32_t position, std::uint32_t fileSize,
                      std::uint32_t flags)
{
    // Only the text after the last slash or backslash keys the file: "Units\x.txt" keys as
    // "x.txt".
    const auto slash = archivedName.find_last_of("\\/");
    const auto plain = slash == std::string_view::npos ? archivedName : archivedName.substr(slash + 1);
    std::uint32_t key = HashString(plain, kHashFileKey);
    if (flags & kFileFixKey) {
        key = (key + position) ^ fileSize;
    }
    return key;
}

void EncryptBlock(void* data, std::size_t size, std::uint32_t key)
{
    const auto& table = CryptTable();
    auto* bytes = static_cast<unsigned char*>(data);
    std::uint32_t seed = 0xEEEEEEEE;
    for (std::size_t i = 0; i + 4 <= size; i += 4) {
        std::uint32_t word;
        std::memcpy(&word, bytes + i, 4);
        seed += table[0x400 + (key & 0xFF)];
        const std::uint32_t plain = word;
        word = plain ^ (key + seed);
        key = ((~key << 0x15) + 0x11111111) | (key >> 0x0B);
        // The seed absorbs the plain word here and the decrypted word in DecryptBlock, so both
        // seeds advance alike and the same key undoes the encryption.
        seed = plain + seed + (seed << 5) + 3;
        std::memcpy(bytes + i, &word, 4);
    }
}

void DecryptBlock(void* data, std::size_t size, std::uint32_t key)
{
    const auto& table = CryptTable();
    auto* bytes = static_cast<unsigned char*>(data);
    std::uint32_t seed = 0xEEEEEEEE;
    for (std::size_t i = 0; i + 4 <= size; i += 4) {
        std::uint32_t word;
        std::memcpy(&word, bytes + i, 4);
        seed += table[0x400 + (key & 0xFF)];
        word ^= key + seed;
        key = ((~key << 0x15) + 0x11111111) | (key >> 0x0B);
        seed = word + seed + (seed << 5) + 3;
        std::memcpy(bytes + i, &word, 4);
    }
}

std::optional<std::uint32_t> FindSectorTableKey(std::uint32_t word0, std::uint32_t word1,
                                                std::uint32_t tableSize, std::uint32_t sectorSize)
{
    // Decrypting the first word adds key + (0xEEEEEEEE + table[0x400 + (key & 0xFF)]): one candidate
    // key for each of the 256 values the table may have added.
    const std::uint32_t sum = (word0 ^ tableSize) - 0xEEEEEEEE;
    for (std::uint32_t low = 0; low < 0x100; ++low) {
        const std::uint32_t key = sum - CryptTable()[0x400 + low];
        std::uint32_t words[2] = {word0, word1};
        DecryptBlock(words, sizeof(words), key);
        // The first candidate whose first word decrypts to tableSize, with the second at most a
        // sector beyond it, is returned.
        if (words[0] == tableSize && words[1] <= tableSize + sectorSize) {
            return key;
        }
    }
    return std::nullopt;
}

std::string NumberedName(std::uint32_t index)
{
    char name[32];
    // %08u pads to eight digits, so index 42 gives "File00000042.xxx".
    std::snprintf(name, sizeof(name), "File%08u.xxx", index);
    return name;
}

} // namespace verdanis::mpq
