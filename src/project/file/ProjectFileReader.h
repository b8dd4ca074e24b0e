#pragma once

#include "project/model/KtrProject.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <expected>
#include <string>
#include <string_view>

namespace verdanis {

// No project is larger: with the map's two text files within kMaxMapTextBytes each, even a project
// of millions of one-letter texts, every one translated at length, stays far below it. A larger file
// is damaged (a sparse file, a disk image) and is refused before it is read.
inline constexpr std::uint64_t kMaxProjectFileBytes = 4ull * 1024 * 1024 * 1024;

// Everything a project file holds, checked for shape but not yet for a matching map.
struct ProjectFileContents
{
    std::int32_t BuildCount = 0;
    std::uint64_t MapCreationTime = 0; // 100 ns intervals since 1601-01-01 UTC
    std::string MapFile;
    std::string OutputFile;
    std::deque<TStrPair> TriggerStrings;
    std::deque<TStrPair> ScriptLiterals;
};

// Reads the flat little-endian project layout from memory and trusts none of it: every count and
// length is weighed against the bytes that are left before anything is allocated, so a damaged file
// never costs more memory than its own size, and bytes after the last entry are refused too. The
// error names the field and the offset where the file stopped making sense.
class ProjectFileReader
{
public:
    static std::expected<ProjectFileContents, std::string> Read(std::string_view bytes);

private:
    explicit ProjectFileReader(std::string_view bytes) : m_bytes(bytes) {}

    // Names a field for the error only when one is made: a clean read of a large project builds no
    // strings for it.
    struct Field
    {
        const char* Name;
        const char* List = nullptr; // the entry's list, for the fields of an entry
        std::int32_t Entry = 0;
        std::string Describe() const;
    };

    std::expected<void, std::string> ReadEntries(std::deque<TStrPair>& list, const char* listName);
    std::expected<std::int32_t, std::string> ReadInt32(const Field& field);
    std::expected<std::string, std::string> ReadText(const Field& field);
    std::size_t BytesLeft() const { return m_bytes.size() - m_offset; }

    std::string_view m_bytes;
    std::size_t m_offset = 0;
};

} // namespace verdanis
