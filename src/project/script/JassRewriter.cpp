/*
 * Rewrites a JASS script with the project's translations. The script is split into lines and
 * scanned for literals, and each literal's byte range in the original script is worked out.
 * SpliceLiterals then swaps the texts in, refusing translations that break literal syntax and
 * fitting line breaks to the script's own form.
 */
#include "project/script/JassRewriter.h"

#include "project/checks/TextRules.h"
#include "project/script/JassScanner.h"
#include "project/text/MapText.h"
#include "project/text/Utf8.h"

#include <algorithm>
#include <optional>

namespace verdanis {
ScriptRewrite RewriteJassScript(std::string_view script, const std::deque<TStrPair>& literals,
                                const TProgressProc& progress)
{
    const std::vector<TextLine> lines = SplitMapText(DropLeadingHighBytes(script));
    // The lines are views into script, so a literal's place in them is a place in the script's bytes.
    auto offset = [&](std::size_t line, std::size_t inLine) {
        return static_cast<std::size_t>(lines[line].Text.data() - script.data()) + inLine;
    };
    const std::vector<JassLiteral> scanned = ScanJassLiterals(lines);
    std::vector<LiteralPlace> found;
    found.reserve(scanned.size());
    for (const JassLiteral& literal : scanned) {
        // The start is one byte past the opening quote and the end is the closing quote itself, so
        // the range covers only the literal's contents.
        found.push_back({literal.Line, literal.Index, offset(literal.OpenLine, literal.OpenOffset + 1),
                         offset(literal.CloseLine, literal.CloseOffset), literal.Text});
    }
    return SpliceLiterals(
        script, found, literals, progress,
        [](std::string_view text, std::size_t) { return LiteralRefusal(text, LiteralSyntax{}); },
        [lfOnly = SplitsAtLf(script)](std::string text) { return FitLineBreaks(text, lfOnly); });
}

} // namespace verdanis
