/*
 * Checks the helper functions behind the window's text: grouped decimals and map sizes, path
 * conversion between QString and the core's path text, the count line, entry names, and line
 * breaks between editor and storage. It also checks how file dialog filters are turned into Qt's
 * form. Each helper is called directly, without a window.
 */
#include "TestSupport.h"
#include "platform/FileSystem.h"
#include "project/model/KtrProject.h"
#include "ui/AnsiText.h"
#include "ui/QtUserInteraction.h"
#include "ui/StatusText.h"

#include <QFile>

#include <gtest/gtest.h>

#include <filesystem>

namespace verdanis {
namespace {

struct GroupingCase
{
    const char* Name;
    // 64-bit, so a size past the 32-bit range such as 3,000,000,000 can be tested.
    std::int64_t Value;
    const char* Text;
};

class GroupedDecimalTest : public ::testing::TestWithParam<GroupingCase>
{
};

TEST_P(GroupedDecimalTest, PutsACommaBetweenGroupsOfThree)
{
    EXPECT_EQ(GroupedDecimal(GetParam().Value).toStdString(), GetParam().Text);
}

INSTANTIATE_TEST_SUITE_P(Sizes, GroupedDecimalTest,
                         ::testing::Values(GroupingCase{"Zero", 0, "0"},
                                           GroupingCase{"ThreeDigits", 999, "999"},
                                           GroupingCase{"FourDigits", 1000, "1,000"},
                                           GroupingCase{"SevenDigits", 1234567, "1,234,567"},
                                           GroupingCase{"SixDigits", 100000, "100,000"},
                                           GroupingCase{"AboveTwoGigabytes", 3000000000LL, "3,000,000,000"}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(MapSizeTextTest, ReadsTheFileSizeAndShowsZeroForAMissingFile)
{
    test::TempDir dir;
    test::WriteFileBytes(dir / "map.w3x", std::string(1234, 'x'));
    // 1234 bytes are written, giving "1,234 Bytes".
    EXPECT_EQ(MapSizeText((dir / "map.w3x").string()).toStdString(), "1,234 Bytes");
    // A missing file reads as zero rather than failing.
    EXPECT_EQ(MapSizeText((dir / "gone.w3x").string()).toStdString(), "0 Bytes");
}

struct PathNameCase
{
    const char* Name;
    const char* File; // UTF-8
};

class PathTextTest : public ::testing::TestWithParam<PathNameCase>
{
};

// A name from a file dialog reaches the core as the file Qt names, and comes back to the window as it
// was: names outside any one code page are those a lossy conversion garbles.
TEST_P(PathTextTest, NameRoundTripsBetweenTheWindowAndTheCore)
{
    test::TempDir dir;
    // The folder goes through the same conversions so it has the form that QStringToPath and
    // PathToQString use.
    const QString folder = PathToQString(PathToText(dir.Path()));
    const QString path = folder + QLatin1Char('/') + QString::fromUtf8(GetParam().File);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    // Converted to core text, the name must still find the file Qt created and must convert back
    // to the same QString.
    const std::string text = QStringToPath(path);
    EXPECT_TRUE(std::filesystem::is_regular_file(PathFromText(text))) << text;
    EXPECT_EQ(PathToQString(text), path);
}

INSTANTIATE_TEST_SUITE_P(
    Names, PathTextTest,
    ::testing::Values(PathNameCase{"Chinese", "\xE5\x9C\xB0\xE5\x9B\xBE.w3x"},                  // 地图
                      PathNameCase{"Cyrillic", "\xD0\x9A\xD0\xB0\xD1\x80\xD1\x82\xD0\xB0.w3x"}, // Карта
                      PathNameCase{"Western", "caf\xC3\xA9 map.w3x"}),
    [](const auto& info) { return std::string(info.param.Name); });

// "N:" counts trigger strings and "J:" counts script literals, each as untranslated over listed
// total.
TEST(CountsTextTest, ShowsUntranslatedOverTotalForBothListsCountingWhatTheListsShow)
{
    auto project = TKtrProject::NewProject("p.ktr", "m.w3x");
    project->AddPair(EntryList::TriggerStrings, 1, 1, "a", "a", PairMark::Untranslated);
    project->AddPair(EntryList::TriggerStrings, 1, 2, "", "",
                     PairMark::Untranslated); // not listed, so never translatable: not counted
    project->AddPair(EntryList::TriggerStrings, 1, 3, "c", "x", PairMark::Translated);
    project->AddPair(EntryList::ScriptLiterals, 5, 0, "j", "j", PairMark::Untranslated);
    project->AddPair(EntryList::ScriptLiterals, 6, 1, "k", "k", PairMark::Untranslated);
    EXPECT_EQ(CountsText(*project, true), "N: 1/2  J: 2/2");
    // Marking row 0 translated drops N to 0/2; the empty-source pair counts in neither number.
    project->GetTriggerString(0)->SetTranslated(true);
    EXPECT_EQ(CountsText(*project, true), "N: 0/2  J: 2/2") << "an empty source cannot hold it up";
}

TEST(EntryIdentityTest, NamesEntriesAsTheMapDoes)
{
    EXPECT_EQ(EntryIdentity(TStrPair{1, 12, "a", "a"}, EntryList::TriggerStrings),
              QStringLiteral("STRING 12"));
    EXPECT_EQ(EntryIdentity(TStrPair{-34, 0, "a", "a"}, EntryList::ScriptLiterals),
              QStringLiteral("line 34, literal 1"));
    EXPECT_EQ(EntryIdentity(TStrPair{34, 2, "a", "a"}, EntryList::ScriptLiterals),
              QStringLiteral("line 34, literal 3"));
}

// EditorText turns CR LF into LF; StoredText restores the break form of the text it is given, and
// uses CR LF when that text has no break.
TEST(EditorTextTest, LineBreaksRoundTripInTheSourcesOwnForm)
{
    // A trigger string keeps CR LF; typing it back unchanged must compare equal to its source.
    const std::string crlf = "first\r\nsecond";
    EXPECT_EQ(EditorText(crlf).toStdString(), "first\nsecond");
    EXPECT_EQ(StoredText(EditorText(crlf), crlf), crlf);
    const std::string lf = "first\nsecond";
    EXPECT_EQ(StoredText(EditorText(lf), lf), lf);
    EXPECT_EQ(StoredText(QStringLiteral("a\nb"), "no break"), "a\r\nb");
    // CellText shows each break as a U+21B5 sign on one line.
    EXPECT_EQ(CellText(crlf), QStringLiteral("first\u21B5second"));
}

struct FilterCase
{
    const char* Name;
    // Filter as written for the bar: a label and its patterns, separated by '|'.
    const char* Bar;
    const char* Qt;
};

class QtNameFilterTest : public ::testing::TestWithParam<FilterCase>
{
};

// Only the label before '|' is kept, and "; " between its patterns becomes a single blank, whether
// or not the part after '|' has blanks.
TEST_P(QtNameFilterTest, GivesQtOnePatternGroupSeparatedByBlanks)
{
    EXPECT_EQ(QtNameFilter(QString::fromUtf8(GetParam().Bar)).toStdString(), GetParam().Qt);
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, QtNameFilterTest,
    ::testing::Values(FilterCase{"Project", "Verdanis Projects (*.ktr)|*.ktr", "Verdanis Projects (*.ktr)"},
                      FilterCase{"Map", "Warcraft III Maps (*.w3m; *.w3x)|*.w3m;*.w3x",
                                 "Warcraft III Maps (*.w3m *.w3x)"},
                      FilterCase{"OutputWithBlank", "Warcraft III Maps (*.w3m; *.w3x)|*.w3m; *.w3x",
                                 "Warcraft III Maps (*.w3m *.w3x)"}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace verdanis
