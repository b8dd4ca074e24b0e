/*
 * Compares a translation with its source and lists what the game or the builder would treat
 * differently. CheckEntry first brings both texts to UTF-8 through MapBytes and reports the
 * builder's own refusal of the translation as an error. It then reads the markup of both texts
 * with ReadMarkup and compares colour codes, "|r", "|n", line breaks, data references, edge
 * spaces, hotkey length and literal size. kKinds gives each finding kind its name and severity by
 * enum position, and CheckProject runs every entry of both lists and tallies the results.
 */
#include "project/checks/TextChecks.h"

#include "project/checks/CodeLikeLiterals.h"
#include "project/checks/TextRules.h"
#include "project/text/CodePage.h"
#include "project/text/Utf8.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <optional>

namespace verdanis {
namespace {

bool IsHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
bool IsAlnum(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
char Lower(char c)
{
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// What the game draws differently: its "|" codes, line breaks and data references, read once.
struct Markup
{
    // Sorted once reading ends, so only which colours appear and how often are compared, not their
    // order.
    std::vector<std::uint32_t> Colours; // the 8 digits' value
    // Each holds up to 10 bytes starting at a "|c" that is not followed by eight hex digits.
    std::vector<std::string_view> Malformed;
    std::int64_t Ends = 0;      // |r
    std::int64_t LineCodes = 0; // |n
    std::int64_t LineBreaks = 0;
    std::vector<std::string_view> References; // <A000,DataA1>, <AHbz,Dur1,%>
};

// "<" four letters or digits "," a field name, optionally "," and a short format, ">".
std::size_t DataReferenceLength(std::string_view text)
{
    // The shortest reference, "<A000,D>", is 8 bytes: "<", four codes, a comma, one field letter
    // and ">".
    if (text.size() < 8 || text[0] != '<' || !std::all_of(text.begin() + 1, text.begin() + 5, IsAlnum) ||
        text[5] != ',') {
        return 0;
    }
    std::size_t i = 6;
    while (i < text.size() && IsAlnum(text[i])) {
        ++i;
    }
    // i == 6 means the field name is empty; reaching the end means no closing ">" was found.
    if (i == 6 || i == text.size()) {
        return 0;
    }
    if (text[i] == ',') {
        std::size_t format = ++i;
        // The format runs to at most 3 bytes: "<AHbz,Dur1,%>" has the format "%" and a total
        // length of 13.
        while (i < text.size() && i - format < 3 && text[i] != '>' && text[i] != '<' && text[i] != ',' &&
               text[i] != ' ') {
            ++i;
        }
        if (i == format || i == text.size()) {
            return 0;
        }
    }
    // A longer format, or any other byte after the field, leaves no ">" at i, so the text is not a
    // reference.
    return text[i] == '>' ? i + 1 : 0;
}

Markup ReadMarkup(std::string_view text, EntryList list, const LiteralSyntax& syntax)
{
    Markup markup;
    const bool literal = list == EntryList::ScriptLiterals;
    const bool lua = literal && syntax.Language == ScriptLanguage::Lua;
    // A long bracket takes its bytes as they stand: a backslash there is only a backslash.
    const bool escapes = literal && !(lua && syntax.Delimiter.IsLongBracket());
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == '|' && i + 1 < text.size()) {
            const char code = Lower(text[i + 1]);
            if (code == 'c') {
                // "|cffff0000" takes 10 bytes and stores the value 0xffff0000.
                if (i + 10 <= text.size() &&
                    std::all_of(text.begin() + static_cast<std::ptrdiff_t>(i) + 2,
                                text.begin() + static_cast<std::ptrdiff_t>(i) + 10, IsHex)) {
                    std::uint32_t value = 0;
                    std::from_chars(text.data() + i + 2, text.data() + i + 10, value, 16);
                    markup.Colours.push_back(value);
                    i += 10;
                } else {
                    // Only "|c" is skipped, so the bytes after a malformed code are read again as
                    // ordinary text.
                    markup.Malformed.push_back(text.substr(i, std::min<std::size_t>(10, text.size() - i)));
                    i += 2;
                }
                continue;
            }
            // Any other pair after "|" is skipped whole; "|R" counts the same as "|r" because the
            // code is lowered.
            markup.Ends += code == 'r';
            markup.LineCodes += code == 'n';
            i += 2; // "||" is a drawn bar, never the start of a code
            continue;
        }
        if (c == '\r' || c == '\n') {
            ++markup.LineBreaks;
            // "\r\n" is one line break, not two.
            i += c == '\r' && i + 1 < text.size() && text[i + 1] == '\n' ? 2 : 1;
            continue;
        }
        if (c == '\\' && escapes && i + 1 < text.size()) {
            if (lua) {
                const std::size_t length = LuaEscapeLength(text, i);
                markup.LineBreaks += length != 0 && LuaEscapeValue(text.substr(i, length)) == "\n";
                // A length below 2, such as 0 for an unrecognised escape, still moves two bytes,
                // so the loop always advances.
                i += std::max<std::size_t>(length, 2);
            } else {
                // In Jass only "\n" is a break; "\\n" is an escaped backslash followed by a plain
                // "n", because the pair is skipped as one.
                markup.LineBreaks += text[i + 1] == 'n';
                i += 2;
            }
            continue;
        }
        if (c == '<') {
            if (std::size_t length = DataReferenceLength(text.substr(i))) {
                markup.References.push_back(text.substr(i, length));
                i += length;
                continue;
            }
        }
        ++i;
    }
    std::ranges::sort(markup.Colours);
    // References are sorted and made unique, so repeating a reference in a translation is not a
    // difference.
    std::ranges::sort(markup.References);
    markup.References.erase(std::ranges::unique(markup.References).begin(), markup.References.end());
    return markup;
}

std::int64_t CountCharacters(std::string_view utf8)
{
    // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), that is one per code
    // point: "é" counts 1.
    return std::ranges::count_if(utf8, [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
}

std::int64_t LeadingSpaces(std::string_view text)
{
    // An all-space text makes find_first_not_of return npos, which is clamped to the size: "   "
    // gives 3.
    return static_cast<std::int64_t>(std::min(text.find_first_not_of(' '), text.size()));
}
std::int64_t TrailingSpaces(std::string_view text)
{
    std::size_t last = text.find_last_not_of(' ');
    // For "ab  ", last is 1 and the result is 4 - 1 - 1 = 2; an all-space text counts its whole
    // size.
    return static_cast<std::int64_t>(last == std::string_view::npos ? text.size() : text.size() - last - 1);
}

std::string OneSideOnly(const std::vector<std::string_view>& a, const std::vector<std::string_view>& b)
{
    std::vector<std::string_view> differ;
    // Both inputs must be sorted, as ReadMarkup leaves them; the result lists references that
    // appear on one side only.
    std::ranges::set_symmetric_difference(a, b, std::back_inserter(differ));
    std::string joined;
    for (std::string_view reference : differ) {
        joined += joined.empty() ? "" : " ";
        joined += reference;
    }
    return joined;
}

// The finding for the builder's refusal of a translation. Every reason is named, so that a new one
// is a compiler warning here rather than silently some other finding.
std::optional<FindingKind> ToKind(SkipReason reason)
{
    switch (reason) {
    case SkipReason::BreaksLiteral:
        return FindingKind::BreaksLiteral;
    case SkipReason::UnknownEscape:
        return FindingKind::UnknownEscape;
    case SkipReason::LiteralTooLong:
        return FindingKind::LiteralTooLong;
    case SkipReason::BreaksLuaLiteral:
        return FindingKind::BreaksLuaLiteral;
    case SkipReason::BreaksTriggerEntry:
        return FindingKind::BreaksTriggerEntry;
    // What the build finds in the map's script, never in a translation's text.
    case SkipReason::SourceMismatch:
    case SkipReason::LiteralNotFound:
        return std::nullopt;
    }
    // Reached only for a value outside the named enumerators.
    return std::nullopt;
}

struct KindInfo
{
    std::string_view Name;
    Severity Level;
};

// Indexed by the FindingKind value, so the order must follow the enum; the static_assert checks
// only the count.
constexpr std::array kKinds = {
    KindInfo{"breaks-literal", Severity::Error},      KindInfo{"unknown-escape", Severity::Error},
    KindInfo{"literal-too-long", Severity::Error},    KindInfo{"breaks-trigger-entry", Severity::Error},
    KindInfo{"breaks-lua-literal", Severity::Error},  KindInfo{"unknown-lua-escape", Severity::Error},
    KindInfo{"colour-codes", Severity::Warning},      KindInfo{"malformed-colour-code", Severity::Warning},
    KindInfo{"colour-ends", Severity::Warning},       KindInfo{"line-codes", Severity::Warning},
    KindInfo{"line-breaks", Severity::Warning},       KindInfo{"data-references", Severity::Warning},
    KindInfo{"edge-spaces", Severity::Warning},       KindInfo{"empty-translation", Severity::Warning},
    KindInfo{"code-like-literal", Severity::Warning}, KindInfo{"trigger-string-reference", Severity::Warning},
    KindInfo{"hotkey-length", Severity::Warning},     KindInfo{"long-literal", Severity::Warning},
};
static_assert(kKinds.size() == static_cast<std::size_t>(FindingKind::LongLiteral) + 1);

// A project text as the map holds it. Most texts are the map's bytes already (a UTF-8 code page, or
// ASCII in any): those are only looked at, not copied.
class MapBytes
{
public:
    explicit MapBytes(std::string_view ansi)
    {
        // A text stays as it is when it holds no NUL byte and is either valid UTF-8 under a UTF-8
        // code page or all ASCII; otherwise it is converted.
        const bool asIs =
            ansi.find('\0') == std::string_view::npos &&
            (AnsiCodePage().IsUtf8()
                 ? FindInvalidUtf8(ansi) == std::string_view::npos
                 : std::ranges::all_of(ansi, [](char c) { return static_cast<unsigned char>(c) < 0x80; }));
        if (asIs) {
            m_view = ansi;
        } else {
            m_converted = AnsiToUtf8(ansi);
            m_view = m_converted;
        }
    }
    // m_view may point into m_converted, so a copy would view the original's buffer.
    MapBytes(const MapBytes&) = delete;
    MapBytes& operator=(const MapBytes&) = delete;
    std::string_view View() const { return m_view; }

private:
    std::string m_converted;
    std::string_view m_view;
};

} // namespace

std::string_view KindName(FindingKind kind)
{
    return kKinds[static_cast<std::size_t>(kind)].Name;
}

Severity SeverityOf(FindingKind kind)
{
    return kKinds[static_cast<std::size_t>(kind)].Level;
}

bool HasError(const std::vector<Finding>& findings)
{
    return std::ranges::any_of(findings, [](const Finding& f) { return f.Level == Severity::Error; });
}

std::vector<Finding> CheckEntry(EntryList list, std::string_view sourceAnsi, std::string_view translationAnsi,
                                bool marked, const LiteralSyntax& syntax)
{
    std::vector<Finding> findings;
    // Equal texts give no findings at all, even on an entry that is not marked.
    if (sourceAnsi == translationAnsi) {
        return findings;
    }
    auto add = [&](FindingKind kind, std::string text = {}, std::int64_t source = 0,
                   std::int64_t translation = 0) {
        findings.push_back({kind, SeverityOf(kind), std::move(text), source, translation});
    };
    // As the map holds them: a double-byte code page may have "\" or "|" inside a character.
    const MapBytes sourceBytes(sourceAnsi);
    const MapBytes translationBytes(translationAnsi);
    const std::string_view source = sourceBytes.View();
    const std::string_view translation = translationBytes.View();
    const bool literal = list == EntryList::ScriptLiterals;
    const bool jassLiteral = literal && syntax.Language == ScriptLanguage::Jass;

    // These are the builder's own rules, so an error here means the builder leaves the entry out.
    const auto refusal = literal ? LiteralRefusal(translation, syntax) : TriggerEntryRefusal(translation);
    // Reasons that ToKind maps to nullopt add no finding.
    if (const std::optional<FindingKind> refused = refusal ? ToKind(*refusal) : std::nullopt) {
        FindingKind kind = *refused;
        std::string text;
        if (kind == FindingKind::UnknownEscape) {
            // Quotes the two bytes at the position FindUnknownEscape returns, such as "\q".
            text = std::string(translation.substr(FindUnknownEscape(translation), 2));
        } else if (kind == FindingKind::BreaksLuaLiteral) {
            // One refusal for the builder, two findings here: a refused escape wants other words.
            const LuaLiteralFault fault = FindLuaLiteralFault(translation, syntax.Delimiter);
            if (fault.What == LuaLiteralFault::Kind::UnknownEscape) {
                kind = FindingKind::UnknownLuaEscape;
            }
            text = std::string(fault.In(translation));
        }
        add(kind, std::move(text), static_cast<std::int64_t>(source.size()),
            static_cast<std::int64_t>(translation.size()));
    }

    // A marked but empty translation of a non-empty source is reported alone; the markup and space
    // checks are skipped.
    if (marked && translation.empty() && !source.empty()) {
        add(FindingKind::EmptyTranslation);
        return findings; // every other difference follows from the missing text
    }

    const Markup from = ReadMarkup(source, list, syntax);
    const Markup to = ReadMarkup(translation, list, syntax);
    if (from.Colours != to.Colours) {
        add(FindingKind::ColourCodes, {}, static_cast<std::int64_t>(from.Colours.size()),
            static_cast<std::int64_t>(to.Colours.size()));
    }
    if (to.Malformed.size() > from.Malformed.size()) {
        // Reported only when the translation has more malformed codes than the source, quoting the
        // translation's first one.
        add(FindingKind::MalformedColourCode, std::string(to.Malformed.front()));
    }
    if (from.Ends != to.Ends) {
        add(FindingKind::ColourEnds, {}, from.Ends, to.Ends);
    }
    if (from.LineCodes != to.LineCodes) {
        add(FindingKind::LineCodes, {}, from.LineCodes, to.LineCodes);
    }
    if (from.LineBreaks != to.LineBreaks) {
        add(FindingKind::LineBreaks, {}, from.LineBreaks, to.LineBreaks);
    }
    if (from.References != to.References) {
        add(FindingKind::DataReferences, OneSideOnly(from.References, to.References));
    }
    if (LeadingSpaces(source) != LeadingSpaces(translation)) {
        add(FindingKind::EdgeSpaces, "leading", LeadingSpaces(source), LeadingSpaces(translation));
    }
    if (TrailingSpaces(source) != TrailingSpaces(translation)) {
        add(FindingKind::EdgeSpaces, "trailing", TrailingSpaces(source), TrailingSpaces(translation));
    }
    // Any change to a literal whose source looks like code is flagged, since translating it can
    // break the map.
    if (literal && IsCodeLikeLiteral(source, syntax)) {
        add(FindingKind::CodeLikeLiteral);
    }
    if (translation.starts_with("TRIGSTR_")) {
        add(FindingKind::TriggerStringReference);
    }
    // A one-character source is treated as a hotkey: "Q" translated as "Qu" reports 1 against 2.
    if (CountCharacters(source) == 1 && CountCharacters(translation) != 1) {
        add(FindingKind::HotkeyLength, {}, 1, CountCharacters(translation));
    }
    // Only the range between kSafeLiteralBytes and the builder's limit warns, since a literal over
    // the limit is already an error through the refusal.
    if (jassLiteral && translation.size() > kSafeLiteralBytes && !LiteralTooLong(translation)) {
        add(FindingKind::LongLiteral, {}, static_cast<std::int64_t>(source.size()),
            static_cast<std::int64_t>(translation.size()));
    }
    return findings;
}

std::vector<Finding> CheckEntry(EntryList list, const TStrPair& entry, const ScriptSyntax& script)
{
    return CheckEntry(list, entry.SourceText, entry.Translation, entry.Translated(),
                      list == EntryList::ScriptLiterals ? script.Of(entry) : LiteralSyntax{});
}

ProjectFindings CheckProject(const TKtrProject& project, const ScriptSyntax& script)
{
    ProjectFindings result;
    auto checkList = [&](EntryList list, const std::deque<TStrPair>& entries) {
        // position is the index within its own list and advances for every entry, including those
        // with no findings.
        std::int32_t position = 0;
        for (const TStrPair& entry : entries) {
            std::vector<Finding> findings = CheckEntry(list, entry, script);
            if (!findings.empty()) {
                const bool error = HasError(findings);
                for (const Finding& finding : findings) {
                    (finding.Level == Severity::Error ? result.Errors : result.Warnings) += 1;
                }
                // Counts marked entries that carry at least one error, the ones the builder would
                // leave out.
                result.MarkedEntriesWithErrors += error && entry.Translated();
                result.Entries.push_back({list, position, std::move(findings)});
            }
            ++position;
        }
    };
    checkList(EntryList::TriggerStrings, project.TriggerStrings());
    checkList(EntryList::ScriptLiterals, project.ScriptLiterals());
    return result;
}

} // namespace verdanis
