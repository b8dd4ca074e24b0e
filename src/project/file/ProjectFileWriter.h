#pragma once

#include "project/model/KtrProject.h"

#include <cstdint>
#include <expected>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>

namespace verdanis {

// Lays a project out in the flat little-endian project layout: BuildCount, the map's creation time
// (low part, high part), MapFile, OutputFile, then each list as a count and its entries (Line,
// Index, SourceText, Translation), every text as a 32-bit length and its bytes. ProjectFile is not
// stored. The bytes go to the sink in chunks, so a large project is never held twice in memory.
class ProjectFileWriter
{
public:
    using Sink = std::function<std::expected<void, std::error_code>(std::string_view chunk)>;

    // Stops at the first failing chunk. A text or list too large for a 32-bit length is refused
    // with value_too_large rather than stored with a wrapped length that could not be read back.
    static std::expected<void, std::error_code> Write(const TKtrProject& project,
                                                      std::uint64_t mapCreationTime, const Sink& sink);

    // The same layout put together piece by piece, for entries that are not held in a project:
    // the header, then each list's count followed by that many entries, then Finish.
    explicit ProjectFileWriter(const Sink& sink);
    void PutHeader(std::int32_t buildCount, std::uint64_t mapCreationTime, std::string_view mapFile,
                   std::string_view outputFile);
    void PutCount(std::size_t count);
    void PutEntry(std::int32_t line, std::int32_t index, std::string_view sourceText,
                  std::string_view translation);
    // Sends what is buffered; the first failure of any put or of this last send.
    std::expected<void, std::error_code> Finish();

private:
    // The first failure sticks and every later put is skipped: the caller learns of it once, at
    // the end, and the layout code stays a plain list of fields.
    void PutInt32(std::int32_t value);
    void PutText(std::string_view text);
    void PutList(const std::deque<TStrPair>& list);
    void Send(std::string_view bytes);
    void Flush();

    const Sink& m_sink;
    std::string m_buffer;
    std::error_code m_error;
};

} // namespace verdanis
