// Trigger strings and script literals of real maps, read from their unpacked files.
#include "TestSupport.h"
#include "project/script/JassLiterals.h"
#include "project/text/CodePage.h"
#include "project/wts/TriggerStrings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace verdanis {
namespace {

// Base fixture for the tests below. SetUp sets the ANSI code page to UTF-8 before each test, so
// the extractors read the fixture bytes as UTF-8. TearDown resets it with nullopt, so the setting
// does not carry over into later tests.
class FixtureTextsTest : public testing::Test
{
protected:
    void SetUp() override { SetAnsiCodePage(ParseCodePage("utf-8")); }
    void TearDown() override { SetAnsiCodePage(std::nullopt); }
};

// Returns the first pair whose Index equals index, found by a linear scan, or nullptr when no pair
// matches. The pointer points into the deque and holds only while the deque is left unchanged.
const TStrPair* FindIndex(const std::deque<TStrPair>& list, std::int32_t index)
{
    auto found = std::ranges::find_if(list, [index](const TStrPair& p) { return p.Index == index; });
    return found == list.end() ? nullptr : &*found;
}

// Describes one real war3map.wts. The path is relative to the fixture folder, entries is the exact
// count of trigger strings the file must yield, and knownIndex pins one entry by its STRING
// number.
struct WtsFixture
{
    const char* name;
    const char* path;
    std::size_t entries;
    std::int32_t knownIndex;
    const char* knownText; // the entry's text begins with it
};

// Lets gtest print a case by its name instead of dumping the struct's bytes.
void PrintTo(const WtsFixture& c, std::ostream* os)
{
    *os << c.name;
}

class RealTriggerStringsTest : public FixtureTextsTest, public testing::WithParamInterface<WtsFixture>
{
};

TEST_P(RealTriggerStringsTest, ReadsEveryEntry)
{
    // GetParam returns the case by reference; it stays valid for the whole test.
    const WtsFixture& fixture = GetParam();
    VERDANIS_REQUIRE_FIXTURE(fixture.path);
    TKtrProject project;
    // lastPosition starts at 0, so the first report must already be above 0.
    std::int64_t lastPosition = 0;
    std::int64_t total = 0;
    ExtractTriggerStrings(test::ReadFileBytes(test::Fixture(fixture.path)), project,
                          [&](std::int64_t p, std::int64_t t) {
                              // Each report must be strictly above the one before it, so a
                              // repeated or backward position fails here.
                              EXPECT_GT(p, lastPosition);
                              EXPECT_LE(p, t);
                              lastPosition = p;
                              total = t;
                          });
    // The count must match exactly, so an entry lost or split by a wrong line-end reading shows up
    // here.
    EXPECT_EQ(project.TriggerStrings().size(), fixture.entries);
    EXPECT_GT(total, 0);
    // Every entry read from a .wts carries Line -1; script literals instead store a negated line
    // number (see the script test).
    EXPECT_TRUE(
        std::ranges::all_of(project.TriggerStrings(), [](const TStrPair& p) { return p.Line == -1; }));
    const TStrPair* known = FindIndex(project.TriggerStrings(), fixture.knownIndex);
    // ASSERT rather than EXPECT, so a missing entry stops the test before known is dereferenced.
    ASSERT_NE(known, nullptr);
    // starts_with, because the fixture gives only the beginning of the text. On failure the whole
    // text is streamed into the message.
    EXPECT_TRUE(known->SourceText.starts_with(fixture.knownText)) << known->SourceText;
}

// The case names give each file's line-end style. XlhsNoBom's known text ends in CR LF, so a
// multi-line entry keeps its inner line ends as text. The name generator makes test names such as
// Fixtures/RealTriggerStringsTest.ReadsEveryEntry/EdemiumLfOnly.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, RealTriggerStringsTest,
    testing::Values(
        WtsFixture{"TributeAllianceCrLfBom", "maps/tribute-alliance/war3map.wts", 538, 10, "Goten & Trunks"},
        WtsFixture{"EdemiumLfOnly", "maps/edemium/map/war3map.wts", 1759, 146,
                   "\xD0\x90\xD1\x80\xD0\xBA\xD1\x82"},
        WtsFixture{
            "CrainaxMixed", "maps/crainax-lh/map/war3map.wts", 8571, 10,
            "\xE4\xBD\xA0\xE4\xBB\xAC\xE6\xB2\xA1\xE5\x9C\xA8\xE9\x99\x90\xE5\xAE\x9A\xE6\x97\xB6\xE9\x97\xB4"
            "\xE5\x86\x85\xE5\x87\xBB\xE8\xB4\xA5"
            "BOSS\xEF\xBC\x81"},
        WtsFixture{"XlhsNoBom", "maps/xlhs/war3map.wts", 3, 2,
                   "\xE6\xB8\xB8\xE6\x88\x8F\xE6\xA8\xA1\xE5\xBC\x8F\r\n"},
        WtsFixture{"LastGuardsLfOnly", "maps/lastguards/war3map.wts", 23, 4,
                   "\xD0\xA1\xD1\x82\xD1\x80\xD0\xB0\xD0\xB6\xD0\xB8"},
        WtsFixture{"DbzTributeLarge", "maps/dbz-tribute/war3map.wts", 22774, 10, "Player 5"}),
    [](const testing::TestParamInfo<WtsFixture>& info) { return std::string(info.param.name); });

