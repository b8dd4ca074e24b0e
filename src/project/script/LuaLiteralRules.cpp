/*
 * Judges whether a byte string can sit between a Lua literal's delimiters, and decodes Lua
 * escapes. FindLuaLiteralFault walks quoted text with LuaEscapeLength to step over each escape,
 * and RefusedEscapeLength sizes a rejected one for display. For long brackets it only looks for an
 * early closing bracket. LuaEscapeValue expects exactly the bytes LuaEscapeLength measured, so the
 * two must agree on where an escape ends.
 */
#include "project/script/LuaLiteralRules.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>

namespace verdanis {
namespace {

bool IsHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    // OR-ing 0x20 lowercases an ASCII letter, so 'B' (0x42) becomes 'b' and gives 11. Callers pass
    // only bytes that IsHexDigit accepted.
    return (c | 0x20) - 'a' + 10;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsLineBreak(char c)
{
    return c == '\n' || c == '\r';
}

// What Lua's lexer counts as white space for "\z".
bool IsLuaSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Encodes one code point as 1 to 4 UTF-8 bytes, for example 0xE9 becomes C3 A9. Values reach here
// at most 0x10FFFF because LuaEscapeLength caps them.
void AppendUtf8(std::string& out, std::uint32_t code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

std::uint32_t Number(std::string_view digits, int base)
{
    std::uint32_t value = 0;
    // from_chars leaves value at 0 when nothing parses. Callers pass digits that LuaEscapeLength
    // already checked.
    std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    return value;
}

} // namespace

std::size_t LuaEscapeLength(std::string_view text, std::size_t pos)
{
    if (pos + 1 >= text.size()) {
        return 0;
    }
    const char c = text[pos + 1];
    switch (c) {
    case 'a':
    case 'b':
    case 'f':
    case 'n':
    case 'r':
    case 't':
    case 'v':
    case '\\':
    case '"':
    case '\'':
        return 2;
    case '\n':
    case '\r':
        // The pair CR LF or LF CR is one break and takes 3 bytes. "\" followed by two LFs takes
        // only the first LF, leaving the second as a raw break.
        if (pos + 2 < text.size() && IsLineBreak(text[pos + 2]) && text[pos + 2] != c) {
            return 3;
        }
        return 2;
    case 'z': {
        // "\z" with no white space after it is still valid and takes 2 bytes.
        std::size_t end = pos + 2;
        while (end < text.size() && IsLuaSpace(text[end])) {
            ++end;
        }
        return end - pos;
    }
    case 'x':
        return pos + 3 < text.size() && IsHexDigit(text[pos + 2]) && IsHexDigit(text[pos + 3]) ? 4 : 0;
    case 'u': {
        std::size_t i = pos + 2;
        if (i >= text.size() || text[i] != '{') {
            return 0;
        }
        ++i;
        std::uint32_t value = 0;
        const std::size_t first = i;
        while (i < text.size() && IsHexDigit(text[i])) {
            value = value * 16 + static_cast<std::uint32_t>(HexValue(text[i]));
            // The check inside the loop stops before value can grow past 32 bits on a long run of
            // digits.
            if (value > 0x10FFFF) {
                return 0;
            }
            ++i;
        }
        if (i == first || i >= text.size() || text[i] != '}') {
            return 0;
        }
        return i + 1 - pos;
    }
    default:
        break;
    }
    if (IsDigit(c)) {
        int value = 0;
        std::size_t i = pos + 1;
        // At most three digits are read: "\65" takes 3 bytes, "\256" gives 0, and in "\1234" the
        // escape is "\123" and the 4 is a plain byte.
        while (i < text.size() && i < pos + 4 && IsDigit(text[i])) {
            value = value * 10 + (text[i] - '0');
            ++i;
        }
        return value <= 255 ? i - pos : 0;
    }
    return 0;
}

namespace {

// How much of a refused escape to show: the backslash and what Lua read as part of it.
std::size_t RefusedEscapeLength(std::string_view text, std::size_t pos)
{
    // The caller ensures a byte exists after the backslash. The result is clipped to the end of
    // text so that In() never reads past it.
    std::size_t end = pos + 2;
    const char c = text[pos + 1];
    if (IsDigit(c)) {
        while (end < text.size() && end < pos + 4 && IsDigit(text[end])) {
            ++end;
        }
    } else if (c == 'x') {
        while (end < text.size() && end < pos + 4 && IsHexDigit(text[end])) {
            ++end;
        }
    } else if (c == 'u' && end < text.size() && text[end] == '{') {
        const std::size_t close = text.find('}', end);
        end = close == std::string_view::npos ? std::min(text.size(), end + 9) : close + 1;
    }
    return std::min(end, text.size()) - pos;
}

} // namespace

LuaLiteralFault FindLuaLiteralFault(std::string_view text, LuaDelimiter delimiter)
{
    using Kind = LuaLiteralFault::Kind;
    if (delimiter.IsLongBracket()) {
        // Lua ends the literal at the first closing bracket of its level, so the closing bracket put
        // after the text must be the first one found.
        std::string closing(static_cast<std::size_t>(delimiter.Level) + 2, '=');
        closing.front() = closing.back() = ']';
        const std::string joined = std::string(text) + closing;
        const std::size_t found = joined.find(closing);
        // Appending the closer means a hit at text.size() is the real end. For "x]" at level 0,
        // joined is "x]]]", the hit is at 1 and the fault is the single "]".
        if (found == text.size()) {
            return {};
        }
        return {Kind::EndsLiteral, found, std::min(closing.size(), text.size() - found)};
    }
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == '\\') {
            if (i + 1 == text.size()) {
                // A trailing backslash would escape the closing quote written after the text.
                return {Kind::EndsLiteral, i, 1};
            }
            const std::size_t length = LuaEscapeLength(text, i);
            if (length == 0) {
                return {Kind::UnknownEscape, i, RefusedEscapeLength(text, i)};
            }
            i += length;
        } else if (c == delimiter.Quote || IsLineBreak(c)) {
            return {Kind::EndsLiteral, i, 1};
        } else {
            ++i;
        }
    }
    return {};
}

