/*
 * Turns a project's trigger strings and script literals into exchange entries and applies entries
 * read back from a file. ExportEntries picks entries by selection, converts their texts from ANSI
 * to UTF-8 and keys them "wts:position:index" or "j:line:index". ImportEntries resolves each key
 * back to a project entry, checks that the source text is still the same, and only then writes
 * translations. The line-break helpers let a file whose tool turned CR LF into LF still match the
 * project.
 */
#include "exchange/TextExchange.h"

#include "project/model/KtrProject.h"
#include "project/script/ScriptSyntax.h"
#include "project/text/Utf8.h"

#include <charconv>
#include <climits>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <utility>

namespace verdanis {

namespace {

// The list and the position in it that an imported key resolved to.
struct EntryRef
{
    EntryList List;
    std::int32_t Position;
};

// Reads "a:b" (two decimal numbers) after the key's prefix; nothing else may follow.
std::optional<std::pair<std::int32_t, std::int32_t>> ParseNumberPair(std::string_view text)
{
    // Splits at the first colon only, so "3:4:5" fails because "4:5" is not wholly a number;
    // "12:3" gives {12, 3}, while "12:" or ":3" gives nothing.
    const auto colon = text.find(':');
    if (colon == std::string_view::npos) {
        return std::nullopt;
    }
    auto number = [](std::string_view digits) -> std::optional<std::int32_t> {
        std::int32_t value = 0;
        const auto* end = digits.data() + digits.size();
        auto [ptr, ec] = std::from_chars(digits.data(), end, value);
        if (digits.empty() || ec != std::errc{} || ptr != end) {
            return std::nullopt;
        }
        return value;
    };
    auto first = number(text.substr(0, colon));
    auto second = number(text.substr(colon + 1));
    if (!first || !second) {
        return std::nullopt;
    }
    return std::pair{*first, *second};
}

// Review picks unmarked entries whose translation differs from the source. A value outside the
// enum falls through to true.
bool Selected(const TStrPair& pair, ExportSelection only)
{
    switch (only) {
    case ExportSelection::All:
        return true;
    case ExportSelection::Untranslated:
        return !pair.Translated();
    case ExportSelection::Review:
        return !pair.Translated() && pair.Translation != pair.SourceText;
    }
    return true;
}

// Adds a CR before each LF that lacks one: "a\nb\r\nc" becomes "a\r\nb\r\nc". The reserve allows
// for about one break per 16 bytes.
std::string CrLfFromLf(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) {
            out += '\r';
        }
        out += text[i];
    }
    return out;
}

// Drops a CR only when an LF follows, so a lone CR stays: "a\r\nb\rc" becomes "a\nb\rc".
std::string LfFromCrLf(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) {
            out += text[i];
        }
    }
    return out;
}

// No CR or LF other than as a CR LF pair.
bool NoLoneBreaks(std::string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')) {
            return false;
        }
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) {
            return false;
        }
    }
    return true;
}

} // namespace

bool UsesCrLfBreaksOnly(std::string_view text)
{
    // Needs at least one CR LF pair, so a text without breaks gives false and is never converted.
    return text.find("\r\n") != std::string_view::npos && NoLoneBreaks(text);
}

void UseLfBreaks(std::vector<ExchangeEntry>& entries)
{
    for (ExchangeEntry& entry : entries) {
        // Converts both texts or neither, so the translation's breaks always stay in the same form
        // as the source's. It requires only that the translation has no lone breaks, so a
        // translation without breaks passes unchanged.
        if (UsesCrLfBreaksOnly(entry.Source) && NoLoneBreaks(entry.Translation)) {
            entry.Source = LfFromCrLf(entry.Source);
            entry.Translation = LfFromCrLf(entry.Translation);
        }
    }
}

std::string TriggerStringKey(std::int32_t position, std::int32_t number)
{
    return "wts:" + std::to_string(position) + ":" + std::to_string(number);
}

std::string ScriptLiteralKey(std::int32_t line, std::int32_t index)
{
    return "j:" + std::to_string(line) + ":" + std::to_string(index);
}

std::vector<ExchangeEntry> ExportEntries(const TKtrProject& project, const ExportOptions& options)
{
    const ExportSelection only = options.Only;
    const ScriptSyntax jass;
    const ScriptSyntax& script = options.Script != nullptr ? *options.Script : jass;
    const std::string scriptName = script.Language() == ScriptLanguage::Lua ? "war3map.lua:" : "war3map.j:";
    std::vector<ExchangeEntry> entries;
    entries.reserve(project.TriggerStrings().size() + project.ScriptLiterals().size());
    // Counts every trigger string, including unselected ones. The key therefore holds the position
    // in the full list, which ImportEntries passes straight to GetTriggerString.
    std::int32_t position = 0;
    for (const TStrPair& pair : project.TriggerStrings()) {
        if (!Selected(pair, only)) {
            ++position;
            continue;
        }
        entries.push_back({TriggerStringKey(position, pair.Index),
                           AnsiToUtf8(pair.SourceText),
                           AnsiToUtf8(pair.Translation),
                           pair.Translated(),
                           {},
                           "war3map.wts STRING " + std::to_string(pair.Index)});
        ++position;
    }
    // Literal keys use the line and index instead of a position, so no counter is kept here.
    for (const TStrPair& pair : project.ScriptLiterals()) {
        if (!Selected(pair, only)) {
            continue;
        }
        if (options.SkipCodeLike && script.IsCodeLike(pair)) {
            continue;
        }
        const std::int32_t line = pair.LineNumber();
        std::string source = AnsiToUtf8(pair.SourceText);
        entries.push_back({ScriptLiteralKey(line, pair.Index),
                           std::move(source),
                           AnsiToUtf8(pair.Translation),
                           pair.Translated(),
                           scriptName + std::to_string(line),
                           {}});
    }
    return entries;
}

