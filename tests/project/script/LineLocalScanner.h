#pragma once

// An independent copy of the line-local literal rule that stored project files were numbered by:
// each line is trimmed of bytes <= 32 and scanned on its own; a quote after a backslash never
// closes; a quote that is the line's last byte never opens and always closes; a literal left open
// takes the rest of the line without its last byte. The tests hold the shared scanner against it.

#include "project/text/MapText.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace verdanis::test {

struct NumberedLiteral
{
    std::int32_t Line;
    std::int32_t Index;
    std::string Text;

    friend bool operator==(const NumberedLiteral&, const NumberedLiteral&) = default;
};

inline void PrintTo(const NumberedLiteral& l, std::ostream* os)
{
    *os << "{" << l.Line << ", " << l.Index << ", \"" << l.Text << "\"}";
}

inline std::vector<NumberedLiteral> LineLocalScan(std::string_view raw, std::int32_t lineNumber)
{
    std::size_t first = 0;
    std::size_t last = raw.size();
    while (first < last && static_cast<unsigned char>(raw[first]) <= 32) {
        ++first;
    }
    while (last > first && static_cast<unsigned char>(raw[last - 1]) <= 32) {
        --last;
    }
    const std::string_view t = raw.substr(first, last - first);
    const std::size_t length = t.size();

    std::vector<NumberedLiteral> found;
    std::int32_t ordinal = 0;
    std::size_t pos = 0;
    while (true) {
        const std::size_t open = t.find('"', pos);
        if (open == std::string_view::npos || open == length - 1) {
            break;
        }
        const std::size_t start = open + 1;
        std::size_t search = start;
        std::size_t end = 0;
        while (true) {
            const std::size_t quote = t.find('"', search);
            end = quote == std::string_view::npos ? length : quote + 1;
            if (end == length || t[quote - 1] != '\\') {
                break;
            }
            search = end;
        }
        const std::string_view text = t.substr(start, end - start - 1);
        const bool reference = text.size() >= 9 && text.starts_with("TRIGSTR_");
        if (!text.empty() && !reference) {
            found.push_back({lineNumber, ordinal++, std::string(text)});
        }
        pos = end;
        if (end == length) {
            break;
        }
    }
    return found;
}

inline std::vector<NumberedLiteral> LineLocalScan(const std::vector<TextLine>& lines)
{
    std::vector<NumberedLiteral> all;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        auto found = LineLocalScan(lines[i].Text, static_cast<std::int32_t>(i + 1));
        all.insert(all.end(), found.begin(), found.end());
    }
    return all;
}

} // namespace verdanis::test
