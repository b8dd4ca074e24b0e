/*
 * Describes how each literal of a map script is written and turns its source text into the string
 * value it denotes. For a Lua script, literals are keyed by line and index, and only those with a
 * non-default delimiter or marked as a FourCC argument are kept. A JASS script, or a map without a
 * script, keeps nothing. LiteralValue undoes JASS or Lua escapes; for a Lua long bracket it only
 * drops a leading line break.
 */
#include "project/ScriptSyntax.h"

#include "project/BuildSupport.h"
#include "project/CodeLikeLiterals.h"
#include "project/LuaScanner.h"
#include "project/MapScript.h"
#include "project/Utf8.h"

#include <charconv>

namespace verdanis {

std::uint64_t ScriptSyntax::Key(std::int32_t line, std::int32_t index)
{
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(line)) << 32) |
           static_cast<std::uint32_t>(index);
}

ScriptSyntax ScriptSyntax::OfLuaScript(std::string_view script)
{
    ScriptSyntax syntax;
    syntax.m_language = ScriptLanguage::Lua;
    for (const LuaLiteral& literal : ScanLuaLiterals(script)) {
        const std::uint64_t key = Key(literal.Line, literal.Index);
        // Default delimiters are not stored; Of falls back to the default for a missing key.
        if (literal.Delimiter != LuaDelimiter{}) {
            syntax.m_otherDelimiters.emplace(key, literal.Delimiter);
        }
        if (literal.FourCCArgument) {
            syntax.m_objectCodes.insert(key);
        }
    }
    return syntax;
}

LiteralSyntax ScriptSyntax::Of(const TStrPair& literal) const
{
    // JASS literals carry no per-literal syntax here, so the default is returned.
    if (m_language == ScriptLanguage::Jass) {
        return {};
    }
    const std::uint64_t key = Key(literal.LineNumber(), literal.Index);
    const auto found = m_otherDelimiters.find(key);
    return {ScriptLanguage::Lua, found == m_otherDelimiters.end() ? LuaDelimiter{} : found->second,
            m_objectCodes.contains(key)};
}

bool ScriptSyntax::IsCodeLike(const TStrPair& literal) const
{
    // The FourCC mark applies only to Lua; the text test runs on the UTF-8 form of the source in
    // either language.
    return (m_language == ScriptLanguage::Lua &&
            m_objectCodes.contains(Key(literal.LineNumber(), literal.Index))) ||
           IsCodeLikeLiteral(AnsiToUtf8(literal.SourceText));
}

namespace {

char JassEscaped(char c)
{
    switch (c) {
    case 'n':
        return '\n';
    case 'r':
        return '\r';
    case 't':
        return '\t';
    case 'b':
        return '\b';
    case 'f':
        return '\f';
    case '\\':
    case '"':
        return c;
    default:
        // No recognized escape; LiteralValue then keeps the backslash as an ordinary character.
        return '\0';
    }
}

void AppendUtf8(std::string& out, std::uint32_t code)
{
    // Encodes in one to four bytes chosen by range: 0xE9 gives C3 A9.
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
    // On bad or out-of-range digits, from_chars leaves value at 0.
    std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    return value;
}

// The value of a valid Lua escape (LuaEscapeLength bytes of it).
void AppendLuaEscape(std::string& out, std::string_view escape)
{
    // escape[0] is the backslash; the second byte picks the kind of escape.
    const char c = escape[1];
    switch (c) {
    case 'a':
        out += '\a';
        return;
    case 'b':
        out += '\b';
        return;
    case 'f':
        out += '\f';
        return;
    case 'n':
    // A backslash before a line break, either CR or LF, gives a line feed.
    case '\n':
    case '\r':
        out += '\n';
        return;
    case 'r':
        out += '\r';
        return;
    case 't':
        out += '\t';
        return;
    case 'v':
        out += '\v';
        return;
    case 'z':
        return;
    case 'x':
        out += static_cast<char>(Number(escape.substr(2), 16));
        return;
    case 'u':
        // Drops the backslash, the u, the opening brace and the closing brace: for the six-byte
        // escape u{48} after its backslash, substr(3, 2) is 48.
        AppendUtf8(out, Number(escape.substr(3, escape.size() - 4), 16));
        return;
    default:
        break;
    }
    if (c >= '0' && c <= '9') {
        out += static_cast<char>(Number(escape.substr(1), 10));
    } else {
        out += c; // \\ \" \'
    }
}

} // namespace

std::string LiteralValue(std::string_view text, const LiteralSyntax& syntax)
{
    const bool lua = syntax.Language == ScriptLanguage::Lua;
    if (lua && syntax.Delimiter.IsLongBracket()) {
        // Lua skips a line break that directly follows the opening bracket.
        const std::size_t skip = text.starts_with("\r\n") || text.starts_with("\n\r") ? 2
                                 : text.starts_with('\n') || text.starts_with('\r')   ? 1
                                                                                      : 0;
        return std::string(text.substr(skip));
    }
    std::string value;
    value.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        // A lone backslash at the end of the text is copied as is.
        if (text[i] != '\\' || i + 1 == text.size()) {
            value += text[i++];
            continue;
        }
        if (lua) {
            const std::size_t length = LuaEscapeLength(text, i);
            // An escape Lua does not accept keeps its backslash as plain text.
            if (length == 0) {
                value += text[i++];
                continue;
            }
            AppendLuaEscape(value, text.substr(i, length));
            i += length;
        } else if (const char escaped = JassEscaped(text[i + 1]); escaped != '\0') {
            value += escaped;
            i += 2;
        } else {
            value += text[i++];
        }
    }
    return value;
}

std::expected<ScriptSyntax, ProjectError> ReadScriptSyntax(const std::string& mapFile)
{
    TMpqArchive map;
    map.SetFolder("");
    if (!map.OpenArchive(mapFile, true)) {
        return std::unexpected(MapOpenFailure(map, mapFile));
    }
    auto script = ReadMapScript(map, mapFile);
    map.CloseArchive();
    if (!script) {
        return std::unexpected(script.error());
    }
    // A map without a script, or with a JASS script, gets a default ScriptSyntax.
    if (!*script || (*script)->Language == ScriptLanguage::Jass) {
        return ScriptSyntax{};
    }
    return ScriptSyntax::OfLuaScript((*script)->Bytes);
}

} // namespace verdanis
