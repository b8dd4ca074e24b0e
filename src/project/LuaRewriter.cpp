/*
 * Writes the project's translations into a Lua script. Each list entry is matched by line and
 * index to a literal scanned from the script, checked against that literal's current text, and
 * converted to UTF-8. The converted text must also not break the literal. Entries that fail are
 * recorded as skipped under their list position, and the replacements that pass are spliced into
 * the script in a single pass.
 */
#include "project/LuaRewriter.h"

#include "project/LuaLiteralRules.h"
#include "project/LuaScanner.h"
#include "project/Utf8.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace verdanis {

ScriptRewrite RewriteLuaScript(std::string_view script, const std::deque<TStrPair>& literals,
                               const TProgressProc& progress)
{
    ScriptRewrite result;
    const std::vector<LuaLiteral> found = ScanLuaLiterals(script);
    std::vector<std::optional<std::string>> replacements(found.size());

    const auto total = static_cast<std::int64_t>(literals.size());
    std::int64_t position = 0;
    for (const TStrPair& entry : literals) {
        ++position;
        // Entries with no line are passed over with no skip record and no progress call.
        if (entry.Line <= 0) {
            continue;
        }
        auto skip = [&](SkipReason reason) {
            result.Skipped.push_back(
                {EntryList::ScriptLiterals, static_cast<std::int32_t>(position - 1), reason});
        };
        // lower_bound needs found sorted by (Line, Index). An exact match must still be checked,
        // because lower_bound can stop at the next literal.
        auto it =
            std::ranges::lower_bound(found, std::pair{entry.Line, entry.Index}, {}, [](const LuaLiteral& l) {
                return std::pair{l.Line, l.Index};
            });
        if (it == found.end() || it->Line != entry.Line || it->Index != entry.Index) {
            skip(SkipReason::LiteralNotFound);
        } else if (Utf8ToAnsi(it->Text(script)) != entry.SourceText) {
            skip(SkipReason::SourceMismatch);
        } else if (std::string text = AnsiToUtf8(entry.Translation); BreaksLuaLiteral(text, it->Delimiter)) {
            skip(SkipReason::BreaksLuaLiteral);
        } else {
            auto& slot = replacements[static_cast<std::size_t>(it - found.begin())];
            if (!slot) {
                ++result.ReplacedLiterals;
            }
            // Only the first replacement of a literal adds to ReplacedLiterals, so the count is of
            // literals, not entries.
            slot = std::move(text); // a later entry for the same literal wins, as it would in list order
        }
        if (progress) {
            progress(position, total);
        }
    }

    // The original size plus every replacement is more than the result needs, because each
    // replaced span is dropped.
    std::size_t size = script.size();
    for (std::size_t i = 0; i < found.size(); ++i) {
        if (replacements[i]) {
            size += replacements[i]->size();
        }
    }
    result.Script.reserve(size);
    std::size_t cursor = 0;
    for (std::size_t i = 0; i < found.size(); ++i) {
        if (!replacements[i]) {
            continue;
        }
        // This copies the script from the previous replaced literal's End up to this literal's
        // Begin. It relies on the literals being in order and not overlapping.
        result.Script.append(script.substr(cursor, found[i].Begin - cursor));
        result.Script += *replacements[i];
        cursor = found[i].End;
    }
    // The rest after the last replaced literal, or the whole script when nothing was replaced.
    result.Script.append(script.substr(cursor));
    return result;
}

} // namespace verdanis
