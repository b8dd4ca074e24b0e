#include "project/ScriptRewriter.h"

#include "project/ScriptScanner.h"
#include "project/TextRules.h"
#include "project/Utf8.h"

#include <algorithm>
#include <optional>

namespace verdanis {
namespace {

struct Place
{
    std::size_t Line;
    std::size_t Offset;
};

// Appends the script from one place to another, every line break passed on the way as CR LF.
void AppendRange(std::string& out, const std::vector<TextLine>& lines, Place from, Place to)
{
    for (std::size_t line = from.Line; line <= to.Line; ++line) {
        std::string_view text = lines[line].Text;
        std::size_t begin = line == from.Line ? from.Offset : 0;
        std::size_t end = line == to.Line ? to.Offset : text.size();
        out.append(text.substr(begin, end - begin));
        if (line != to.Line) {
            out += "\r\n";
        }
    }
}

} // namespace

ScriptRewrite RewriteScriptLines(const std::vector<TextLine>& lines, const std::deque<TStrPair>& literals,
                                 const TProgressProc& progress)
{
    ScriptRewrite result;
    const std::vector<ScriptLiteral> found = ScanScriptLiterals(lines);
    std::vector<std::optional<std::string>> replacements(found.size());

    const auto total = static_cast<std::int64_t>(literals.size());
    std::int64_t position = 0;
    for (const TStrPair& entry : literals) {
        ++position;
        if (entry.Line <= 0) {
            continue;
        }
        auto skip = [&](SkipReason reason) {
            result.Skipped.push_back(
                {EntryList::ScriptLiterals, static_cast<std::int32_t>(position - 1), reason});
        };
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

    if (lines.empty()) {
        return result;
    }
    std::size_t size = 0;
    for (const TextLine& line : lines) {
        size += line.Text.size() + 2;
    }
    result.Script.reserve(size);
    Place cursor{0, 0};
    for (std::size_t i = 0; i < found.size(); ++i) {
        if (!replacements[i]) {
            continue;
        }
        const ScriptLiteral& literal = found[i];
        AppendRange(result.Script, lines, cursor, {literal.OpenLine, literal.OpenOffset + 1});
        result.Script += *replacements[i];
        cursor = {literal.CloseLine, literal.CloseOffset};
    }
    AppendRange(result.Script, lines, cursor, {lines.size() - 1, lines.back().Text.size()});
    result.Script += "\r\n";
    return result;
}

ScriptRewrite RewriteScript(std::string_view script, const std::deque<TStrPair>& literals,
                            const TProgressProc& progress)
{
    return RewriteScriptLines(SplitMapText(DropLeadingHighBytes(script)), literals, progress);
}

} // namespace verdanis
