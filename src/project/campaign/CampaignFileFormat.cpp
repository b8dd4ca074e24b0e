/*
 * Encodes and decodes the campaign project file. Its layout is: magic; version; build count;
 * creation time as low then high 32-bit halves; the campaign and output paths; then each member's
 * kind, name, title and string lists, the lists nested as a project file. The file ends with a
 * CRC-32 of everything before it. Integers are little-endian 32-bit, and every text is preceded by
 * its length. Write builds the whole image in memory. Read verifies the checksum, parses into a
 * scratch project through Reader, and only after the whole file is accepted adds its members to
 * the caller's project.
 */
#include "project/campaign/CampaignFileFormat.h"

#include "project/file/ProjectFileReader.h"
#include "project/file/ProjectFileWriter.h"

#include <array>
#include <limits>

namespace verdanis::campaign_file {
namespace {

// kind, name length, title length, lists length: no member takes fewer bytes.
constexpr std::size_t kSmallestMember = 16;

void PutUint32(std::string& out, std::uint32_t value)
{
    // The least significant byte comes first: 0x01020304 is written as 04 03 02 01.
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
    }
}

bool PutText(std::string& out, std::string_view text)
{
    // This limit matches Reader::Bytes, which refuses any length above INT32_MAX, so every text
    // Write accepts can be read back.
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        return false;
    }
    PutUint32(out, static_cast<std::uint32_t>(text.size()));
    out.append(text);
    return true;
}

class Reader
{
public:
    // Reader only views the bytes, which must outlive it. A failed read returns a message naming
    // the field and its offset.
    explicit Reader(std::string_view bytes) : m_bytes(bytes) {}

    std::size_t Offset() const { return m_offset; }
    std::size_t Left() const { return m_bytes.size() - m_offset; }

    std::expected<std::uint32_t, std::string> Uint32(const std::string& field)
    {
        if (Left() < 4) {
            return std::unexpected("file ends inside " + field + At(m_offset));
        }
        std::uint32_t value = 0;
        // Walks from the last byte down to the first, so bytes 04 03 02 01 give 0x01020304.
        for (std::size_t i = 4; i-- > 0;) {
            value = (value << 8) | static_cast<unsigned char>(m_bytes[m_offset + i]);
        }
        m_offset += 4;
        return value;
    }

    std::expected<std::string_view, std::string> Bytes(const std::string& field)
    {
        const std::size_t lengthAt = m_offset;
        auto length = Uint32("the length of " + field);
        if (!length) {
            return std::unexpected(length.error());
        }
        // Bounding the length by Left keeps the substring inside the buffer. The message reports
        // the offset of the length field, not of the data.
        if (*length > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max()) ||
            *length > Left()) {
            return std::unexpected("length of " + field + " (" + std::to_string(*length) + ") exceeds the " +
                                   std::to_string(Left()) + " bytes left" + At(lengthAt));
        }
        std::string_view bytes = m_bytes.substr(m_offset, *length);
        m_offset += *length;
        return bytes;
    }

    static std::string At(std::size_t offset) { return " at offset " + std::to_string(offset); }

private:
    std::string_view m_bytes;
    std::size_t m_offset = 0;
};

} // namespace

std::uint32_t Crc32(std::string_view bytes)
{
    // The table is built once, on the first call. The checksum is the common reflected CRC-32: it
    // starts from all ones, processes one byte per table lookup, and inverts the result at the
    // end.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) {
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            }
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (char byte : bytes) {
        crc = table[(crc ^ static_cast<unsigned char>(byte)) & 0xff] ^ (crc >> 8);
    }
    return crc ^ 0xFFFFFFFFu;
}

std::expected<std::string, std::error_code> Write(const CampaignProject& project,
                                                  std::uint64_t campaignCreationTime)
{
    const auto tooLarge = std::make_error_code(std::errc::value_too_large);
    std::string out(kMagic);
    PutUint32(out, kVersion);
    PutUint32(out, static_cast<std::uint32_t>(project.BuildCount));
    // A time of 0x0000000100000002 is written as 2 and then 1; Read joins the halves back
    // together.
    PutUint32(out, static_cast<std::uint32_t>(campaignCreationTime & 0xffffffffU));
    PutUint32(out, static_cast<std::uint32_t>(campaignCreationTime >> 32));
    if (!PutText(out, project.CampaignFile) || !PutText(out, project.OutputFile)) {
        return std::unexpected(tooLarge);
    }
    PutUint32(out, static_cast<std::uint32_t>(project.MemberCount()));
    for (std::int32_t i = 0; i < project.MemberCount(); ++i) {
        const CampaignMember& member = project.Member(i);
        // Kind 0 is the campaign strings and 1 is a map; Read refuses any other value.
        PutUint32(out, member.Kind == MemberKind::CampaignStrings ? 0 : 1);
        if (!PutText(out, member.Name) || !PutText(out, member.Title)) {
            return std::unexpected(tooLarge);
        }
        std::string lists;
        // The lists are collected into a string so that their length can precede them. The sink
        // never fails, so any error comes from the writer itself.
        auto written = ProjectFileWriter::Write(*member.Project, 0, [&](std::string_view chunk) {
            lists.append(chunk);
            return std::expected<void, std::error_code>{};
        });
        if (!written) {
            return std::unexpected(written.error());
        }
        if (!PutText(out, lists)) {
            return std::unexpected(tooLarge);
        }
    }
    // The checksum covers the magic and every field. Read recomputes it over all but the last four
    // bytes.
    PutUint32(out, Crc32(out));
    return out;
}

