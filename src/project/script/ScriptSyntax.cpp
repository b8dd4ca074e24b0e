/*
 * Records how a map's Lua script writes each literal, so that checks judge a translation by the
 * syntax its literal really has. OfLuaScript scans the script once and keeps, under a (line,
 * index) key, only the exceptions: delimiters other than the default and FourCC arguments. Of
 * rebuilds a LiteralSyntax from these two lookups. LiteralValue resolves escapes by language.
 * ReadScriptSyntax chooses the script as ReadMapScript does.
 */
#include "project/script/ScriptSyntax.h"

#include "project/build/ArchiveFailures.h"
#include "project/checks/CodeLikeLiterals.h"
#include "project/checks/TextRules.h"
#include "project/script/LuaScanner.h"
#include "project/script/MapScript.h"
#include "project/text/Utf8.h"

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
        // Literals with the default delimiter are not stored; their absence is what makes Of
        // return LuaDelimiter{}.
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
    // A JASS syntax has no entries, so every literal gets the default LiteralSyntax.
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
    return IsCodeLikeLiteral(AnsiToUtf8(literal.SourceText), Of(literal));
}

bool IsCodeLikeLiteral(std::string_view literal, const LiteralSyntax& syntax)
{
    return syntax.ObjectCode || IsCodeLikeLiteral(literal);
}

std::string LiteralValue(std::string_view text, const LiteralSyntax& syntax)
{
    const bool lua = syntax.Language == ScriptLanguage::Lua;
    // Inside a long bracket no escapes are resolved. Example: "\r\nabc" and "\nabc" both become
    // "abc".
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
        // A backslash as the last byte has nothing to escape and is copied as it is.
        if (text[i] != '\\' || i + 1 == text.size()) {
            value += text[i++];
            continue;
        }
        if (lua) {
            const std::size_t length = LuaEscapeLength(text, i);
            // A length of zero means the escape is refused: the backslash is copied, and the next
            // byte is handled on the next round.
            if (length == 0) {
                value += text[i++];
                continue;
            }
            value += LuaEscapeValue(text.substr(i, length));
            i += length;
        } else if (const char escaped = JassEscapeValue(text[i + 1]); escaped != '\0') {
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
    // The archive can be closed here because the script's bytes are already held in the
    // MapScript's own string.
    map.CloseArchive();
    if (!script) {
        return std::unexpected(script.error());
    }
    if (!*script || (*script)->Language == ScriptLanguage::Jass) {
        return ScriptSyntax{};
    }
    return ScriptSyntax::OfLuaScript((*script)->Bytes);
}

} // namespace verdanis
