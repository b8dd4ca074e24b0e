#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace verdanis {

// How a Lua string literal is delimited: a quote character, or a long bracket of a level.
struct LuaDelimiter
{
    char Quote = '"';       // '"', '\'', or '[' for a long bracket
    std::int32_t Level = 0; // the number of '=' in a long bracket

    bool IsLongBracket() const { return Quote == '['; }
    bool operator==(const LuaDelimiter&) const = default;
};

// Bytes of the valid Lua 5.3 escape sequence that starts with the backslash at text[pos], the backslash
// included; 0 when the sequence is not one Lua accepts (an unknown letter, "\x" without two hex digits,
// "\ddd" above 255, "\u{...}" above 10FFFF) or is cut short by the end of text. A backslash before a
// line break takes the break (CR LF and LF CR count as one); "\z" takes the white space after it.
std::size_t LuaEscapeLength(std::string_view text, std::size_t pos);

// The bytes a valid Lua escape stands for, escape being the LuaEscapeLength bytes from its backslash:
// "\z" and the white space it takes stand for nothing, a backslash before a line break for a line feed,
// "\u{...}" for the code point's UTF-8.
std::string LuaEscapeValue(std::string_view escape);

// The first thing in text that, put between the delimiters, keeps it from standing as one literal that
// Lua loads.
struct LuaLiteralFault
{
    enum class Kind
    {
        None,
        // The literal would end early: for a quoted literal, its own quote unescaped, an unescaped line
        // break, or a backslash at the end that would take the closing quote; for a long bracket, the
        // closing bracket of its level inside the text or starting at its end ("x]" before "]]").
        EndsLiteral,
        // A backslash sequence Lua refuses to load ("\%", "\x4g", "\256", "\u{110000}").
        UnknownEscape
    };
    Kind What = Kind::None;
    std::size_t Offset = 0; // where the fault starts in text
    std::size_t Length = 0; // its bytes in text: the quote, break, backslash, bracket part or escape

    std::string_view In(std::string_view text) const { return text.substr(Offset, Length); }
};
LuaLiteralFault FindLuaLiteralFault(std::string_view text, LuaDelimiter delimiter);

// True when text, put between the delimiters, would not stay one literal that Lua loads.
bool BreaksLuaLiteral(std::string_view text, LuaDelimiter delimiter);

// Four ASCII letters or digits, the shape of an object code ("hfoo", "A000") that scripts hand to
// FourCC: code, not text for players.
bool IsObjectCode(std::string_view text);

} // namespace verdanis
