// The builder's two new files made from real maps' texts, read back the way extraction reads a map.
#include "TestSupport.h"
#include "project/script/JassLiterals.h"
#include "project/script/JassRewriter.h"
#include "project/text/CodePage.h"
#include "project/text/Utf8.h"
#include "project/wts/TriggerStringFile.h"
#include "project/wts/TriggerStringWriter.h"
#include "project/wts/TriggerStrings.h"
#include "script/ScriptOutsideLiterals.h"

#include <gtest/gtest.h>

namespace verdanis {
namespace {

// Each case is one fixture path. The fixture must be present before anything runs, and the ANSI
// code page is set to UTF-8 so that text converted through it keeps every character.
class BuildFixtureTexts : public testing::TestWithParam<const char*>
{
protected:
    void SetUp() override
    {
        VERDANIS_REQUIRE_FIXTURE(GetParam());
        SetAnsiCodePage(ParseCodePage("utf-8"));
    }
    // Clearing the code page keeps this setting from reaching later tests.
    void TearDown() override { SetAnsiCodePage(std::nullopt); }
};

// Wrapping makes every translation differ from its source, empty text included: "A" becomes "[A]"
// and "" becomes "[]".
std::string Bracketed(const std::string& text)
{
    return "[" + text + "]";
}

// After this every pair is marked translated, so writers and splicers have no untranslated entry
// to fall back on or skip.
void MarkAll(std::deque<TStrPair>& list)
{
    for (TStrPair& pair : list) {
        pair.Translation = Bracketed(pair.SourceText);
        pair.SetTranslated(true);
    }
}

using TriggerStringFiles = BuildFixtureTexts;

TEST_P(TriggerStringFiles, NewFileHoldsEveryEntryTranslated)
{
    TKtrProject project;
    ExtractTriggerStrings(test::ReadFileBytes(test::Fixture(GetParam())), project, {});
    ASSERT_FALSE(project.TriggerStrings().empty());
    // A copy is marked, and only the copy is handed to the writer.
    std::deque<TStrPair> entries = project.TriggerStrings();
    MarkAll(entries);

    std::vector<SkippedEntry> skipped;
    // The skipped list should stay empty because every entry carries a translation.
    const std::string file = WriteTriggerStrings(entries, skipped, {});
    EXPECT_TRUE(skipped.empty());

    TKtrProject reread;
    ExtractTriggerStrings(file, reread, {});
    // Entries are compared by position, so the new file must keep the extracted order as well as
    // the count and indices.
    ASSERT_EQ(reread.TriggerStrings().size(), entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        ASSERT_EQ(reread.TriggerStrings()[i].Index, entries[i].Index) << i;
        ASSERT_EQ(reread.TriggerStrings()[i].SourceText, entries[i].Translation) << i;
    }
}

// The LF-only files (edemium, lastguards) are the ones whose strings a CR-only split would lose.
INSTANTIATE_TEST_SUITE_P(Fixtures, TriggerStringFiles,
                         testing::Values("maps/tribute-alliance/war3map.wts", "maps/edemium/map/war3map.wts",
                                         "maps/crainax-lh/map/war3map.wts", "maps/xlhs/war3map.wts",
                                         "maps/lastguards/war3map.wts", "maps/dbz-tribute/war3map.wts"));

// The map's own file with the translations spliced in: nothing marked gives the file back byte for
// byte under any code page, everything marked reads back as the translations.
struct SpliceCase
{
    // The name is used only to label the test instance through PrintTo and the name generator
    // below.
    const char* name;
    const char* file;
    // This is the code page's name as ParseCodePage takes it, for example "utf-8" or "1252".
    const char* codePage;
};
// This lets gtest print a case by its name instead of dumping the struct's bytes.
void PrintTo(const SpliceCase& c, std::ostream* os)
{
    *os << c.name;
}

// This works like BuildFixtureTexts, but each case chooses its own code page.
class TriggerStringSplices : public testing::TestWithParam<SpliceCase>
{
protected:
    void SetUp() override
    {
        VERDANIS_REQUIRE_FIXTURE(GetParam().file);
        SetAnsiCodePage(ParseCodePage(GetParam().codePage));
    }
    void TearDown() override { SetAnsiCodePage(std::nullopt); }
};

TEST_P(TriggerStringSplices, KeepTheFileAndCarryEveryTranslation)
{
    const std::string file = test::ReadFileBytes(test::Fixture(GetParam().file));
    TKtrProject project;
    ExtractTriggerStrings(file, project, {});
    ASSERT_FALSE(project.TriggerStrings().empty());
    std::vector<SkippedEntry> skipped;
    // When no entry is marked translated, the splice must give back the input unchanged under
    // every code page in the list.
    const std::optional<std::string> untranslated =
        SpliceTriggerStrings(file, project.TriggerStrings(), skipped, {});
    // An empty optional would mean the splice refused the file, so the comparison below would have
    // nothing to check.
    ASSERT_TRUE(untranslated);
    EXPECT_TRUE(*untranslated == file);

    std::deque<TStrPair> entries = project.TriggerStrings();
    MarkAll(entries);
    // The same skipped vector is reused and is checked only after this second splice.
    const std::optional<std::string> translated = SpliceTriggerStrings(file, entries, skipped, {});
    ASSERT_TRUE(translated);
    EXPECT_TRUE(skipped.empty());
    TKtrProject reread;
    ExtractTriggerStrings(*translated, reread, {});
    ASSERT_EQ(reread.TriggerStrings().size(), entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        ASSERT_EQ(reread.TriggerStrings()[i].Index, entries[i].Index) << i;
        // The expected text is the translation after a round trip from ANSI to UTF-8 and back. Any
        // change that conversion makes under the case's code page is therefore allowed, while the
        // text must otherwise match exactly.
        ASSERT_EQ(reread.TriggerStrings()[i].SourceText, Utf8ToAnsi(AnsiToUtf8(entries[i].Translation))) << i;
    }
}

// Instances are named by SpliceCase::name, so the two code pages of one map show as separate
// tests.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, TriggerStringSplices,
    testing::Values(SpliceCase{"TributeAlliance", "maps/tribute-alliance/war3map.wts", "utf-8"},
                    SpliceCase{"EdemiumLfOnly", "maps/edemium/map/war3map.wts", "utf-8"},
                    SpliceCase{"EdemiumWestern", "maps/edemium/map/war3map.wts", "1252"},
                    SpliceCase{"Crainax", "maps/crainax-lh/map/war3map.wts", "utf-8"},
                    SpliceCase{"CrainaxWestern", "maps/crainax-lh/map/war3map.wts", "1252"},
                    SpliceCase{"Xlhs", "maps/xlhs/war3map.wts", "utf-8"},
                    SpliceCase{"LastGuards", "maps/lastguards/war3map.wts", "utf-8"},
                    SpliceCase{"DbzTribute", "maps/dbz-tribute/war3map.wts", "utf-8"}),
    [](const auto& info) { return std::string(info.param.name); });

using ScriptFiles = BuildFixtureTexts;

TEST_P(ScriptFiles, ScriptChangesOnlyInsideTheTranslatedLiterals)
{
    const std::string script = test::ReadFileBytes(test::Fixture(GetParam()));
    TKtrProject project;
    ExtractJassLiterals(script, project, {});
    ASSERT_FALSE(project.ScriptLiterals().empty());
    std::deque<TStrPair> literals = project.ScriptLiterals();
    MarkAll(literals);

    // With no literal marked, the rewrite must return the script byte for byte.
    EXPECT_TRUE(RewriteJassScript(script, project.ScriptLiterals(), {}).Script == script);
    ScriptRewrite rewrite = RewriteJassScript(script, literals, {});
    EXPECT_TRUE(rewrite.Skipped.empty());
    // ReplacedLiterals is a signed 64-bit count, hence the cast of the deque's size.
    EXPECT_EQ(rewrite.ReplacedLiterals, static_cast<std::int64_t>(literals.size()));

    // Only the text between literals is compared here, so any change outside a literal fails even
    // if every literal reads back correctly.
    EXPECT_EQ(test::OutsideLiterals(rewrite.Script), test::OutsideLiterals(script));
    TKtrProject reread;
    ExtractJassLiterals(rewrite.Script, reread, {});
    ASSERT_EQ(reread.ScriptLiterals().size(), literals.size());
    for (std::size_t i = 0; i < literals.size(); ++i) {
        const TStrPair& found = reread.ScriptLiterals()[i];
        ASSERT_EQ(-found.Line, literals[i].Line) << i;
        ASSERT_EQ(found.Index, literals[i].Index) << i;
        ASSERT_EQ(found.SourceText, Utf8ToAnsi(AnsiToUtf8(literals[i].Translation))) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, ScriptFiles,
                         testing::Values("maps/tribute-alliance/war3map.j", "maps/xlhs/war3map.j",
                                         "maps/lastguards/scripts/war3map.j"));

} // namespace
} // namespace verdanis
