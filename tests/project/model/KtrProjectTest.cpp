/*
 * Tests the in-memory project model without touching the file system. It covers the default output
 * name derived from the map path, the start state of a new project (BuildCount 1) and of a project
 * made for loading (BuildCount 0), and the translated mark that each TStrPair keeps in the sign of
 * its Line. It also checks that AddPair hands out pointers that stay valid as the lists grow, that
 * untranslated counts follow SetTranslated, and how CountsText reports them.
 */
#include "project/model/KtrProject.h"

#include <gtest/gtest.h>

namespace verdanis {
namespace {

struct OutputNameCase
{
    const char* name;
    const char* mapFile;
    const char* expected;
};

class DefaultOutputName : public testing::TestWithParam<OutputNameCase>
{
};

// The dot is searched for in the whole path, not just the file name, so a dot in a folder name is
// used when the file name has none.
TEST_P(DefaultOutputName, PutsLocalizeBeforeTheLastDotOfThePath)
{
    auto project = TKtrProject::NewProject("C:\\Work\\p.ktr", GetParam().mapFile);
    EXPECT_EQ(project->OutputFile, GetParam().expected);
}

// Cases: with no dot "_localize" is appended; a trailing dot gets "_localize" before it; an empty
// map path gives just "_localize".
INSTANTIATE_TEST_SUITE_P(
    Paths, DefaultOutputName,
    testing::Values(OutputNameCase{"Plain", "C:\\Maps\\Ruins.w3x", "C:\\Maps\\Ruins_localize.w3x"},
                    OutputNameCase{"OnlyLastDotCounts", "C:\\Maps\\a.b.w3x", "C:\\Maps\\a.b_localize.w3x"},
                    OutputNameCase{"NoDot", "C:\\Maps\\Ruins", "C:\\Maps\\Ruins_localize"},
                    OutputNameCase{"DotOnlyInFolder", "C:\\My.Maps\\Ruins", "C:\\My_localize.Maps\\Ruins"},
                    OutputNameCase{"UnixPath", "/home/u/maps/Ruins.w3m", "/home/u/maps/Ruins_localize.w3m"},
                    OutputNameCase{"Empty", "", "_localize"},
                    OutputNameCase{"TrailingDot", "map.", "map_localize."}),
    [](const auto& info) { return std::string(info.param.name); });

// A new project starts at build 1, while a default-constructed project waiting for a load starts
// at 0.
TEST(KtrProject, NewProjectStartsAtBuildOneWithEmptyLists)
{
    auto project = TKtrProject::NewProject("p.ktr", "C:\\Maps\\Ruins.w3x");
    EXPECT_EQ(project->ProjectFile, "p.ktr");
    EXPECT_EQ(project->MapFile, "C:\\Maps\\Ruins.w3x");
    EXPECT_EQ(project->BuildCount, 1);
    EXPECT_EQ(project->TriggerStringCount(), 0);
    EXPECT_EQ(project->ScriptLiteralCount(), 0);
    EXPECT_EQ(project->UntranslatedTriggerStrings(), 0);
    EXPECT_EQ(project->UntranslatedScriptLiterals(), 0);
}

TEST(KtrProject, LoadPathProjectIsEmptyAtBuildZero)
{
    TKtrProject project;
    EXPECT_EQ(project.BuildCount, 0);
    EXPECT_TRUE(project.ProjectFile.empty());
    EXPECT_TRUE(project.MapFile.empty());
    EXPECT_TRUE(project.OutputFile.empty());
    EXPECT_EQ(project.TriggerStringCount() + project.ScriptLiteralCount(), 0);
}

TEST(KtrProject, AddPairStoresTheMarkInTheSignOfLineAndAppendsToOneList)
{
    TKtrProject project;
    TStrPair* untranslated =
        project.AddPair(EntryList::TriggerStrings, 5, 3, "src", "tr", PairMark::Untranslated);
    TStrPair* translated = project.AddPair(EntryList::ScriptLiterals, 5, 4, "a", "b", PairMark::Translated);
    EXPECT_EQ(untranslated->Line, -5);
    EXPECT_EQ(untranslated->Index, 3);
    EXPECT_EQ(untranslated->SourceText, "src");
    EXPECT_EQ(untranslated->Translation, "tr");
    EXPECT_EQ(translated->Line, 5);
    EXPECT_EQ(project.GetTriggerString(0), untranslated);
    EXPECT_EQ(project.GetScriptLiteral(0), translated);
    EXPECT_EQ(project.TriggerStringCount(), 1);
    EXPECT_EQ(project.ScriptLiteralCount(), 1);
}

// Indexes below 0 or at or past the count give nullptr instead of a record.
TEST(KtrProject, OutOfRangeIndexGivesNoRecord)
{
    TKtrProject project;
    project.AddPair(EntryList::TriggerStrings, 1, 0, "a", "a", PairMark::Untranslated);
    project.AddPair(EntryList::ScriptLiterals, 1, 0, "b", "b", PairMark::Untranslated);
    for (std::int32_t i : {-1, 1, 1000}) {
        EXPECT_EQ(project.GetTriggerString(i), nullptr) << i;
        EXPECT_EQ(project.GetScriptLiteral(i), nullptr) << i;
    }
}

// 10,000 pairs are added after the first, and its pointer must still be valid, so callers may keep
// TStrPair pointers across AddPair.
TEST(KtrProject, RecordsKeepTheirAddressAsTheListGrowsAndCountsFollowMarks)
{
    TKtrProject project;
    TStrPair* first = project.AddPair(EntryList::TriggerStrings, 1, 0, "a", "a", PairMark::Untranslated);
    for (int i = 1; i < 10000; ++i) {
        project.AddPair(EntryList::TriggerStrings, 1, i, "x", "x", PairMark::Untranslated);
    }
    EXPECT_EQ(project.GetTriggerString(0), first);
    EXPECT_EQ(project.UntranslatedTriggerStrings(), 10000);
    first->SetTranslated(true);
    EXPECT_EQ(first->Line, 1);
    EXPECT_EQ(project.UntranslatedTriggerStrings(), 9999);
    // SetTranslated(false) twice still leaves -1: the mark sets the sign, it does not toggle it.
    first->SetTranslated(false);
    first->SetTranslated(false);
    EXPECT_EQ(first->Line, -1);
}

// Each list is shown as untranslated over total, N for trigger strings and J for script literals;
// the pair with an empty source still counts, making 2 of 3.
TEST(KtrProject, CountsTextShowsUntranslatedOverTotalForBothListsCountingEmptySources)
{
    auto project = TKtrProject::NewProject("p.ktr", "m.w3x");
    project->AddPair(EntryList::TriggerStrings, 1, 1, "a", "a", PairMark::Untranslated);
    project->AddPair(EntryList::TriggerStrings, 1, 2, "", "",
                     PairMark::Untranslated); // not listed, but counted
    project->AddPair(EntryList::TriggerStrings, 1, 3, "c", "x", PairMark::Translated);
    project->AddPair(EntryList::ScriptLiterals, 5, 0, "j", "j", PairMark::Untranslated);
    EXPECT_EQ(CountsText(*project), "N: 2/3  J: 1/1");
}

struct LineNumberCase
{
    const char* name;
    std::int32_t line;
    std::int32_t number;
    // Line after SetTranslated(true) is its magnitude; the test then expects SetTranslated(false)
    // to give its negation.
    std::int32_t marked; // Line after SetTranslated(true)
};

class LineWithoutItsMark : public testing::TestWithParam<LineNumberCase>
{
};

// Extraction, the builder's report, exchange ids and the mark itself all read the line this way.
TEST_P(LineWithoutItsMark, IsTheMagnitudeAndSurvivesTheOneLineWithoutATwin)
{
    // Only Line is set; the other fields play no part in LineNumber or the mark.
    TStrPair pair;
    pair.Line = GetParam().line;
    EXPECT_EQ(pair.LineNumber(), GetParam().number);
    pair.SetTranslated(true);
    EXPECT_EQ(pair.Line, GetParam().marked);
    pair.SetTranslated(false);
    EXPECT_EQ(pair.Line, -GetParam().marked);
}

// INT32_MIN has no positive twin in 32 bits, so both LineNumber and the translated mark turn it
// into INT32_MAX rather than overflowing.
INSTANTIATE_TEST_SUITE_P(Lines, LineWithoutItsMark,
                         testing::Values(LineNumberCase{"Marked", 27, 27, 27},
                                         LineNumberCase{"Unmarked", -27, 27, 27},
                                         LineNumberCase{"Largest", INT32_MAX, INT32_MAX, INT32_MAX},
                                         LineNumberCase{"DamagedSmallest", INT32_MIN, INT32_MAX, INT32_MAX}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace verdanis