ImportReport ImportEntries(TKtrProject& project, const std::vector<ExchangeEntry>& entries,
                           bool applyMatching)
{
    // Script literals are found by (line, index); a project that holds one twice cannot tell them
    // apart, so such keys are refused rather than guessed.
    std::map<std::pair<std::int32_t, std::int32_t>, std::vector<std::int32_t>> literals;
    for (std::int32_t i = 0; i < project.ScriptLiteralCount(); ++i) {
        const TStrPair* pair = project.GetScriptLiteral(i);
        literals[{pair->LineNumber(), pair->Index}].push_back(i);
    }

    ImportReport report;
    struct Match
    {
        EntryRef Ref;
        const ExchangeEntry* Entry;
        bool LfBreaks; // the file carries the entry's CR LF breaks as LF
    };
    std::vector<Match> matches;
    std::set<std::string> seen;
    std::set<std::string> duplicates;
    // A first pass finds every key that appears more than once, so that all copies of it are
    // refused, the first one included.
    for (const ExchangeEntry& entry : entries) {
        if (!seen.insert(entry.Key).second) {
            duplicates.insert(entry.Key);
        }
    }

    for (const ExchangeEntry& entry : entries) {
        auto problem = [&](ImportProblemKind kind) {
            report.Problems.push_back({kind, entry.Key, entry.Source});
        };
        if (entry.Key.empty()) {
            problem(ImportProblemKind::NoKey);
            continue;
        }
        if (duplicates.contains(entry.Key)) {
            problem(ImportProblemKind::DuplicateKey);
            continue;
        }
        std::optional<EntryRef> ref;
        const std::string_view key = entry.Key;
        if (key.starts_with("wts:")) {
            if (auto numbers = ParseNumberPair(key.substr(4))) {
                const TStrPair* pair = project.GetTriggerString(numbers->first);
                // The stored index must equal the key's second number, so a key from a renumbered
                // string list becomes UnknownKey instead of landing on another string.
                if (pair != nullptr && pair->Index == numbers->second) {
                    ref = EntryRef{EntryList::TriggerStrings, numbers->first};
                }
            }
        } else if (key.starts_with("j:")) {
            if (auto numbers = ParseNumberPair(key.substr(2))) {
                auto found = literals.find(*numbers);
                // Refused before any match, so neither literal with that line and index is
                // changed.
                if (found != literals.end() && found->second.size() > 1) {
                    problem(ImportProblemKind::AmbiguousKey);
                    continue;
                }
                // A line of 0 or less never resolves and falls through to UnknownKey.
                if (found != literals.end() && numbers->first > 0) {
                    ref = EntryRef{EntryList::ScriptLiterals, found->second.front()};
                }
            }
        }
        if (!ref) {
            problem(ImportProblemKind::UnknownKey);
            continue;
        }
        const TStrPair* pair = project.GetEntry(ref->List, ref->Position);
        const std::string source = AnsiToUtf8(pair->SourceText);
        // For example, a project source "a\r\nb" and a file source "a\nb" match on the second
        // branch. The LfBreaks flag is then set so that CR LF breaks are restored in the
        // translation when it is applied.
        if (source == entry.Source) {
            matches.push_back({*ref, &entry, false});
        } else if (entry.Source.find('\r') == std::string::npos && UsesCrLfBreaksOnly(source) &&
                   CrLfFromLf(entry.Source) == source) {
            matches.push_back({*ref, &entry, true});
        } else {
            problem(ImportProblemKind::SourceChanged);
        }
    }
    // Counted before deciding whether to apply, so it is reported even when nothing is written.
    report.Matched = static_cast<std::int32_t>(matches.size());

    // Any problem leaves the project untouched unless the caller asks for the matching entries to
    // be applied anyway.
    if (!report.Problems.empty() && !applyMatching) {
        return report;
    }
    for (const auto& [ref, entry, lfBreaks] : matches) {
        TStrPair* pair = project.GetEntry(ref.List, ref.Position);
        std::string translation = Utf8ToAnsi(lfBreaks ? CrLfFromLf(entry->Translation) : entry->Translation);
        // Changed counts only entries whose text or mark actually differs. Every matched entry is
        // still written below.
        if (translation != pair->Translation || entry->Translated != pair->Translated()) {
            ++report.Changed;
        }
        pair->Translation = std::move(translation);
        pair->SetTranslated(entry->Translated);
    }
    report.Applied = true;
    return report;
}

} // namespace verdanis
