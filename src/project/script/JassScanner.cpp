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

// The scan over lines handed out by next (false once there are none), lineCount of them.
template <class NextLine>
void Scan(NextLine&& next, std::int64_t lineCount, const LineProgress& progress,
          const QuoteSearchProgress& searches, const std::function<void(JassLiteral&)>& found)
{
    // The literal being read, which may have begun on an earlier line.
    bool open = false;
    std::size_t openLine = 0;
    std::size_t openOffset = 0;
    std::int32_t openIndex = 0;
    std::string text;

    TextLine current;
    for (std::size_t li = 0; next(current); ++li) {
        const std::string_view line = current.Text;
        std::int32_t index = 0; // counted literals opened on this line so far
        std::size_t pos = 0;

        while (true) {
            if (open) {
                const std::size_t close = FindClosingQuote(line, pos);
                if (close == std::string_view::npos) {
                    text.append(line.substr(pos));
                    text.append(current.Break);
                    break;
                }
                text.append(line.substr(pos, close - pos));
                open = false;
                if (IsCountedLiteral(text)) {
                    JassLiteral literal{static_cast<std::int32_t>(openLine + 1),
                                        openIndex,
                                        openLine,
                                        openOffset,
                                        li,
                                        close,
                                        std::move(text)};
                    found(literal);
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
            const std::size_t quote = FindQuoteOrComment(line, pos);
            if (quote == std::string_view::npos || line[quote] == '/') {
                break;
            }
            open = true;
            openLine = li;
            openOffset = quote;
            openIndex = index;
            pos = quote + 1;
        }

        if (progress) {
            progress(static_cast<std::int64_t>(li) + 1, lineCount);
        }
    }
    // A literal still open when the script ends has no closing quote to put a translation before;
    // it is not returned.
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
    std::size_t next = 0;
    Scan(
        [&](TextLine& line) {
            if (next == lines.size()) {
                return false;
            }
            line = lines[next++];
            return true;
        },
        static_cast<std::int64_t>(lines.size()), progress, searches,
        [&literals](JassLiteral& literal) { literals.push_back(std::move(literal)); });
    return literals;
}

void ReadJassLiterals(std::string_view text, std::int64_t lineCount, const LineProgress& progress,
                      const QuoteSearchProgress& searches, const std::function<void(JassLiteral&)>& found)
{
    MapTextLines lines(text);
    Scan([&lines](TextLine& line) { return lines.Next(line); }, lineCount, progress, searches, found);
}

} // namespace verdanis
