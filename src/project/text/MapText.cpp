#include "project/text/MapText.h"

#include <cstring>

namespace verdanis {

std::string_view DropLeadingHighBytes(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && static_cast<unsigned char>(text[i]) > 126) {
        ++i;
    }
    return text.substr(i);
}

bool SplitsAtLf(std::string_view text)
{
    return text.find('\r') == std::string_view::npos;
}

std::string FitLineBreaks(std::string_view text, bool fileSplitsAtLf)
{
    if (!fileSplitsAtLf || SplitsAtLf(text)) {
        return std::string(text);
    }
    std::string fitted;
    fitted.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r') {
            fitted += text[i];
        } else if (i + 1 < text.size() && text[i + 1] == '\n') {
            // the LF that follows is kept on the next round
        } else {
            fitted += '\n';
        }
    }
    return fitted;
}

MapTextLines::MapTextLines(std::string_view text)
    // Files the map editor writes end lines with CR LF, and stored projects number lines with a lone
    // LF kept inside its line. A file without a single CR was written elsewhere (version control, a
    // Linux tool); read as one line it would lose every entry, so it is split at LF instead.
    : m_text(text), m_break(SplitsAtLf(text) ? '\n' : '\r')
{
}

bool MapTextLines::Next(TextLine& line)
{
    if (m_ended || m_pos >= m_text.size()) {
        return false;
    }
    const char* start = m_text.data() + m_pos;
    const std::size_t rest = m_text.size() - m_pos;
    const void* found = std::memchr(start, m_break, rest);
    const std::size_t end =
        found ? static_cast<std::size_t>(static_cast<const char*>(found) - m_text.data()) : m_text.size();
    std::size_t next = end;
    if (end < m_text.size()) {
        next = end + 1;
        if (m_break == '\r' && next < m_text.size() && m_text[next] == '\n') {
            ++next;
        }
    }

    std::string_view text = m_text.substr(m_pos, end - m_pos);
    if (const void* zero = std::memchr(text.data(), '\0', text.size())) {
        const std::size_t cut = static_cast<std::size_t>(static_cast<const char*>(zero) - text.data());
        if (cut == 0) {
            m_ended = true;
            return false;
        }
        text = text.substr(0, cut);
    }
    line = TextLine{text, m_text.substr(end, next - end)};
    m_pos = next;
    return true;
}

std::size_t CountMapTextLines(std::string_view text)
{
    MapTextLines lines(text);
    std::size_t count = 0;
    for (TextLine line; lines.Next(line);) {
        ++count;
    }
    return count;
}

std::vector<TextLine> SplitMapText(std::string_view text)
{
    MapTextLines reader(text);
    std::vector<TextLine> lines;
    for (TextLine line; reader.Next(line);) {
        lines.push_back(line);
    }
    return lines;
}

} // namespace verdanis
