/*
 * Tests the Lua literal scanner, the rule that says whether a text can sit between given Lua
 * delimiters, the escape-length and object-code helpers, and the reading of the script language
 * from a map info file. The table tests turn each scanned LuaLiteral into a Found record so that
 * gtest can compare and print it. The rule tests put every text the rule accepts back between its
 * delimiters and scan it again, so the rule and the scanner are checked against each other. The
 * fixture tests read one real map's script and info file and patch or cut the info bytes to reach
 * the other outcomes.
 */
#include "project/script/LuaScanner.h"
#include "TestSupport.h"
#include "project/script/LuaLiteralRules.h"
#include "project/script/MapInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace verdanis {
namespace {

// One scanned literal with every field that the table cases compare, so a case fails on any
// difference of position, text or delimiter.
struct Found
{
    // Taken from the scanner: the line on which the literal opens, so a literal spanning lines
    // counts on its first line and the next literal counts on the line where the last one closed.
    std::int32_t Line;
    // Position among the literals counted on that line, from 0; empty literals and trigger string
    // references get no number and leave no gap.
    std::int32_t Index;
    std::string Text;
    // '"' or '\'' for quoted literals and '[' for long brackets, whose Level is their count of '='
    // signs.
    char Quote = '"';
    std::int32_t Level = 0;
    // Set only for a literal that is the argument of a call to FourCC itself; spaces around it
    // still count, but MyFourCC("abcd") or FourCC(a.."b") do not.
    bool FourCC = false;

