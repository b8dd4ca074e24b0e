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

std::vector<TextLine> SplitMapText(std::string_view text)
{
    // Files the map editor writes end lines with CR LF, and stored projects number lines with a lone
    // LF kept inside its line. A file without a single CR was written elsewhere (version control, a
    // Linux tool); read as one line it would lose every entry, so it is split at LF instead.
    const bool lfOnly = SplitsAtLf(text);
    const char breakByte = lfOnly ? '\n' : '\r';

    std::vector<TextLine> lines;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const char* start = text.data() + pos;
        const std::size_t rest = text.size() - pos;
        const void* found = std::memchr(start, breakByte, rest);
        const std::size_t end =
            found ? static_cast<std::size_t>(static_cast<const char*>(found) - text.data()) : text.size();
        std::size_t next = end;
        if (end < text.size()) {
            next = end + 1;
            if (!lfOnly && next < text.size() && text[next] == '\n') {
                ++next;
            }
        }

        std::string_view line = text.substr(pos, end - pos);
        if (const void* zero = std::memchr(line.data(), '\0', line.size())) {
            const std::size_t cut = static_cast<std::size_t>(static_cast<const char*>(zero) - line.data());
            if (cut == 0) {
                break;
            }
            line = line.substr(0, cut);
        }
        lines.push_back(TextLine{line, text.substr(end, next - end)});
        pos = next;
    }
    return lines;
}

} // namespace verdanis
