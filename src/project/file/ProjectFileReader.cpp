/*
 * Decodes a project file from memory in one pass. The header comes first: BuildCount, the map time
 * as two 32-bit halves, MapFile and OutputFile. Then come the trigger strings and the script
 * literals, each a count followed by its entries. One offset moves through ReadInt32 and ReadText,
 * which check the bytes left before reading. Each step returns on the first error, so no field is
 * read from a broken position. Error text is built from Field only on failure and carries the
 * offset; bytes left after the last list are refused too.
 */
#include "project/file/ProjectFileReader.h"

#include <limits>
#include <utility>

namespace verdanis {
namespace {

// Line, Index and two text lengths: no entry can take fewer bytes than this.
constexpr std::size_t kSmallestEntry = 16;

std::string At(std::size_t offset)
{
    return " at offset " + std::to_string(offset);
}

} // namespace

std::string ProjectFileReader::Field::Describe() const
{
    // A header field has no list; an entry field reads like "Translation of script literal 3".
    if (List == nullptr) {
        return Name;
    }
    return std::string(Name) + " of " + List + " " + std::to_string(Entry);
}

std::expected<ProjectFileContents, std::string> ProjectFileReader::Read(std::string_view bytes)
{
    ProjectFileReader reader(bytes);
    ProjectFileContents contents;

    auto buildCount = reader.ReadInt32({"BuildCount"});
    if (!buildCount) {
        return std::unexpected(buildCount.error());
    }
    contents.BuildCount = *buildCount;

    auto timeLow = reader.ReadInt32({"map creation time (low part)"});
    if (!timeLow) {
        return std::unexpected(timeLow.error());
    }
    auto timeHigh = reader.ReadInt32({"map creation time (high part)"});
    if (!timeHigh) {
        return std::unexpected(timeHigh.error());
    }
    // Each half goes through uint32 first, so a negative low half does not sign-extend over the
    // high bits: low -1 and high 1 give 0x1FFFFFFFF.
    contents.MapCreationTime = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(*timeHigh)) << 32) |
                               static_cast<std::uint32_t>(*timeLow);

    auto mapFile = reader.ReadText({"MapFile"});
    if (!mapFile) {
        return std::unexpected(mapFile.error());
    }
    contents.MapFile = std::move(*mapFile);

    auto outputFile = reader.ReadText({"OutputFile"});
    if (!outputFile) {
        return std::unexpected(outputFile.error());
    }
    contents.OutputFile = std::move(*outputFile);

    if (auto read = reader.ReadEntries(contents.TriggerStrings, "trigger string"); !read) {
        return std::unexpected(read.error());
    }
    if (auto read = reader.ReadEntries(contents.ScriptLiterals, "script literal"); !read) {
        return std::unexpected(read.error());
    }
    // Both lists must end exactly at the end of the file.
    if (reader.BytesLeft() != 0) {
        return std::unexpected(std::to_string(reader.BytesLeft()) + " bytes after the last entry" +
                               At(reader.m_offset));
    }
    return contents;
}

std::expected<void, std::string> ProjectFileReader::ReadEntries(std::deque<TStrPair>& list,
                                                                const char* listName)
{
    std::size_t countOffset = m_offset;
    // Checked here so the error names the count; with four bytes known to be there, ReadInt32
    // below cannot fail and its result is used without a test.
    if (BytesLeft() < 4) {
        return std::unexpected("file ends inside the count of " + std::string(listName) + "s" + At(m_offset));
    }
    auto count = ReadInt32({"count"});
    if (*count < 0) {
        return std::unexpected("negative count of " + std::string(listName) + "s (" + std::to_string(*count) +
                               ")" + At(countOffset));
    }
    // Weighed before a single record is made, so an absurd count costs nothing.
    if (static_cast<std::size_t>(*count) > BytesLeft() / kSmallestEntry) {
        // Reached when each entry would get under 16 bytes: 10,000 bytes left allow at most 10,000
        // / 16 = 625 entries, so a count of 1,000 is refused.
        return std::unexpected(std::to_string(*count) + " " + listName + "s cannot fit in the " +
                               std::to_string(BytesLeft()) + " bytes left" + At(countOffset));
    }
    for (std::int32_t i = 0; i < *count; ++i) {
        // Kept so the sign error points at the start of the entry, not past its Line field.
        const std::size_t lineOffset = m_offset;
        auto line = ReadInt32({"Line", listName, i});
        if (!line) {
            return std::unexpected(line.error());
        }
        // The sign of Line is the translated mark, and the smallest value has no positive twin.
        if (*line == std::numeric_limits<std::int32_t>::min()) {
            return std::unexpected(Field{"Line", listName, i}.Describe() + " (" + std::to_string(*line) +
                                   ") has no opposite sign" + At(lineOffset));
        }
        auto index = ReadInt32({"Index", listName, i});
        if (!index) {
            return std::unexpected(index.error());
        }
        auto source = ReadText({"SourceText", listName, i});
        if (!source) {
            return std::unexpected(source.error());
        }
        auto translation = ReadText({"Translation", listName, i});
        if (!translation) {
            return std::unexpected(translation.error());
        }
        // Entries go in file order. On a later error, Read drops the whole contents, so a partly
        // filled list is never returned.
        list.push_back(TStrPair{*line, *index, std::move(*source), std::move(*translation)});
    }
    return {};
}

std::expected<std::int32_t, std::string> ProjectFileReader::ReadInt32(const Field& field)
{
    if (BytesLeft() < 4) {
        return std::unexpected("file ends inside " + field.Describe() + At(m_offset));
    }
    // Widened through unsigned char, so a byte of 0x80 or more does not sign-extend into the
    // higher bits.
    auto byte = [&](std::size_t i) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(m_bytes[m_offset + i]));
    };
    // Little-endian: 01 00 00 00 gives 1, and FF FF FF FF gives -1 after the cast.
    std::uint32_t value = byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24;
    m_offset += 4;
    return static_cast<std::int32_t>(value);
}

std::expected<std::string, std::string> ProjectFileReader::ReadText(const Field& field)
{
    // Kept so a bad length is reported where the length begins, not where its text would.
    std::size_t lengthOffset = m_offset;
    if (BytesLeft() < 4) {
        return std::unexpected("file ends inside the length of " + field.Describe() + At(m_offset));
    }
    // Four bytes are known to be there, so this read cannot fail and is used unchecked.
    auto length = ReadInt32(field);
    if (*length < 0) {
        return std::unexpected("negative length of " + field.Describe() + " (" + std::to_string(*length) +
                               ")" + At(lengthOffset));
    }
    // The sign was tested above, so the size_t cast is exact; a length equal to the bytes left is
    // accepted and ends the file exactly.
    if (static_cast<std::size_t>(*length) > BytesLeft()) {
        return std::unexpected("length of " + field.Describe() + " (" + std::to_string(*length) +
                               ") exceeds the " + std::to_string(BytesLeft()) + " bytes left" +
                               At(lengthOffset));
    }
    // Copied out of the view, so the contents do not depend on the input buffer after Read
    // returns.
    std::string text(m_bytes.substr(m_offset, static_cast<std::size_t>(*length)));
    m_offset += text.size();
    return text;
}

} // namespace verdanis