    // The defaulted comparison covers all six fields, so the defaults above stand for a plain
    // double-quoted literal that is not a FourCC argument.
    friend bool operator==(const Found&, const Found&) = default;
};
// Prints Quote and Level side by side, so a level-1 long bracket shows as "[1" and a plain literal
// shows as "\"0" in a failure message.
void PrintTo(const Found& f, std::ostream* os)
{
    *os << "{" << f.Line << ", " << f.Index << ", \"" << f.Text << "\", " << f.Quote << f.Level
        << (f.FourCC ? ", FourCC" : "") << "}";
}

std::vector<Found> Scan(std::string_view script)
{
    std::vector<Found> found;
    for (const LuaLiteral& l : ScanLuaLiterals(script)) {
        // Text(script) is a view into the script, so it is copied here; the brace order follows
        // the field order of Found.
        found.push_back({l.Line, l.Index, std::string(l.Text(script)), l.Delimiter.Quote, l.Delimiter.Level,
                         l.FourCCArgument});
    }
    return found;
}

struct ScanCase
{
    // Also used as the gtest name suffix through the lambda of the instantiation, so it must stay
    // a valid identifier and be unique.
    const char* name;
    std::string script;
    std::vector<Found> expected;
};
// Prints only the name, so gtest does not dump whole scripts with their control bytes.
void PrintTo(const ScanCase& c, std::ostream* os)
{
    *os << c.name;
}

class LuaScan : public testing::TestWithParam<ScanCase>
{
};

TEST_P(LuaScan, FindsTheseLiterals)
{
    EXPECT_EQ(Scan(GetParam().script), GetParam().expected);
}

// The offsets name the bytes between the delimiters: the opening delimiter ends right before Begin
// and the closing one starts at End, so the builder replaces exactly the literal's text.
TEST_P(LuaScan, OffsetsSitBetweenTheDelimiters)
{
    const std::string& script = GetParam().script;
    for (const LuaLiteral& l : ScanLuaLiterals(script)) {
        // Rebuilds the delimiters from the literal itself: Level 2 gives "==" and the long bracket
        // pair "[==[" and "]==]", while a quoted literal opens and closes with its own quote.
        const std::string level(static_cast<std::size_t>(l.Delimiter.Level), '=');
        const std::string open =
            l.Delimiter.IsLongBracket() ? "[" + level + "[" : std::string(1, l.Delimiter.Quote);
        const std::string close = l.Delimiter.IsLongBracket() ? "]" + level + "]" : open;
        // Guards the subtraction below, which would wrap around as unsigned if Begin were smaller
        // than the opening delimiter.
        ASSERT_GE(l.Begin, open.size());
        EXPECT_EQ(script.substr(l.Begin - open.size(), open.size()), open);
        EXPECT_EQ(script.substr(l.End, close.size()), close);
    }
}

// Literals left open at the end of the text, cut by an unescaped LF or CR, or placed after a zero
// byte are not reported, and later literals still get their own lines and indexes.
INSTANTIATE_TEST_SUITE_P(
    Cases, LuaScan,
    testing::Values(
        ScanCase{"DoubleQuoted", "print(\"Hello\")\n", {{1, 0, "Hello"}}},
        ScanCase{"SingleQuotedHoldsDoubleQuotes", "print('Hi \"you\"')\n", {{1, 0, "Hi \"you\"", '\''}}},
        ScanCase{"DoubleQuotedHoldsSingleQuote", "print(\"it's\")\n", {{1, 0, "it's"}}},
        ScanCase{"BothKindsNumberedTogether",
                 "x = 1\nf(\"a\", 'b', \"c\")\n",
                 {{2, 0, "a"}, {2, 1, "b", '\''}, {2, 2, "c"}}},
        ScanCase{"EscapedQuotesStayInside",
                 R"(f("say \"hi\"", 'it\'s'))",
                 {{1, 0, R"(say \"hi\")"}, {1, 1, R"(it\'s)", '\''}}},
        ScanCase{"EscapedBackslashCloses", R"(f("C:\\", "x"))", {{1, 0, R"(C:\\)"}, {1, 1, "x"}}},
        ScanCase{"BackslashBeforeLf",
                 "f(\"a\\\nb\", \"c\")\nf(\"d\")",
                 {{1, 0, "a\\\nb"}, {2, 0, "c"}, {3, 0, "d"}}},
        ScanCase{"BackslashBeforeCrLf", "f(\"a\\\r\nb\")\r\ng('c')", {{1, 0, "a\\\r\nb"}, {3, 0, "c", '\''}}},
        ScanCase{"BackslashBeforeLfCrTakesBoth", "f(\"a\\\n\rb\")\n", {{1, 0, "a\\\n\rb"}}},
        ScanCase{"ZSkipsWhiteSpaceAcrossLines",
                 "f(\"a\\z\n   \t b\")\nf(\"c\")",
                 {{1, 0, "a\\z\n   \t b"}, {3, 0, "c"}}},
        ScanCase{"ZBeforeTheClosingQuote", "f(\"a\\z   \", 'b')", {{1, 0, "a\\z   "}, {1, 1, "b", '\''}}},
        ScanCase{"LongBracketLevel0",
                 "s = [[He said \"hi\" and 'bye']]\n",
                 {{1, 0, "He said \"hi\" and 'bye'", '[', 0}}},
        ScanCase{"LongBracketLevel1HoldsLevel0Close", "s = [=[a]]b]=]\n", {{1, 0, "a]]b", '[', 1}}},
        ScanCase{"LongBracketLevel2AcrossLines",
                 "s = [==[\nline ]=] \"one\"\n]==] .. \"x\"\nt = 'y'",
                 {{1, 0, "\nline ]=] \"one\"\n", '[', 2}, {3, 0, "x"}, {4, 0, "y", '\''}}},
        ScanCase{
            "BackslashIsPlainInALongBracket", "s = [[C:\\]] .. \"d\"", {{1, 0, "C:\\", '['}, {1, 1, "d"}}},
        ScanCase{"IndexingIsNoLongBracket", "t[i] = \"v\"\nt[ [=x\n", {{1, 0, "v"}}},
        ScanCase{"LineCommentHoldsQuotes", "-- say \"hi\" it's\nf(\"x\")", {{2, 0, "x"}}},
        ScanCase{"CommentAfterCode", "f(\"a\") -- \"b\" 'c'\n", {{1, 0, "a"}}},
        ScanCase{"BlockCommentHoldsQuotes", "--[[ \"a\" 'b'\n \"c\" ]] f(\"x\")\n", {{2, 0, "x"}}},
        ScanCase{"LeveledBlockCommentHoldsLowerClose", "--[==[ ]] \"no\" ]==] f('x')", {{1, 0, "x", '\''}}},
        ScanCase{"ThreeDashesMakeALineComment", "---[[ \"a\"\nf(\"b\")\n--]]", {{2, 0, "b"}}},
        ScanCase{"DashesInsideAStringAreText", "f(\"--\", \"x\") -- y\n", {{1, 0, "--"}, {1, 1, "x"}}},
        ScanCase{"MinusIsNoComment", "y = a - \"3\"\n", {{1, 0, "3"}}},
        ScanCase{"EmptyAndTriggerStringReferencesTakeNoPlace",
                 "f(\"\", 'TRIGSTR_001', [[]], \"TRIGSTR_\", \"x\")\n",
                 {{1, 0, "TRIGSTR_"}, {1, 1, "x"}}},
        ScanCase{"LiteralsAfterAMultiLineLiteralCountOnItsLastLine",
                 "f([[a\nb]], \"c\", \"d\")\n",
                 {{1, 0, "a\nb", '['}, {2, 0, "c"}, {2, 1, "d"}}},
        ScanCase{"QuotedOpenAtTheEnd", "f(\"a\")\nf(\"b", {{1, 0, "a"}}},
        ScanCase{"EscapedBreakOpenAtTheEnd", "f(\"a\")\nf(\"b\\", {{1, 0, "a"}}},
        ScanCase{"LongBracketOpenAtTheEnd", "f(\"a\")\ns = [[never \"b\"\n", {{1, 0, "a"}}},
        ScanCase{"BlockCommentOpenAtTheEnd", "f(\"a\")\n--[[ \"b\"\n", {{1, 0, "a"}}},
        ScanCase{"UnescapedLfEndsAQuotedLiteral", "f(\"a\nb = 1\nf(\"c\")\n", {{3, 0, "c"}}},
        ScanCase{"UnescapedCrEndsAQuotedLiteral", "f('a\r\nb = 1\r\nf('c')\r\n", {{3, 0, "c", '\''}}},
        ScanCase{"CrLfLines", "f(\"a\")\r\n\r\nf(\"b\")", {{1, 0, "a"}, {3, 0, "b"}}},
        ScanCase{"LoneCrEndsALine", "f(\"a\")\rf(\"b\")\r", {{1, 0, "a"}, {2, 0, "b"}}},
        // As for JASS: in a text with CR, a lone LF stays inside its numbered line (Lua still reads a
        // line break there).
        ScanCase{"LoneLfStaysInsideALineOfACrText",
                 "f(\"a\")\nf(\"b\")\r\nf(\"c\")",
                 {{1, 0, "a"}, {1, 1, "b"}, {2, 0, "c"}}},
        ScanCase{"ByteOrderMarkTakesNoLine",
                 "\xEF\xBB\xBF"
                 "f(\"a\")\nf('b')",
                 {{1, 0, "a"}, {2, 0, "b", '\''}}},
        ScanCase{"ZeroByteEndsTheScan", std::string("f(\"a\")\n\0f(\"b\")", 14), {{1, 0, "a"}}},
        ScanCase{"FourCCArgument",
                 "u = FourCC(\"hfoo\") v = FourCC ( 'A000' ) w = MyFourCC(\"abcd\") x = FourCC(a..\"b\")",
                 {{1, 0, "hfoo", '"', 0, true}, {1, 1, "A000", '\'', 0, true}, {1, 2, "abcd"}, {1, 3, "b"}}},
        ScanCase{"Empty", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LuaScanFixture, EveryLiteralOfARealScriptIsFoundBetweenItsDelimiters)
{
    // The test needs a real map script, read whole as bytes below.
    VERDANIS_REQUIRE_FIXTURE("maps/dbz-tribute/war3map.lua");
    const std::string script = test::ReadFileBytes(test::Fixture("maps/dbz-tribute/war3map.lua"));
    std::vector<std::int64_t> positions;
    // The progress callback must report the full size as its total, grow without going back and
    // end at the script's size.
    const auto literals = ScanLuaLiterals(script, [&](std::int64_t position, std::int64_t total) {
        EXPECT_EQ(total, static_cast<std::int64_t>(script.size()));
        positions.push_back(position);
    });
    // Lower bounds only make sure the fixture really exercised the scanner; they are not exact
    // counts.
    ASSERT_GT(literals.size(), 10000u);
    ASSERT_FALSE(positions.empty());
    EXPECT_TRUE(std::ranges::is_sorted(positions));
    EXPECT_EQ(positions.back(), static_cast<std::int64_t>(script.size()));

    std::size_t fourCC = 0;
    std::size_t longBrackets = 0;
    for (std::size_t i = 0; i < literals.size(); ++i) {
        const LuaLiteral& l = literals[i];
        if (i > 0) {
            const LuaLiteral& before = literals[i - 1];
            // Literals come in text order and never overlap.
            ASSERT_GE(l.Begin, before.End);
            // Either a new line or the next index on the same line, so indexes have no gaps and
            // never repeat.
            ASSERT_TRUE(l.Line > before.Line || (l.Line == before.Line && l.Index == before.Index + 1))
                << l.Line;
        }
        if (l.FourCCArgument) {
            ++fourCC;
            // Every FourCC argument in the real script is a four-character object code.
            EXPECT_TRUE(IsObjectCode(l.Text(script))) << l.Text(script);
        }
        longBrackets += l.Delimiter.IsLongBracket() ? 1 : 0;
        // A real script's literals are valid: the scanner never reads one that Lua would refuse.
        EXPECT_FALSE(BreaksLuaLiteral(l.Text(script), l.Delimiter)) << l.Line << ": " << l.Text(script);
    }
    // Lower bound only, as with the literal count above.
    EXPECT_GT(fourCC, 1000u);
}

// ---- the rules a translation must keep ----

struct RuleCase
{
    // Name used as the gtest suffix.
    const char* name;
    std::string text;
    LuaDelimiter delimiter;
    // True when the text, put between the delimiter's open and close, would not read back as
    // exactly that one literal.
    bool breaks;
};
void PrintTo(const RuleCase& c, std::ostream* os)
{
    *os << c.name;
}

class LuaLiteralRule : public testing::TestWithParam<RuleCase>
{
};

TEST_P(LuaLiteralRule, BreaksTheLiteralOrNot)
{
    EXPECT_EQ(BreaksLuaLiteral(GetParam().text, GetParam().delimiter), GetParam().breaks);
}

// What the rule lets through, put between its delimiters, reads back as that one literal.
TEST_P(LuaLiteralRule, WhatItAcceptsScansBackWhole)
{
    // A breaking text cannot be placed, and an empty one is not reported by the scanner, so the
    // round trip below would not find it.
    if (GetParam().breaks || GetParam().text.empty()) {
        GTEST_SKIP();
    }
    const LuaDelimiter d = GetParam().delimiter;
    const std::string level(static_cast<std::size_t>(d.Level), '=');
    const std::string open = d.IsLongBracket() ? "[" + level + "[" : std::string(1, d.Quote);
    const std::string close = d.IsLongBracket() ? "]" + level + "]" : open;
    // For "a]]" with kLong1 this builds f([=[a]]]=], "after"), whose literal closes only at "]=]".
    const std::string script = "f(" + open + GetParam().text + close + ", \"after\")\n";
    const auto found = Scan(script);
    // Exactly two literals means the text neither closed early nor swallowed the following
    // literal.
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].Text, GetParam().text);
    EXPECT_EQ(found[1].Text, "after");
}