TEST_F(FixtureTextsTest, LfOnlyFileGivesTheSameEntriesAsTheSameFileWithCrLf)
{
    VERDANIS_REQUIRE_FIXTURE("maps/edemium/map/war3map.wts");
    const std::string lf = test::ReadFileBytes(test::Fixture("maps/edemium/map/war3map.wts"));
    // Guarantees the file holds no CR, so the copy gets no CR CR LF and every line end becomes
    // exactly one CR LF.
    ASSERT_EQ(lf.find('\r'), std::string::npos);
    std::string crlf;
    for (char c : lf) {
        // Each LF becomes CR LF; any other byte is appended as a one-byte view of the loop's own
        // char.
        crlf += c == '\n' ? std::string_view("\r\n") : std::string_view(&c, 1);
    }

    TKtrProject fromLf;
    TKtrProject fromCrLf;
    // An empty callback means no progress is reported.
    ExtractTriggerStrings(lf, fromLf, {});
    ExtractTriggerStrings(crlf, fromCrLf, {});
    // 1759 is the same entry count as the EdemiumLfOnly case above.
    ASSERT_EQ(fromLf.TriggerStrings().size(), 1759u);
    ASSERT_EQ(fromLf.TriggerStrings().size(), fromCrLf.TriggerStrings().size());
    // Pairs are compared by position, so order must match as well as content.
    for (std::size_t i = 0; i < fromLf.TriggerStrings().size(); ++i) {
        const TStrPair& a = fromLf.TriggerStrings()[i];
        const TStrPair& b = fromCrLf.TriggerStrings()[i];
        ASSERT_EQ(a.Index, b.Index) << i;
        ASSERT_EQ(a.SourceText, b.SourceText) << i;
    }
    // The file holds two entries with empty bodies; the LF-only reading keeps them as empty texts,
    // and through the loop above so does the CR LF one.
    EXPECT_EQ(std::ranges::count_if(fromLf.TriggerStrings(),
                                    [](const TStrPair& p) { return p.SourceText.empty(); }),
              2);
}

TEST_F(FixtureTextsTest, MixedFileKeepsBareLfInsideItsTexts)
{
    VERDANIS_REQUIRE_FIXTURE("maps/crainax-lh/map/war3map.wts");
    // CR LF ends lines; the few bare LF bytes stay inside the texts that hold them.
    TKtrProject project;
    ExtractTriggerStrings(test::ReadFileBytes(test::Fixture("maps/crainax-lh/map/war3map.wts")), project, {});
    ASSERT_EQ(project.TriggerStrings().size(), 8571u);
    // Returns true if any '\n' in the text is not preceded by '\r', including an LF at position 0.
    // For example, "a\nb" gives true, while "a\r\nb" gives false.
    const auto bareLf = [](const TStrPair& p) {
        for (std::size_t i = p.SourceText.find('\n'); i != std::string::npos;
             i = p.SourceText.find('\n', i + 1)) {
            if (i == 0 || p.SourceText[i - 1] != '\r') {
                return true;
            }
        }
        return false;
    };
    // Exactly three entries hold such a bare LF. More would mean bare LF was taken as a line end.
    EXPECT_EQ(std::ranges::count_if(project.TriggerStrings(), bareLf), 3);
}

