#include "project/script/LuaScanner.h"

#include "project/script/LiteralSplice.h"
#include "project/text/MapText.h"

#include <algorithm>
#include <array>

namespace verdanis {
namespace {

constexpr std::size_t kProgressStep = 64 * 1024;

// The bytes at which something other than plain code may begin.
constexpr std::array<bool, 256> kInteresting = [] {
    std::array<bool, 256> table{};
    for (unsigned char c : {'-', '[', '"', '\''}) {
        table[c] = true;
    }
    return table;
}();

bool IsLineBreak(char c)
{
    return c == '\n' || c == '\r';
}

bool IsLuaSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool IsIdentifierByte(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

// The level of the opening long bracket at text[pos] ('[', any number of '=', '['), or -1 when none
// opens there.
std::int32_t LongBracketLevel(std::string_view text, std::size_t pos)
{
    std::size_t i = pos + 1;
    while (i < text.size() && text[i] == '=') {
        ++i;
    }
    if (i < text.size() && text[i] == '[') {
        return static_cast<std::int32_t>(i - pos - 1);
    }
    return -1;
}

// Offset of the first closing long bracket of level at or after from; npos when there is none.
std::size_t FindLongClose(std::string_view text, std::size_t from, std::int32_t level)
{
    const auto equals = static_cast<std::size_t>(level);
    while (true) {
        const std::size_t close = text.find(']', from);
        if (close == std::string_view::npos) {
            return close;
        }
        std::size_t i = close + 1;
        while (i < text.size() && i - close - 1 < equals && text[i] == '=') {
            ++i;
        }
        if (i - close - 1 == equals && i < text.size() && text[i] == ']') {
            return close;
        }
        from = close + 1;
    }
}

// Offset of the quote closing the quoted literal whose first byte is at from; npos when it meets an
// unescaped line break (breakAt is then the break) or the end of the text (breakAt is npos).
std::size_t FindClosingQuote(std::string_view text, std::size_t from, char quote, std::size_t& breakAt)
{
    breakAt = std::string_view::npos;
    std::size_t i = from;
    while (i < text.size()) {
        const char c = text[i];
        if (c == quote) {
            return i;
        }
        if (IsLineBreak(c)) {
            breakAt = i;
            return std::string_view::npos;
        }
        if (c != '\\') {
            ++i;
            continue;
        }
        // An escape: the scan only needs to know where it ends, not whether Lua accepts it.
        ++i;
        if (i >= text.size()) {
            break;
        }
        const char escaped = text[i];
        ++i;
        if (IsLineBreak(escaped)) {
            if (i < text.size() && IsLineBreak(text[i]) && text[i] != escaped) {
                ++i;
            }
        } else if (escaped == 'z') {
            while (i < text.size() && IsLuaSpace(text[i])) {
                ++i;
            }
        }
    }
    return std::string_view::npos;
}

// Whether the literal opening at text[pos] is the argument of a FourCC call: "FourCC", an opening
// parenthesis and nothing but blanks between.
bool FollowsFourCC(std::string_view text, std::size_t pos)
{
    auto skipBlanks = [&](std::size_t end) {
        while (end > 0 && (text[end - 1] == ' ' || text[end - 1] == '\t')) {
            --end;
        }
        return end;
    };
    std::size_t end = skipBlanks(pos);
    if (end == 0 || text[end - 1] != '(') {
        return false;
    }
    end = skipBlanks(end - 1);
    constexpr std::string_view kName = "FourCC";
    if (end < kName.size() || text.substr(end - kName.size(), kName.size()) != kName) {
        return false;
    }
    const std::size_t start = end - kName.size();
    return start == 0 || !IsIdentifierByte(text[start - 1]);
}

// Line numbers as the map's text is split: a line ends at CR (CR LF counting once), or at LF in a text
// without a single CR. Asked for offsets that only grow.
class LineCounter
{
public:
    LineCounter(std::string_view text, char breakByte) : m_text(text), m_breakByte(breakByte) {}

    std::int32_t LineOf(std::size_t offset)
    {
        m_line += static_cast<std::int32_t>(
            std::count(m_text.begin() + static_cast<std::ptrdiff_t>(m_counted),
                       m_text.begin() + static_cast<std::ptrdiff_t>(offset), m_breakByte));
        m_counted = offset;
        return m_line;
    }

private:
    std::string_view m_text;
    char m_breakByte;
    std::size_t m_counted = 0;
    std::int32_t m_line = 1;
};

} // namespace

std::vector<LuaLiteral> ScanLuaLiterals(std::string_view script, const LineProgress& progress)
{
    std::vector<LuaLiteral> literals;
    ReadLuaLiterals(script, progress,
                    [&literals](const LuaLiteral& literal) { literals.push_back(literal); });
    return literals;
}

void ReadLuaLiterals(std::string_view script, const LineProgress& progress,
                     const std::function<void(const LuaLiteral&)>& found)
{
    const std::string_view whole = DropLeadingHighBytes(script);
    const std::size_t base = script.size() - whole.size();
    const std::string_view text = whole.substr(0, whole.find('\0'));
    LineCounter lines(text, whole.find('\r') == std::string_view::npos ? '\n' : '\r');

    std::int32_t lastLine = 0;
    std::int32_t lastIndex = -1;
    auto add = [&](std::size_t open, std::size_t begin, std::size_t end, LuaDelimiter delimiter) {
        if (!IsCountedLiteral(text.substr(begin, end - begin))) {
            return;
        }
        const std::int32_t line = lines.LineOf(open);
        lastIndex = line == lastLine ? lastIndex + 1 : 0;
        lastLine = line;
        const bool fourCC = !delimiter.IsLongBracket() && FollowsFourCC(text, open);
        found(LuaLiteral{line, lastIndex, delimiter, base + begin, base + end, fourCC});
    };

    const std::size_t size = text.size();
    std::size_t nextReport = kProgressStep;
    std::size_t pos = 0;
    while (pos < size) {
        if (pos >= nextReport) {
            if (progress) {
                progress(static_cast<std::int64_t>(pos), static_cast<std::int64_t>(size));
            }
            nextReport = pos + kProgressStep;
        }
        const char c = text[pos];
        if (!kInteresting[static_cast<unsigned char>(c)]) {
            ++pos;
            continue;
        }
        if (c == '-') {
            if (pos + 1 >= size || text[pos + 1] != '-') {
                ++pos;
                continue;
            }
            pos += 2;
            const std::int32_t level = pos < size && text[pos] == '[' ? LongBracketLevel(text, pos) : -1;
            if (level >= 0) {
                const std::size_t close =
                    FindLongClose(text, pos + static_cast<std::size_t>(level) + 2, level);
                if (close == std::string_view::npos) {
                    break; // a comment open to the end holds the rest of the script
                }
                pos = close + static_cast<std::size_t>(level) + 2;
            } else {
                while (pos < size && !IsLineBreak(text[pos])) {
                    ++pos;
                }
            }
            continue;
        }
        if (c == '[') {
            const std::int32_t level = LongBracketLevel(text, pos);
            if (level < 0) {
                ++pos;
                continue;
            }
            const std::size_t begin = pos + static_cast<std::size_t>(level) + 2;
            const std::size_t close = FindLongClose(text, begin, level);
            if (close == std::string_view::npos) {
                break;
            }
            add(pos, begin, close, LuaDelimiter{'[', level});
            pos = close + static_cast<std::size_t>(level) + 2;
            continue;
        }
        std::size_t breakAt = 0;
        const std::size_t close = FindClosingQuote(text, pos + 1, c, breakAt);
        if (close != std::string_view::npos) {
            add(pos, pos + 1, close, LuaDelimiter{c, 0});
            pos = close + 1;
        } else if (breakAt != std::string_view::npos) {
            pos = breakAt;
        } else {
            break;
        }
    }
    if (progress && size > 0) {
        progress(static_cast<std::int64_t>(size), static_cast<std::int64_t>(size));
    }
}

} // namespace verdanis