constexpr LuaDelimiter kDouble{'"', 0};
constexpr LuaDelimiter kSingle{'\'', 0};
constexpr LuaDelimiter kLong0{'[', 0};
// Level 1 means one '=' sign, so the pair is "[=[" and "]=]".
constexpr LuaDelimiter kLong1{'[', 1};

// Worked example for LongEndsInHalfItsClose: "a]" followed by the close "]]" gives "a]]]", which
// closes at the first "]]" and leaves a stray "]"; TrailingOddBackslashes breaks because its third
// backslash escapes the closing quote.
INSTANTIATE_TEST_SUITE_P(
    Cases, LuaLiteralRule,
    testing::Values(
        RuleCase{"PlainText", "Hello, world", kDouble, false},
        RuleCase{"OwnQuote", "say \"hi\" now", kDouble, true},
        RuleCase{"OtherQuoteInDouble", "it's", kDouble, false},
        RuleCase{"OwnQuoteInSingle", "it's", kSingle, true},
        RuleCase{"DoubleQuoteInSingle", "say \"hi\"", kSingle, false},
        RuleCase{"EscapedOwnQuote", "it\\'s", kSingle, false},
        RuleCase{"TrailingBackslash", "C:\\", kDouble, true},
        RuleCase{"TrailingEscapedBackslash", "C:\\\\", kDouble, false},
        RuleCase{"TrailingOddBackslashes", "a\\\\\\", kDouble, true},
        RuleCase{"RawLf", "two\nlines", kDouble, true}, RuleCase{"RawCr", "two\rlines", kSingle, true},
        RuleCase{"EscapedLineBreak", "two\\\nlines", kDouble, false},
        RuleCase{"EscapedCrLf", "two\\\r\nlines", kDouble, false},
        RuleCase{"EveryLetterEscape", "\\a\\b\\f\\n\\r\\t\\v\\\\\\\"\\'", kDouble, false},
        RuleCase{"UnknownEscape", "100\\%", kDouble, true}, RuleCase{"ZEscape", "a\\z   b", kDouble, false},
        RuleCase{"HexEscape", "\\x41\\xfF", kDouble, false},
        RuleCase{"HexEscapeOneDigit", "\\x4", kDouble, true},
        RuleCase{"DecimalEscapes", "\\0\\65\\255", kDouble, false},
        RuleCase{"DecimalEscapeAbove255", "\\256", kDouble, true},
        RuleCase{"Utf8Escape", "\\u{48}\\u{10FFFF}", kDouble, false},
        RuleCase{"Utf8EscapeTooLarge", "\\u{110000}", kDouble, true},
        RuleCase{"Utf8EscapeWithoutDigits", "\\u{}", kDouble, true},
        RuleCase{"Utf8EscapeWithoutBraces", "\\u48", kDouble, true},
        RuleCase{"Utf8EscapeUnclosed", "\\u{48", kDouble, true},
        RuleCase{"LongHoldsQuotesBackslashesAndBreaks", "\"a\" 'b' C:\\ \n \\q", kLong0, false},
        RuleCase{"LongHoldsItsClose", "a]]b", kLong0, true},
        RuleCase{"LongEndsInHalfItsClose", "a]", kLong0, true},
        RuleCase{"LongHoldsASingleBracket", "a]b", kLong0, false},
        RuleCase{"LongHoldsAnotherLevel", "a]=]b", kLong0, false},
        RuleCase{"Level1HoldsLevel0Close", "a]]", kLong1, false},
        RuleCase{"Level1HoldsItsClose", "a]=]b", kLong1, true},
        RuleCase{"Level1EndsInPartOfItsClose", "a]=", kLong1, true}, RuleCase{"Empty", "", kDouble, false}),
    [](const auto& info) { return std::string(info.param.name); });

