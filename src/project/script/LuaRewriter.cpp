/*
 * Adapts the Lua scanner's literals to the shared splice and refuses translations by Lua's literal
 * rules for each literal's own delimiter.
 */
#include "project/script/LuaRewriter.h"

#include "project/checks/TextRules.h"
#include "project/script/LuaScanner.h"

#include <optional>

namespace verdanis {

ScriptRewrite RewriteLuaScript(std::string_view script, const std::deque<TStrPair>& literals,
                               const TProgressProc& progress)
{
    const std::vector<LuaLiteral> scanned = ScanLuaLiterals(script);
    std::vector<LiteralPlace> found;
    found.reserve(scanned.size());
    for (const LuaLiteral& literal : scanned) {
        // found is built one to one from scanned in scan order, which keeps it sorted by (Line,
        // Index) and lets an index into found also index scanned.
        found.push_back({literal.Line, literal.Index, literal.Begin, literal.End, literal.Text(script)});
    }
    return SpliceLiterals(
        script, found, literals, progress,
        [&scanned](std::string_view text, std::size_t literal) -> std::optional<SkipReason> {
            // No fit is passed, so accepted translations are written unchanged.
            return LiteralRefusal(text, {ScriptLanguage::Lua, scanned[literal].Delimiter});
        });
}

} // namespace verdanis