std::expected<std::uint64_t, std::string> Read(std::string_view bytes, CampaignProject& project)
{
    if (bytes.size() < kMagic.size() || bytes.substr(0, kMagic.size()) != kMagic) {
        return std::unexpected(std::string("not a campaign project (no \"VKTC\" at its start)"));
    }
    // The checksum first: a cut or changed file is refused as a whole, before a field is believed.
    if (bytes.size() < kMagic.size() + 4 + 4) {
        return std::unexpected("file ends inside the header at offset " + std::to_string(bytes.size()));
    }
    const std::string_view body = bytes.substr(0, bytes.size() - 4);
    Reader tail(bytes.substr(body.size()));
    if (*tail.Uint32("the checksum") != Crc32(body)) {
        return std::unexpected(std::string("the checksum does not match: the file is cut or changed"));
    }

    // The reader sees the body after the magic, so offsets in its messages count from the end of
    // the magic.
    Reader reader(body.substr(kMagic.size()));
    auto version = reader.Uint32("the version");
    if (!version) {
        return std::unexpected(version.error());
    }
    if (*version != kVersion) {
        return std::unexpected("version " + std::to_string(*version) + " is not known");
    }
    CampaignProject read;
    auto buildCount = reader.Uint32("BuildCount");
    // Each read runs only if the one before it succeeded, and otherwise carries that error
    // forward, so a single check reports the first failure.
    auto timeLow = buildCount ? reader.Uint32("the campaign creation time") : buildCount;
    auto timeHigh = timeLow ? reader.Uint32("the campaign creation time") : timeLow;
    if (!timeHigh) {
        return std::unexpected(timeHigh.error());
    }
    read.BuildCount = static_cast<std::int32_t>(*buildCount);
    const std::uint64_t time = (static_cast<std::uint64_t>(*timeHigh) << 32) | *timeLow;
    auto campaignFile = reader.Bytes("CampaignFile");
    auto outputFile = campaignFile ? reader.Bytes("OutputFile") : campaignFile;
    if (!outputFile) {
        return std::unexpected(outputFile.error());
    }
    read.CampaignFile = std::string(*campaignFile);
    read.OutputFile = std::string(*outputFile);

    const std::size_t countAt = reader.Offset();
    auto count = reader.Uint32("the member count");
    if (!count) {
        return std::unexpected(count.error());
    }
    // Each member takes at least 16 bytes, so 100 bytes left allow at most 6 members. A count of 7
    // is refused before any member is read.
    if (*count > reader.Left() / kSmallestMember) {
        return std::unexpected(std::to_string(*count) + " members cannot fit in the " +
                               std::to_string(reader.Left()) + " bytes left" + Reader::At(countAt));
    }
    for (std::uint32_t i = 0; i < *count; ++i) {
        const std::string which = "member " + std::to_string(i);
        const std::size_t kindAt = reader.Offset();
        auto kind = reader.Uint32("the kind of " + which);
        if (!kind) {
            return std::unexpected(kind.error());
        }
        if (*kind > 1) {
            return std::unexpected("unknown kind " + std::to_string(*kind) + " of " + which +
                                   Reader::At(kindAt));
        }
        auto name = reader.Bytes("the name of " + which);
        auto title = name ? reader.Bytes("the title of " + which) : name;
        const std::size_t listsAt = reader.Offset();
        auto lists = title ? reader.Bytes("the lists of " + which) : title;
        if (!lists) {
            return std::unexpected(lists.error());
        }
        // An error from ProjectFileReader is prefixed with the member and the offset of its lists'
        // length field.
        auto contents = ProjectFileReader::Read(*lists);
        if (!contents) {
            return std::unexpected("the lists of " + which + " at offset " + std::to_string(listsAt) + ": " +
                                   contents.error());
        }
        const std::string memberName(*name);
        // Duplicate names are refused, as FindMember judges them.
        if (read.FindMember(memberName) >= 0) {
            return std::unexpected("two members are named " + memberName);
        }
        CampaignMember& member = read.AddMember(*kind == 0 ? MemberKind::CampaignStrings : MemberKind::Map,
                                                memberName, std::string(*title));
        for (TStrPair& pair : contents->TriggerStrings) {
            member.Project->AddPair(pair.LineNumber(), pair.Index, std::move(pair.SourceText),
                                    std::move(pair.Translation), pair.Translated(), true);
        }
        for (TStrPair& pair : contents->ScriptLiterals) {
            member.Project->AddPair(pair.LineNumber(), pair.Index, std::move(pair.SourceText),
                                    std::move(pair.Translation), pair.Translated(), false);
        }
    }
    // Bytes left between the last member and the checksum are refused.
    if (reader.Left() != 0) {
        return std::unexpected(std::to_string(reader.Left()) + " bytes after the last member");
    }
    // Reached only after the whole file has parsed, so a bad file leaves project unchanged.
    // Members are appended through AddMember, and each Project is then moved over. The creation
    // time is returned to the caller, not stored here.
    project.BuildCount = read.BuildCount;
    project.CampaignFile = std::move(read.CampaignFile);
    project.OutputFile = std::move(read.OutputFile);
    for (std::int32_t i = 0; i < read.MemberCount(); ++i) {
        CampaignMember& from = read.Member(i);
        CampaignMember& to = project.AddMember(from.Kind, std::move(from.Name), std::move(from.Title));
        to.Project = std::move(from.Project);
    }
    return time;
}

} // namespace verdanis::campaign_file
