/*
 * Places translated entries on scanned literals by their (Line, Index) numbers and keeps at most
 * one accepted replacement per literal. It then rebuilds the script by copying the bytes between
 * literals and inserting each replacement. Each caller supplies the places, a refusal test for its
 * language and, optionally, a last transform of the text.
 */
#include "project/script/LiteralSplice.h"

#include "project/text/Utf8.h"

#include <algorithm>

namespace verdanis {

bool IsCountedLiteral(std::string_view text)
{
    // Only a reference longer than the prefix goes uncounted: "TRIGSTR_" alone (8 bytes) is
    // counted, while "TRIGSTR_001" is not.
    constexpr std::string_view kTriggerStringReference = "TRIGSTR_";
    return !text.empty() &&
           !(text.size() > kTriggerStringReference.size() && text.starts_with(kTriggerStringReference));
}

ScriptRewrite SpliceLiterals(
    std::string_view script, const std::vector<LiteralPlace>& found, const std::deque<TStrPair>& literals,
    const TProgressProc& progress,
    const std::function<std::optional<SkipReason>(std::string_view text, std::size_t literal)>& refusal,
    const std::function<std::string(std::string text)>& fit)
{
    ScriptRewrite result;
    // There is one slot per found place, in the same order, so a literal's index into found also
    // picks its replacement.
    std::vector<std::optional<std::string>> replacements(found.size());

    const auto total = static_cast<std::int64_t>(literals.size());
    std::int64_t position = 0;
    for (const TStrPair& entry : literals) {
        ++position;
        // An entry whose Line is zero or negative is passed over with neither a skip record nor a
        // progress report.
        if (entry.Line <= 0) {
            continue;
        }
        auto skip = [&](SkipReason reason) {
            result.Skipped.push_back(
                {EntryList::ScriptLiterals, static_cast<std::int32_t>(position - 1), reason});
        };
        // The binary search needs found sorted by (Line, Index), and the hit is checked
        // afterwards, because lower_bound returns the next larger place when the pair is absent.
        auto it = std::ranges::lower_bound(found, std::pair{entry.Line, entry.Index}, {},
                                           [](const LiteralPlace& l) {
                                               return std::pair{l.Line, l.Index};
                                           });
        const auto literal = static_cast<std::size_t>(it - found.begin());
        if (it == found.end() || it->Line != entry.Line || it->Index != entry.Index) {
            skip(SkipReason::LiteralNotFound);
        } else if (Utf8ToAnsi(it->Text) != entry.SourceText) {
            skip(SkipReason::SourceMismatch);
        } else if (std::string text = AnsiToUtf8(entry.Translation); auto refused = refusal(text, literal)) {
            skip(*refused);
        } else {
            auto& slot = replacements[literal];
            // ReplacedLiterals counts literals, not entries, so a second accepted entry for the
            // same literal does not raise it.
            if (!slot) {
                ++result.ReplacedLiterals;
            }
            slot = std::move(text); // a later entry for the same literal wins, as it would in list order
        }
        if (progress) {
            progress(position, total);
        }
    }

    result.Script.reserve(script.size());
    std::size_t copied = 0;
    for (std::size_t i = 0; i < found.size(); ++i) {
        if (!replacements[i]) {
            continue;
        }
        // Begin offsets must rise with i, because each copy starts where the previous literal's
        // End left off. fit runs only here, after refusal has judged the unfitted text.
        result.Script.append(script.substr(copied, found[i].Begin - copied));
        result.Script += fit ? fit(std::move(*replacements[i])) : *replacements[i];
        copied = found[i].End;
    }
    result.Script.append(script.substr(copied));
    return result;
}

} // namespace verdanis