// LuaEscapeLength gives the byte count of the escape whose backslash is at the given position, or
// 0 when the escape is not complete.
TEST(LuaEscape, LineBreakPairsCountOnce)
{
    EXPECT_EQ(LuaEscapeLength("\\\r\nx", 0), 3u);
    EXPECT_EQ(LuaEscapeLength("\\\n\rx", 0), 3u);
    EXPECT_EQ(LuaEscapeLength("\\\n\nx", 0), 2u); // the second LF is a line break of its own
    // Backslash, z, space, tab, CR LF and the last space make 7; the skipped white space belongs
    // to the escape.
    EXPECT_EQ(LuaEscapeLength("\\z \t\r\n x", 0), 7u);
    EXPECT_EQ(LuaEscapeLength("\\1234", 0), 4u); // at most three digits
    EXPECT_EQ(LuaEscapeLength("\\", 0), 0u);
}

// An object code is exactly four ASCII letters or digits; the two-byte UTF-8 letters in the last
// rejected text do not count as letters.
TEST(ObjectCode, FourLettersOrDigits)
{
    for (const char* code : {"hfoo", "A000", "I00B", "Hamg"}) {
        EXPECT_TRUE(IsObjectCode(code)) << code;
    }
    for (const char* text : {"abc", "abcde", "a bc", "h-oo", "", "\xC3\xA9t\xC3\xA9"}) {
        EXPECT_FALSE(IsObjectCode(text)) << text;
    }
}

