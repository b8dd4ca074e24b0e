#include "project/script/JassScanner.h"

#include "project/script/LiteralSplice.h"

#include <cstring>

namespace verdanis {
namespace {

// Next opening quote or "//" at or after pos; npos when the line has neither.
std::size_t FindQuoteOrComment(std::string_view line, std::size_t pos)
{
    for (std::size_t i = pos; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"') {
            return i;
        }
        if (c == '/' && i + 1 < line.size() && line[i + 1] == '/') {
            return i;
        }
    }
    return std::string_view::npos;
}

// Next quote that closes a literal at or after pos, skipping every byte a backslash escapes; npos
// when the literal goes on past the line. A backslash at the line's end escapes the line break.
std::size_t FindClosingQuote(std::string_view line, std::size_t pos)
{
    for (std::size_t i = pos; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"') {
            return i;
        }
        if (c == '\\') {
            ++i;
        }
    }
    return std::string_view::npos;
}

} // namespace

std::vector<JassLiteral> ScanJassLiterals(const std::vector<TextLine>& lines, const LineProgress& progress)
{
    return ScanJassLiterals(lines, progress, {});
}

std::vector<JassLiteral> ScanJassLiterals(const std::vector<TextLine>& lines, const LineProgress& progress,
                                          const QuoteSearchProgress& searches)
{
    std::vector<JassLiteral> literals;
    const auto lineCount = static_cast<std::int64_t>(lines.size());

    // The literal being read, which may have begun on an earlier line.
    bool open = false;
    std::size_t openLine = 0;
    std::size_t openOffset = 0;
    std::int32_t openIndex = 0;
    std::string text;

    for (std::size_t li = 0; li < lines.size(); ++li) {
        const std::string_view line = lines[li].Text;
        std::int32_t index = 0; // counted literals opened on this line so far
        std::size_t pos = 0;

        while (true) {
            if (open) {
                const std::size_t close = FindClosingQuote(line, pos);
                if (close == std::string_view::npos) {
                    text.append(line.substr(pos));
                    text.append(lines[li].Break);
                    break;
                }
                text.append(line.substr(pos, close - pos));
                open = false;
                if (IsCountedLiteral(text)) {
                    literals.push_back(JassLiteral{static_cast<std::int32_t>(openLine + 1), openIndex,
                                                   openLine, openOffset, li, close, std::move(text)});
                    if (openLine == li) {
                        ++index;
                    }
                }
                text.clear();
                pos = close + 1;
            }

            if (searches) {
                searches(li, pos);
            }
            const std::size_t found = FindQuoteOrComment(line, pos);
            if (found == std::string_view::npos || line[found] == '/') {
                break;
            }
            open = true;
            openLine = li;
            openOffset = found;
            openIndex = index;
            pos = found + 1;
        }

        if (progress) {
            progress(static_cast<std::int64_t>(li) + 1, lineCount);
        }
    }
    // A literal still open when the script ends has no closing quote to put a translation before;
    // it is not returned.
    return literals;
}

} // namespace verdanis
