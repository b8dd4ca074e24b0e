#pragma once

#include "project/model/KtrProject.h"
#include "project/model/ProjectError.h"
#include "project/script/LuaLiteralRules.h"
#include "project/script/MapInfo.h"

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace verdanis {

// How the script writes the literal a translation goes into, and so what the translation must not hold.
struct LiteralSyntax
{
    ScriptLanguage Language = ScriptLanguage::Jass;
    LuaDelimiter Delimiter;  // a Lua literal's quote or long bracket; a JASS literal's is always '"'
    bool ObjectCode = false; // the script hands the literal to FourCC: an object code, whatever its letters
};

// True when a script literal (its text as the map holds it, UTF-8) is code, not words for players: by
// its text (IsCodeLikeLiteral), or because the script hands it to FourCC ("Hpal" reads like a name, but
// names a hero type).
bool IsCodeLikeLiteral(std::string_view literal, const LiteralSyntax& syntax);

// The bytes a script literal written as syntax says stands for once the script reads it: its escapes
// resolved (JASS's \\ \" \n \r \t \b \f; all of Lua's in a quoted literal), a long bracket's first line
// break dropped. What the game would show of a translation; an escape the script refuses stays as written.
std::string LiteralValue(std::string_view text, const LiteralSyntax& syntax);

// How the map's script writes each of its literals. A project records neither its script's language nor
// the delimiter of a Lua literal, so the checks learn both from the map, as the builder does.
class ScriptSyntax
{
public:
    ScriptSyntax() = default; // a JASS script, or none
    static ScriptSyntax OfLuaScript(std::string_view script);

    ScriptLanguage Language() const { return m_language; }
    // The syntax of the literal at the entry's (Line, Index). A literal the script no longer has is taken
    // to stand between double quotes: the builder leaves it out anyway.
    LiteralSyntax Of(const TStrPair& literal) const;
    // IsCodeLikeLiteral for an entry of the project's literals.
    bool IsCodeLike(const TStrPair& literal) const;

private:
    static std::uint64_t Key(std::int32_t line, std::int32_t index);

    ScriptLanguage m_language = ScriptLanguage::Jass;
    std::unordered_map<std::uint64_t, LuaDelimiter> m_otherDelimiters; // Lua literals not between '"'
    std::unordered_set<std::uint64_t> m_objectCodes;                   // FourCC's arguments
};

// The syntax of the script that extraction and the builder choose in mapFile. A map without a script
// reads as JASS; an error when the map cannot be opened or its script cannot be read whole.
std::expected<ScriptSyntax, ProjectError> ReadScriptSyntax(const std::string& mapFile);

} // namespace verdanis