std::string LuaEscapeValue(std::string_view escape)
{
    std::string out;
    // escape is at least 2 bytes long, as every nonzero LuaEscapeLength result is.
    const char c = escape[1];
    switch (c) {
    case 'a':
        out += '\a';
        return out;
    case 'b':
        out += '\b';
        return out;
    case 'f':
        out += '\f';
        return out;
    case 'n':
    case '\n':
    case '\r':
        out += '\n';
        return out;
    case 'r':
        out += '\r';
        return out;
    case 't':
        out += '\t';
        return out;
    case 'v':
        out += '\v';
        return out;
    case 'z':
        return out;
    case 'x':
        out += static_cast<char>(Number(escape.substr(2), 16));
        return out;
    case 'u':
        AppendUtf8(out, Number(escape.substr(3, escape.size() - 4), 16));
        return out;
    default:
        break;
    }
    if (c >= '0' && c <= '9') {
        // The value is at most 255, so the cast keeps it as a single byte.
        out += static_cast<char>(Number(escape.substr(1), 10));
    } else {
        out += c; // \\ \" \'
    }
    return out;
}

bool BreaksLuaLiteral(std::string_view text, LuaDelimiter delimiter)
{
    return FindLuaLiteralFault(text, delimiter).What != LuaLiteralFault::Kind::None;
}

bool IsObjectCode(std::string_view text)
{
    // Only exactly four ASCII letters or digits pass, so "hfoo" passes while "h_oo" or a
    // three-byte "hfo" does not.
    if (text.size() != 4) {
        return false;
    }
    for (char c : text) {
        const bool alphanumeric = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!alphanumeric) {
            return false;
        }
    }
    return true;
}

} // namespace verdanis
