/*
 * Places translated literals into a map script. The script is split into lines and its literals
 * are scanned. Each project entry is matched to a scanned literal by line and index, checked
 * against its source text and the refusal rules, and then queued as a replacement. The output
 * keeps the original bytes and swaps only the text between each chosen literal's delimiters, so
 * everything else survives byte for byte.
 */
#include "project/ScriptRewriter.h"

#include "project/MapText.h"
#include "project/ScriptScanner.h"
#include "project/TextRules.h"
#include "project/Utf8.h"

#include <algorithm>
#include <optional>

namespace verdanis {
ScriptRewrite RewriteScript(std::string_view script, const std::deque<TStrPair>& literals,
                            const TProgressProc& progress)
{
    ScriptRewrite result;
    const std::vector<TextLine> lines = SplitMapText(DropLeadingHighBytes(script));
    const std::vector<ScriptLiteral> found = ScanScriptLiterals(lines);
    std::vector<std::optional<std::string>> replacements(found.size());

    const auto total = static_cast<std::int64_t>(literals.size());
    std::int64_t position = 0;
    for (const TStrPair& entry : literals) {
        ++position;
        // An entry without a positive line is passed over with no skip report and no progress
        // call.
        if (entry.Line <= 0) {
            continue;
        }
        // A skip records the entry's zero-based place in the literal list.
        auto skip = [&](SkipReason reason) {
            result.Skipped.push_back(
                {EntryList::ScriptLiterals, static_cast<std::int32_t>(position - 1), reason});
        };
        // The binary search needs found sorted by line, then by index.
        auto it = std::ranges::lower_bound(found, std::pair{entry.Line, entry.Index}, {},
                                           [](const ScriptLiteral& l) {
                                               return std::pair{l.Line, l.Index};
                                           });
        if (it == found.end() || it->Line != entry.Line || it->Index != entry.Index) {
            skip(SkipReason::LiteralNotFound);
        } else if (Utf8ToAnsi(it->Text) != entry.SourceText) {
            skip(SkipReason::SourceMismatch);
        } else if (std::string text = AnsiToUtf8(entry.Translation); auto refusal = LiteralRefusal(text)) {
            skip(*refusal);
        } else {
            auto& slot = replacements[static_cast<std::size_t>(it - found.begin())];
            if (!slot) {
                ++result.ReplacedLiterals;
            }
            slot = std::move(text); // a later entry for the same literal wins, as it would in list order
        }
        if (progress) {
            progress(position, total);
        }
    }

    // The lines are views into script, so a literal's place in them is a place in the script's bytes.
    auto offset = [&](std::size_t line, std::size_t inLine) {
        return static_cast<std::size_t>(lines[line].Text.data() - script.data()) + inLine;
    };
    result.Script.reserve(script.size());
    std::size_t copied = 0;
    for (std::size_t i = 0; i < found.size(); ++i) {
        if (!replacements[i]) {
            continue;
        }
        const ScriptLiteral& literal = found[i];
        // OpenOffset + 1 steps past the opening delimiter, and copying resumes at CloseOffset, so
        // both delimiters stay. With the quote at byte 10 and the close at byte 15, bytes 0 to 10
        // are kept, the new text follows, and copying goes on from byte 15.
        const std::size_t open = offset(literal.OpenLine, literal.OpenOffset + 1);
        result.Script.append(script.substr(copied, open - copied));
        result.Script += FitLineBreaks(*replacements[i], script);
        copied = offset(literal.CloseLine, literal.CloseOffset);
    }
    result.Script.append(script.substr(copied));
    return result;
}

} // namespace verdanis
