/*
 * Writes a project in the layout ProjectFileReader reads: the header, then each list as a count
 * and its entries, every integer little-endian. Output collects in a buffer that goes to the sink
 * in chunks of about 256 KiB. The first sink failure or oversized count is kept in m_error, and no
 * later bytes reach the sink. Finish flushes what is left and returns that first error, if any.
 */
#include "project/file/ProjectFileWriter.h"

#include <limits>

namespace verdanis {
namespace {

constexpr std::size_t kChunk = 256 * 1024;

} // namespace

ProjectFileWriter::ProjectFileWriter(const Sink& sink) : m_sink(sink)
{
    // Reserved up front so that small fields appended up to the flush point do not reallocate.
    m_buffer.reserve(kChunk + 64);
}

std::expected<void, std::error_code> ProjectFileWriter::Write(const TKtrProject& project,
                                                              std::uint64_t mapCreationTime, const Sink& sink)
{
    ProjectFileWriter writer(sink);
    writer.PutHeader(project.BuildCount, mapCreationTime, project.MapFile, project.OutputFile);
    writer.PutList(project.TriggerStrings());
    writer.PutList(project.ScriptLiterals());
    return writer.Finish();
}

void ProjectFileWriter::PutHeader(std::int32_t buildCount, std::uint64_t mapCreationTime,
                                  std::string_view mapFile, std::string_view outputFile)
{
    PutInt32(buildCount);
    // Low half first; the reader rebuilds the time as (high << 32) | low.
    PutInt32(static_cast<std::int32_t>(static_cast<std::uint32_t>(mapCreationTime & 0xffffffffU)));
    PutInt32(static_cast<std::int32_t>(static_cast<std::uint32_t>(mapCreationTime >> 32)));
    PutText(mapFile);
    PutText(outputFile);
}

void ProjectFileWriter::PutEntry(std::int32_t line, std::int32_t index, std::string_view sourceText,
                                 std::string_view translation)
{
    if (m_error) {
        return;
    }
    PutInt32(line);
    PutInt32(index);
    PutText(sourceText);
    PutText(translation);
}

std::expected<void, std::error_code> ProjectFileWriter::Finish()
{
    Flush();
    if (m_error) {
        return std::unexpected(m_error);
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
    // A count the reader would take as negative is never written. The first error already kept is
    // not overwritten, and no later bytes reach the sink.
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
    // A text of a chunk or more bypasses the buffer. The flush before it sends the buffered length
    // prefix first, so the bytes stay in order.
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
        // Stops at the first failure instead of buffering every remaining entry.
        if (m_error) {
            return;
        }
        PutEntry(pair.Line, pair.Index, pair.SourceText, pair.Translation);
    }
}

void ProjectFileWriter::Send(std::string_view bytes)
{
    // After a failure nothing more is offered to the sink, so it never gets later bytes past a
    // gap.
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
    // Cleared even after a failed send, so the buffer does not keep growing while later steps run.
    m_buffer.clear();
}

} // namespace verdanis
