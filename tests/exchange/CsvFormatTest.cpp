/*
 * Tests the exchange CSV. WriteCsv turns entries into id,source,translation,translated rows with
 * CRLF line ends, quoting only the fields that need it and putting an apostrophe before cells a
 * spreadsheet would run. ReadCsv turns such text back into entries. It accepts LF line ends, a
 * byte order mark, blank rows, headers in any order and letter case, extra columns, and line
 * breaks inside quotes. A refusal is a one-line error that names the line, the missing column or
 * the bad mark.
 */
#include "exchange/CsvFormat.h"

#include <gtest/gtest.h>

namespace verdanis {
namespace {

// The translated mark is written as yes or no. A field with a comma, a quote, a line break or a
// leading space is quoted, while an empty field stays bare.
TEST(CsvWrite, QuotesOnlyWhatNeedsIt)
{
    const std::string csv = WriteCsv({{"wts:0:1", "plain", "a,b", true, {}, {}},
                                      {"j:3:0", "say \"hi\"", "two\r\nlines", false, {}, {}},
                                      {"j:4:0", " lead", "", false, {}, {}}});
    EXPECT_EQ(csv, "id,source,translation,translated\r\n"
                   "wts:0:1,plain,\"a,b\",yes\r\n"
                   "j:3:0,\"say \"\"hi\"\"\",\"two\r\nlines\",no\r\n"
                   "j:4:0,\" lead\",,no\r\n");
}

// A spreadsheet runs a cell that starts like a formula. Each such text goes out after an apostrophe
// and comes back exactly, a text that starts with an apostrophe of its own included.
TEST(CsvWrite, DefusesCellsASpreadsheetWouldRunAndReadsThemBackExactly)
{
    // Cells starting with =, +, -, @, a tab or a CR get an apostrophe in front. A text that
    // already starts with an apostrophe gets one more, so reading removes exactly one. The CR cell
    // also needs quotes, so its apostrophe sits inside them.
    const std::vector<std::string> texts{
        "=HYPERLINK(\"http://x\")", "+1", "-1", "@SUM(A1)", "\tTab", "\rCR", "'quoted", "''two", "plain", ""};
    std::vector<ExchangeEntry> entries;
    for (const std::string& text : texts) {
        entries.push_back({"wts:0:" + std::to_string(entries.size()), text, text + "!", true, {}, {}});
    }
    const std::string csv = WriteCsv(entries);
    for (const char* cell : {",\"'=HYPERLINK(", ",'+1,", ",'-1,", ",'@SUM(A1),", ",'\tTab,", ",\"'\rCR\",",
                             ",''quoted,", ",'''two,"}) {
        EXPECT_NE(csv.find(cell), std::string::npos) << cell << " in\n" << csv;
    }
    // A plain text is written as it is.
    EXPECT_NE(csv.find(",plain,plain!,"), std::string::npos);
    auto read = ReadCsv(csv);
    ASSERT_TRUE(read) << read.error();
    ASSERT_EQ(read->size(), entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ((*read)[i].Source, entries[i].Source);
        EXPECT_EQ((*read)[i].Translation, entries[i].Translation);
    }
}

struct ReadCase
{
    const char* name;
    const char* text;
    std::vector<ExchangeEntry> expected;
};

class CsvRead : public testing::TestWithParam<ReadCase>
{
};

TEST_P(CsvRead, ReadsWhatEditorsAndSpreadsheetsWrite)
{
    auto entries = ReadCsv(GetParam().text);
    ASSERT_TRUE(entries.has_value()) << entries.error();
    ASSERT_EQ(entries->size(), GetParam().expected.size());
    for (std::size_t i = 0; i < entries->size(); ++i) {
        const auto& actual = (*entries)[i];
        const auto& expected = GetParam().expected[i];
        EXPECT_EQ(actual.Key, expected.Key);
        EXPECT_EQ(actual.Source, expected.Source);
        EXPECT_EQ(actual.Translation, expected.Translation);
        EXPECT_EQ(actual.Translated, expected.Translated);
    }
}

// 1 and TRUE also read as translated, and an empty translated field reads as not translated. A row
// of empty fields and an empty line are skipped. Quoted fields keep CRLF and LF breaks exactly.
INSTANTIATE_TEST_SUITE_P(
    Files, CsvRead,
    testing::Values(ReadCase{"LfLineEndsAndNoFinalBreak",
                             "id,source,translation,translated\nwts:0:1,a,b,yes\nj:2:0,c,d,no",
                             {{"wts:0:1", "a", "b", true, {}, {}}, {"j:2:0", "c", "d", false, {}, {}}}},
                    ReadCase{"ByteOrderMarkAndBlankRows",
                             "\xEF\xBB\xBFid,source,translation,translated\r\nwts:0:1,a,b,1\r\n,,,\r\n\r\n",
                             {{"wts:0:1", "a", "b", true, {}, {}}}},
                    ReadCase{
                        "ColumnsInAnyOrderWithExtraColumns",
                        "Translated,Notes,Translation,Source,ID\r\nTRUE,keep,\"x,\"\"y\"\"\",src,wts:3:9\r\n",
                        {{"wts:3:9", "src", "x,\"y\"", true, {}, {}}}},
                    ReadCase{"LineBreaksInsideQuotes",
                             "id,source,translation,translated\r\nwts:0:1,\"a\r\nb\",\"c\nd\",\r\n",
                             {{"wts:0:1", "a\r\nb", "c\nd", false, {}, {}}}},
                    ReadCase{"HeaderOnly", "id,source,translation,translated\r\n", {}}),
    [](const auto& info) { return std::string(info.param.name); });

struct BadCase
{
    const char* name;
    const char* text;
    const char* message; // part of the one-line error
};

class CsvRefuse : public testing::TestWithParam<BadCase>
{
};

TEST_P(CsvRefuse, SaysWhereTheFileIsWrong)
{
    auto entries = ReadCsv(GetParam().text);
    ASSERT_FALSE(entries.has_value());
    EXPECT_NE(entries.error().find(GetParam().message), std::string::npos) << entries.error();
    // The error must stay on one line.
    EXPECT_EQ(entries.error().find('\n'), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Files, CsvRefuse,
    testing::Values(
        BadCase{"Empty", "", "header row"},
        BadCase{"MissingColumn", "id,source,translation\r\nwts:0:1,a,b\r\n", "\"translated\""},
        BadCase{"UnclosedQuote", "id,source,translation,translated\r\nwts:0:1,\"a,b,yes\r\n", "line 2"},
        BadCase{"QuoteInsidePlainField", "id,source,translation,translated\r\nwts:0:1,a\"b,c,no\r\n",
                "line 2"},
        BadCase{"UnknownMark", "id,source,translation,translated\r\nwts:0:1,a,b,maybe\r\n", "maybe"},
        // A row cut short must not read as empty translations that wipe the project's.
        BadCase{"ShortRow", "id,source,translation,translated\r\nwts:0:1,a\r\n", "line 2"},
        BadCase{"LineCountsBreaksInQuotes",
                "id,source,translation,translated\r\nwts:0:1,\"a\nb\",c,no\r\nwts:1:1,a,b,perhaps\r\n",
                "line 4"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace verdanis