// ---- the script language in war3map.w3i ----

constexpr std::size_t kFixtureLanguageOffset = 0xF3; // after the water tint of the fixture's format 31

constexpr const char* kFixtureInfo = "maps/dbz-tribute/war3map.w3i";

// The bytes of the fixture's war3map.w3i as one string, binary zeros included.
std::string FixtureInfo()
{
    return test::ReadFileBytes(test::Fixture(kFixtureInfo));
}

std::optional<ScriptLanguage> LanguageOfExactCopy(std::string_view bytes)
{
    // A heap block of exactly the file's size, so that a read past its end is caught by the sanitizer.
    auto copy = std::make_unique<char[]>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), copy.get());
    return MapInfoScriptLanguage(std::string_view(copy.get(), bytes.size()));
}

TEST(MapInfoLanguageOfFixture, FixtureNamesLua)
{
    VERDANIS_REQUIRE_FIXTURE(kFixtureInfo);
    const std::string info = FixtureInfo();
    // Makes sure the fixture still holds the little-endian value 1 at the offset that the other
    // tests patch.
    ASSERT_EQ(info.substr(kFixtureLanguageOffset, 4), std::string("\x01\0\0\0", 4));
    EXPECT_EQ(MapInfoScriptLanguage(info), ScriptLanguage::Lua);
}

