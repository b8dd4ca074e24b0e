/*
 * Tests RewriteJassScript, which takes the original script bytes, the list of script-literal
 * entries and an optional progress procedure. It returns the new Script, the number of
 * ReplacedLiterals, and the Skipped entries with their list position and reason. Entries with a
 * positive line are applied, while those with a negative line, as extraction stores them, are
 * neither applied nor reported. An applied entry is found by line and per-line index, its source
 * is compared through the ANSI code page, and its translation is checked with BreaksLiteral before
 * it replaces the literal. Parameterized suites cover byte-exact output, several literals on one
 * line, each skip reason and the escape rule.
 */
#include "project/script/JassRewriter.h"
#include "project/text/CodePage.h"

#include <gtest/gtest.h>

#include <utility>

namespace verdanis {
namespace {

using Calls = std::vector<std::pair<std::int64_t, std::int64_t>>;

// Builds an entry in field order: line, index, source, translation. A positive line marks it for
// replacement, while a negative line leaves it as extraction stored it.
TStrPair Marked(std::int32_t line, std::int32_t index, std::string source, std::string translation)
{
    return {line, index, std::move(source), std::move(translation)};
}

// ---- layout: what comes back when nothing is replaced ----

struct LayoutCase
{
    const char* name;
    std::string script;
};
void PrintTo(const LayoutCase& c, std::ostream* os)
{
    *os << c.name;
}

class ScriptLayout : public testing::TestWithParam<LayoutCase>
{
};

// Bytes no translation replaces come back as the map has them, including what the project's model
// cannot hold (zero bytes, bytes of no code page) and what extraction passes over.
TEST_P(ScriptLayout, UntranslatedScriptComesBackByteForByte)
{
    std::deque<TStrPair> untranslated = {{-1, 0, "a", "A"}};
    ScriptRewrite rewrite = RewriteJassScript(GetParam().script, untranslated, {});
    EXPECT_EQ(rewrite.Script, GetParam().script);
    EXPECT_EQ(rewrite.ReplacedLiterals, 0);
    EXPECT_TRUE(rewrite.Skipped.empty());
}

using namespace std::string_literals;

// Covers line-break shapes, bytes that are not valid UTF-8 and zero bytes. The s suffix keeps a
// string's zero byte, which a plain literal would end at.
INSTANTIATE_TEST_SUITE_P(
    Scripts, ScriptLayout,
    testing::Values(LayoutCase{"CrLf", "f(\"a\")\r\nb\r\n"},
                    LayoutCase{"ByteOrderMark", "\xEF\xBB\xBF"
                                                "a\r\nb\r\n"},
                    LayoutCase{"LastLineWithoutBreak", "a\r\nb"}, LayoutCase{"LoneCr", "a\rb\r"},
                    LayoutCase{"EmptyLines", "a\r\n\r\n\r\nb\r\n"},
                    LayoutCase{"LoneLfInsideALine", "a\r\nb\nc\r\n"}, LayoutCase{"LfOnly", "a\nb\n\nc"},
                    LayoutCase{"NonAsciiBytes", "s = \"\xE4\xBD\xA0\"\r\n"},
                    LayoutCase{"InvalidUtf8", "s = \"\xC3\x28\xFF\"\r\n// \xE4\xBD\r\n"},
                    LayoutCase{"ZeroInsideALine", "call f(\"a\")\0 rest of the line\r\nendfunction\r\n"s},
                    LayoutCase{"ZeroStartsALine", "function f\r\n\0call g(\"b\")\r\nendfunction\r\n"s},
                    LayoutCase{"Empty", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScriptRewriter, ZeroBytesSurviveAroundAReplacedLiteral)
{
    // The literal after the zero byte is not offered (extraction cuts the line there); the one
    // before it is replaced, and the bytes after the zero byte, the rest of the script included,
    // stay as they were.
    const std::string script = "call f(\"a\")\0 g(\"b\")\r\n\0call h(\"c\")\r\nendfunction\r\n"s;
    std::deque<TStrPair> literals = {Marked(1, 0, "a", "A"), Marked(1, 1, "b", "B")};
    ScriptRewrite rewrite = RewriteJassScript(script, literals, {});
    EXPECT_EQ(rewrite.Script, "call f(\"A\")\0 g(\"b\")\r\n\0call h(\"c\")\r\nendfunction\r\n"s);
    EXPECT_EQ(rewrite.ReplacedLiterals, 1);
    ASSERT_EQ(rewrite.Skipped.size(), 1u);
    EXPECT_EQ(rewrite.Skipped[0].Reason, SkipReason::LiteralNotFound);
}

// ---- several marked literals on one line ----

struct SameLineCase
{
    const char* name;
    std::string first, second, third;
};
void PrintTo(const SameLineCase& c, std::ostream* os)
{
    *os << c.name;
}

class SameLineLiterals : public testing::TestWithParam<SameLineCase>
{
};

// The literals are numbered before any is replaced: whatever a translation holds (nothing, a
// "TRIGSTR_" reference, escaped quotes), the next entry still reaches its own literal.
TEST_P(SameLineLiterals, EachTranslationLandsOnItsOwnLiteral)
{
    const SameLineCase& c = GetParam();
    std::string script = "function f takes nothing returns nothing\r\n"
                         "call g(\"one\", \"\", \"TRIGSTR_001\", \"two\", \"three\") // \"note\"\r\n"
                         "endfunction\r\n";
    // Listed out of script order: the list's order must not matter.
    std::deque<TStrPair> literals = {Marked(2, 2, "three", c.third), Marked(2, 0, "one", c.first),
                                     Marked(2, 1, "two", c.second)};
    ScriptRewrite rewrite = RewriteJassScript(script, literals, {});

    EXPECT_EQ(rewrite.Script, "function f takes nothing returns nothing\r\n"
                              "call g(\"" +
                                  c.first + "\", \"\", \"TRIGSTR_001\", \"" + c.second + "\", \"" + c.third +
                                  "\") // \"note\"\r\n"
                                  "endfunction\r\n");
    // Three literals are replaced. The empty literal, the TRIGSTR_ reference and the quoted text
    // in the trailing comment take no index and stay unchanged.
    EXPECT_EQ(rewrite.ReplacedLiterals, 3);
    EXPECT_TRUE(rewrite.Skipped.empty());
}

INSTANTIATE_TEST_SUITE_P(Translations, SameLineLiterals,
                         testing::Values(SameLineCase{"Plain", "1", "2", "3"},
                                         SameLineCase{"AllEmpty", "", "", ""},
                                         SameLineCase{"TrigstrReferences", "TRIGSTR_005", "TRIGSTR_006", "x"},
                                         SameLineCase{"EscapedQuotes", "say \\\"hi\\\"", "\\\"", "a\\\\"},
                                         SameLineCase{"Longer", "a much longer text than before", "b", "c"},
                                         SameLineCase{"Mixed", "", "TRIGSTR_123456789", "\\\",\\\""}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- entries that are left out ----

struct SkipCase
{
    const char* name;
    TStrPair entry;
    SkipReason reason;
};
void PrintTo(const SkipCase& c, std::ostream* os)
{
    *os << c.name;
}

class SkippedLiteral : public testing::TestWithParam<SkipCase>
{
};

TEST_P(SkippedLiteral, LeavesTheScriptAsItWasAndIsReported)
{
    std::string script = "globals\r\ncall f(\"Hello\", \"World\")\r\n";
    // The first entry's negative line keeps it from being applied or reported, so the only report
    // is the parameter entry, at 0-based position 1.
    std::deque<TStrPair> literals = {Marked(-2, 0, "Hello", "Hallo"), GetParam().entry};
    ScriptRewrite rewrite = RewriteJassScript(script, literals, {});

    EXPECT_EQ(rewrite.Script, script);
    EXPECT_EQ(rewrite.ReplacedLiterals, 0);
    ASSERT_EQ(rewrite.Skipped.size(), 1u);
    EXPECT_EQ(rewrite.Skipped[0].List, EntryList::ScriptLiterals);
    EXPECT_EQ(rewrite.Skipped[0].Position, 1);
    EXPECT_EQ(rewrite.Skipped[0].Reason, GetParam().reason);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, SkippedLiteral,
    testing::Values(
        SkipCase{"SourceChanged", Marked(2, 0, "Hallo", "Bonjour"), SkipReason::SourceMismatch},
        SkipCase{"SourceOfAnotherLiteral", Marked(2, 0, "World", "Monde"), SkipReason::SourceMismatch},
        SkipCase{"LineBeyondTheEnd", Marked(9, 0, "Hello", "Bonjour"), SkipReason::LiteralNotFound},
        SkipCase{"LineWithoutLiterals", Marked(1, 0, "Hello", "Bonjour"), SkipReason::LiteralNotFound},
        SkipCase{"IndexBeyondTheLine", Marked(2, 2, "Hello", "Bonjour"), SkipReason::LiteralNotFound},
        SkipCase{"BareQuote", Marked(2, 0, "Hello", "say \"hi"), SkipReason::BreaksLiteral},
        SkipCase{"TrailingBackslash", Marked(2, 1, "World", "C:\\"), SkipReason::BreaksLiteral},
        SkipCase{"ThreeTrailingBackslashes", Marked(2, 1, "World", "a\\\\\\"), SkipReason::BreaksLiteral},
        SkipCase{"QuoteAfterEscapedBackslash", Marked(2, 1, "World", "a\\\\\"b"), SkipReason::BreaksLiteral}),
    [](const auto& info) { return std::string(info.param.name); });

struct LiteralTextCase
{
    const char* name;
    std::string text;
    bool breaks;
};
void PrintTo(const LiteralTextCase& c, std::ostream* os)
{
    *os << c.name;
}

class LiteralBreak : public testing::TestWithParam<LiteralTextCase>
{
};

TEST_P(LiteralBreak, FollowsTheEscapes)
{
    // The cases require backslashes to be read in pairs. A quote breaks the literal only when an
    // even number of backslashes, zero included, stands before it, and an unpaired backslash at
    // the end would escape the closing quote.
    EXPECT_EQ(BreaksLiteral(GetParam().text), GetParam().breaks);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, LiteralBreak,
    testing::Values(LiteralTextCase{"Empty", "", false}, LiteralTextCase{"EscapedQuote", "a\\\"b", false},
                    LiteralTextCase{"EscapedBackslashAtEnd", "C:\\\\", false},
                    LiteralTextCase{"EscapedBackslashThenEscapedQuote", "\\\\\\\"", false},
                    LiteralTextCase{"NewlineEscape", "a\\nb", false},
                    LiteralTextCase{"BareQuote", "\"", true},
                    LiteralTextCase{"LoneBackslashAtEnd", "\\", true},
                    LiteralTextCase{"QuoteAfterEscapedBackslash", "\\\\\"", true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- progress, conversion, odd shapes ----

TEST(ScriptRewriter, ReportsProgressForTranslatedEntriesOnlyWithTheirListPosition)
{
    std::string script = "f(\"a\")\r\nf(\"b\")\r\n";
    std::deque<TStrPair> literals = {Marked(-1, 0, "a", "A"), Marked(2, 0, "b", "B"), Marked(-2, 0, "b", "B"),
                                     Marked(40, 0, "gone", "G")};
    Calls calls;
    ScriptRewrite rewrite =
        RewriteJassScript(script, literals, [&](auto p, auto t) { calls.emplace_back(p, t); });
    // Each call gives the entry's 1-based place in the list and the list's size: index 1 reports
    // (2, 4) and index 3 reports (4, 4).
    EXPECT_EQ(calls, (Calls{{2, 4}, {4, 4}}));
    EXPECT_EQ(rewrite.Script, "f(\"a\")\r\nf(\"B\")\r\n");
}

TEST(ScriptRewriter, ComparesAndInsertsThroughTheAnsiCodePage)
{
    SetAnsiCodePage(ParseCodePage("1252"));
    std::string script = "call f(\"caf\xC3\xA9\")\r\n";
    // Source and translation are code page 1252 bytes while the script holds UTF-8. The source
    // matches after conversion, and the translation is written back as UTF-8.
    std::deque<TStrPair> literals = {Marked(1, 0, "caf\xE9", "\xE9t\xE9")};
    ScriptRewrite rewrite = RewriteJassScript(script, literals, {});
    // This plain test has no fixture to clear the code page, so it clears it itself right after
    // the call.
    SetAnsiCodePage(std::nullopt);

    EXPECT_EQ(rewrite.Script, "call f(\"\xC3\xA9t\xC3\xA9\")\r\n");
    EXPECT_TRUE(rewrite.Skipped.empty());
}

TEST(ScriptRewriter, TranslationEqualToItsSourceStillCounts)
{
    std::deque<TStrPair> literals = {Marked(1, 0, "same", "same")};
    ScriptRewrite rewrite = RewriteJassScript("f(\"same\")", literals, {});
    EXPECT_EQ(rewrite.Script, "f(\"same\")");
    // A literal that matches counts as replaced even when its bytes stay the same.
    EXPECT_EQ(rewrite.ReplacedLiterals, 1);
}

TEST(ScriptRewriter, LiteralAcrossLinesIsReplacedWhole)
{
    // "x" opens on the second line, so it is that line's first literal.
    std::string script = "call f(\"first\r\nsecond\", \"x\")\r\nendfunction\r\n";
    std::deque<TStrPair> literals = {Marked(1, 0, "first\r\nsecond", "one line"), Marked(2, 0, "x", "y")};
    ScriptRewrite rewrite = RewriteJassScript(script, literals, {});
    EXPECT_EQ(rewrite.Script, "call f(\"one line\", \"y\")\r\nendfunction\r\n");
    EXPECT_EQ(rewrite.ReplacedLiterals, 2);
}

TEST(ScriptRewriter, LfOnlyScriptKeepsTheLineNumbersExtractionGave)
{
    std::string script = "globals\nendglobals\ncall f(\"a\", \"b\")\n";
    std::deque<TStrPair> literals = {Marked(3, 1, "b", "B")};
    ScriptRewrite rewrite = RewriteJassScript(script, literals, {});
    EXPECT_EQ(rewrite.Script, "globals\nendglobals\ncall f(\"a\", \"B\")\n");
}

// One CR in a script split at LF would make it split at CR: every line number of a project made from
// the output would change. The translation's breaks become LF; a script with CR takes them as they are.
TEST(ScriptRewriter, TranslationLineBreaksFollowTheScripts)
{
    std::deque<TStrPair> literals = {Marked(2, 0, "b", "one\r\ntwo\rthree")};
    EXPECT_EQ(RewriteJassScript("globals\ncall f(\"b\")\n", literals, {}).Script,
              "globals\ncall f(\"one\ntwo\nthree\")\n");
    EXPECT_EQ(RewriteJassScript("globals\r\ncall f(\"b\")\r\n", literals, {}).Script,
              "globals\r\ncall f(\"one\r\ntwo\rthree\")\r\n");
}

TEST(ScriptRewriter, WithoutAScriptEveryTranslatedEntryIsNotFound)
{
    std::deque<TStrPair> literals = {Marked(1, 0, "a", "A"), Marked(-2, 0, "b", "B")};
    // An empty script has no lines, so the translated line-1 entry is skipped as not found, and
    // the untranslated one is not reported.
    ScriptRewrite rewrite = RewriteJassScript({}, literals, {});
    EXPECT_EQ(rewrite.Script, "");
    ASSERT_EQ(rewrite.Skipped.size(), 1u);
    EXPECT_EQ(rewrite.Skipped[0].Reason, SkipReason::LiteralNotFound);
}

} // namespace
} // namespace verdanis
