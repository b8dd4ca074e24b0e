#include "project/ScriptSyntax.h"

#include "project/BuildSupport.h"
#include "project/CodeLikeLiterals.h"
#include "project/LuaScanner.h"
#include "project/MapScript.h"
#include "project/Utf8.h"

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
    return (m_language == ScriptLanguage::Lua &&
            m_objectCodes.contains(Key(literal.LineNumber(), literal.Index))) ||
           IsCodeLikeLiteral(AnsiToUtf8(literal.SourceText));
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
    if (!*script || (*script)->Language == ScriptLanguage::Jass) {
        return ScriptSyntax{};
    }
    return ScriptSyntax::OfLuaScript((*script)->Bytes);
}

} // namespace verdanis