TEST(MapInfoLanguageOfFixture, TheLanguageFieldDecides)
{
    VERDANIS_REQUIRE_FIXTURE(kFixtureInfo);
    std::string info = FixtureInfo();
    // The field is a 32-bit little-endian value: 0 reads as JASS, 2 as no language at all.
    info[kFixtureLanguageOffset] = 0;
    EXPECT_EQ(MapInfoScriptLanguage(info), ScriptLanguage::Jass);
    info[kFixtureLanguageOffset] = 2;
    EXPECT_EQ(MapInfoScriptLanguage(info), std::nullopt);
    info[kFixtureLanguageOffset] = 1;
    // Setting the high byte makes the 32-bit value negative, which is not read as a language.
    info[kFixtureLanguageOffset + 3] = '\x80';
    EXPECT_EQ(MapInfoScriptLanguage(info), std::nullopt);
}

TEST(MapInfoLanguageOfFixture, FormatsBefore28NameNoLanguage)
{
    VERDANIS_REQUIRE_FIXTURE(kFixtureInfo);
    std::string info = FixtureInfo();
    // The first byte is the low byte of the format version: 18, 25 and 27 have no language field,
    // while 28 (0x1c) already has it.
    for (char version : {'\x12', '\x19', '\x1b'}) {
        info[0] = version;
        EXPECT_EQ(MapInfoScriptLanguage(info), std::nullopt) << int(version);
    }
    info[0] = '\x1c';
    EXPECT_EQ(MapInfoScriptLanguage(info), ScriptLanguage::Lua);
    info[3] = '\x80'; // a negative version
    EXPECT_EQ(MapInfoScriptLanguage(info), std::nullopt);
}

TEST(MapInfoLanguageOfFixture, EveryCutOfTheFileIsReadSafely)
{
    VERDANIS_REQUIRE_FIXTURE(kFixtureInfo);
    const std::string info = FixtureInfo();
    // Every prefix, from empty up to the whole file, is read from a block of exactly its size.
    for (std::size_t size = 0; size <= info.size(); ++size) {
        const auto language = LanguageOfExactCopy(std::string_view(info).substr(0, size));
        // 0xF3 + 4 = 247 bytes: the language field must be whole for any answer to be given.
        if (size < kFixtureLanguageOffset + 4) {
            EXPECT_EQ(language, std::nullopt) << size;
        } else {
            EXPECT_EQ(language, ScriptLanguage::Lua) << size;
        }
    }
}

TEST(MapInfoLanguageOfFixture, TextsWithoutTheirZeroAreNotReadPast)
{
    VERDANIS_REQUIRE_FIXTURE(kFixtureInfo);
    std::string info = FixtureInfo();
    // With every zero turned into 'x', none of the file's texts has its terminator, so the reader
    // must stop at the end of the block without a result.
    std::ranges::replace(info, '\0', 'x');
    EXPECT_EQ(LanguageOfExactCopy(info), std::nullopt);
    // Forty bytes of 0xFF make a file too short to reach the language field, whatever its header
    // reads as.
    EXPECT_EQ(LanguageOfExactCopy(std::string(40, '\xFF')), std::nullopt);
}

} // namespace
} // namespace verdanis