// Describes one real script. lines is the number of progress reports expected, literals is the
// literal count, and knownLine/knownIndex pin one literal by its line and its position on that
// line. A null knownText means no literal is checked.
struct ScriptFixture
{
    const char* name;
    const char* path;
    std::int64_t lines;
    std::size_t literals;
    std::int32_t knownLine;
    std::int32_t knownIndex;
    const char* knownText;
};

void PrintTo(const ScriptFixture& c, std::ostream* os)
{
    *os << c.name;
}

class RealScriptLiteralsTest : public FixtureTextsTest, public testing::WithParamInterface<ScriptFixture>
{
};

TEST_P(RealScriptLiteralsTest, ReadsEveryLiteralAndNoCode)
{
    const ScriptFixture& fixture = GetParam();
    VERDANIS_REQUIRE_FIXTURE(fixture.path);
    TKtrProject project;
    std::int64_t reports = 0;
    std::int64_t total = 0;
    ExtractJassLiterals(test::ReadFileBytes(test::Fixture(fixture.path)), project,
                        [&](std::int64_t, std::int64_t t) {
                            // The callback runs once per line, so both the call count and the last
                            // total must equal the line count.
                            ++reports;
                            total = t;
                        });
    EXPECT_EQ(total, fixture.lines);
    EXPECT_EQ(reports, fixture.lines);
    EXPECT_EQ(project.ScriptLiterals().size(), fixture.literals);

    // Skipped for the empty-script case, which has no literal to look for.
    if (fixture.knownText) {
        const auto known = std::ranges::find_if(project.ScriptLiterals(), [&](const TStrPair& p) {
            // Script literals store the negated line number, hence -knownLine.
            return p.Line == -fixture.knownLine && p.Index == fixture.knownIndex;
        });
        ASSERT_NE(known, project.ScriptLiterals().end());
        EXPECT_EQ(known->SourceText, fixture.knownText);
    }

    // Pieces of code between two literals are what a wrong pairing of quotes offers for translation.
    for (const TStrPair& pair : project.ScriptLiterals()) {
        // For example, in call f("a", "b"), pairing the second and third quotes would yield the
        // literal ", ".
        EXPECT_FALSE(pair.SourceText.starts_with(", ")) << pair.SourceText;
        EXPECT_EQ(pair.SourceText.find("\")"), std::string::npos) << pair.SourceText;
        EXPECT_EQ(pair.SourceText.find("\" + "), std::string::npos) << pair.SourceText;
        EXPECT_EQ(pair.SourceText.find("\", "), std::string::npos) << pair.SourceText;
    }
}

// CrainaxEmptyScript has 0 lines and 0 literals, so its callback must never be called.
// LastGuardsLoneCr checks that lone CR is taken as a line end.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, RealScriptLiteralsTest,
    testing::Values(
        ScriptFixture{"TributeAlliance", "maps/tribute-alliance/war3map.j", 1474, 30, 205, 0,
                      "SetTimerData: Wrong handle id, only use SetTimerData on timers created by NewTimer"},
        ScriptFixture{"XlhsCrLf", "maps/xlhs/war3map.j", 13875, 508, 6532, 0,
                      "|c00FFFFFF\xE7\x94\x9F\xE5\xAD\x98\xE6\x97\xB6\xE9\x97\xB4\xE4\xB8\xBA"
                      "2\xE5\x88\x86\xE9\x92\x9F"},
        // Lines end in lone CR; the LF bytes mixed in stay inside lines.
        ScriptFixture{"LastGuardsLoneCr", "maps/lastguards/scripts/war3map.j", 27349, 2223, 511, 1,
                      "HeroAcksEAX"},
        ScriptFixture{"CrainaxEmptyScript", "maps/crainax-lh/map/war3map.j", 0, 0, 0, 0, nullptr}),
    [](const testing::TestParamInfo<ScriptFixture>& info) { return std::string(info.param.name); });

} // namespace
} // namespace verdanis
