#include "project/file/ProjectFileWriter.h"

#include <limits>

namespace verdanis {
namespace {

constexpr std::size_t kChunk = 256 * 1024;

} // namespace

ProjectFileWriter::ProjectFileWriter(const Sink& sink) : m_sink(sink)
{
    m_buffer.reserve(kChunk + 64);
}

std::expected<void, std::error_code> ProjectFileWriter::Write(const TKtrProject& project,
                                                              std::uint64_t mapCreationTime, const Sink& sink)
{
    ProjectFileWriter writer(sink);
    writer.PutInt32(project.BuildCount);
    writer.PutInt32(static_cast<std::int32_t>(static_cast<std::uint32_t>(mapCreationTime & 0xffffffffU)));
    writer.PutInt32(static_cast<std::int32_t>(static_cast<std::uint32_t>(mapCreationTime >> 32)));
    writer.PutText(project.MapFile);
    writer.PutText(project.OutputFile);
    writer.PutList(project.TriggerStrings());
    writer.PutList(project.ScriptLiterals());
    writer.Flush();
    if (writer.m_error) {
        return std::unexpected(writer.m_error);
    }
    return {};
}

void ProjectFileWriter::PutInt32(std::int32_t value)
{
    auto bits = static_cast<std::uint32_t>(value);
    char bytes[4] = {static_cast<char>(bits & 0xff), static_cast<char>((bits >> 8) & 0xff),
                     static_cast<char>((bits >> 16) & 0xff), static_cast<char>((bits >> 24) & 0xff)};
    m_buffer.append(bytes, 4);
    if (m_buffer.size() >= kChunk) {
        Flush();
    }
}

void ProjectFileWriter::PutCount(std::size_t count)
{
    if (count > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        if (!m_error) {
            m_error = std::make_error_code(std::errc::value_too_large);
        }
        return;
    }
    PutInt32(static_cast<std::int32_t>(count));
}

void ProjectFileWriter::PutText(std::string_view text)
{
    PutCount(text.size());
    if (text.size() >= kChunk) {
        // A huge text goes to the sink as it stands instead of through the buffer.
        Flush();
        Send(text);
        return;
    }
    m_buffer.append(text);
    if (m_buffer.size() >= kChunk) {
        Flush();
    }
}

void ProjectFileWriter::PutList(const std::deque<TStrPair>& list)
{
    PutCount(list.size());
    for (const TStrPair& pair : list) {
        if (m_error) {
            return;
        }
        PutInt32(pair.Line);
        PutInt32(pair.Index);
        PutText(pair.SourceText);
        PutText(pair.Translation);
    }
}

void ProjectFileWriter::Send(std::string_view bytes)
{
    if (m_error || bytes.empty()) {
        return;
    }
    if (auto sent = m_sink(bytes); !sent) {
        m_error = sent.error();
    }
}

void ProjectFileWriter::Flush()
{
    Send(m_buffer);
    m_buffer.clear();
}

} // namespace verdanis
