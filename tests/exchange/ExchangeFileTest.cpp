/*
 * Exercises reading and writing exchange files end to end through WriteExchangeFile,
 * ReadExchangeFile and ImportEntries. The line-break cases export one project to PO and XLIFF. For
 * PO they check whether any escaped \r is written. They then import into a second project that
 * holds other translations and marks, and require each text back byte for byte, with each entry
 * taking its mark from the file. The hostile-input cases write raw bytes and check which
 * ExchangeErrorCode each file is refused with. The export cases check that TMX, and any format
 * given a malformed language, is refused before a file appears.
 */
#include "exchange/ExchangeFile.h"
#include "TestSupport.h"
#include "exchange/PoFormat.h"
#include "project/model/KtrProject.h"
#include "project/text/CodePage.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace verdanis {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// One entry with line breaks, through PO and XLIFF and back into a project that lost its translation.
struct BreakCase
{
    // Becomes the suffix of the instantiated test's name through the lambda given to
    // INSTANTIATE_TEST_SUITE_P, so it may hold only letters, digits and underscores.
    const char* name;
    std::string source;
    std::string translation;
    bool noCrInPo; // whether gettext's tools see no \r at all
};

class LineBreaks : public testing::TestWithParam<BreakCase>
{
protected:
    // Each case runs with the ANSI code page set to UTF-8, and TearDown clears it again, so the
    // setting does not reach later tests.
    void SetUp() override { SetAnsiCodePage(ParseCodePage("utf-8")); }
    void TearDown() override { SetAnsiCodePage(std::nullopt); }
};

TEST_P(LineBreaks, TravelAsLfOnlyWhereTheSourceUsesCrLfThroughoutAndComeBackExactly)
{
    const BreakCase& c = GetParam();
    for (ExchangeFormat format : {ExchangeFormat::Po, ExchangeFormat::Xliff}) {
        SCOPED_TRACE(format == ExchangeFormat::Po ? "po" : "xliff");
        auto project = TKtrProject::NewProject("p.ktr", "m.w3x");
        // The same texts go into both lists, the trigger string marked and the script literal not,
        // so one run checks that both marks survive the trip.
        project->AddPair(EntryList::TriggerStrings, 3, 7, c.source, c.translation, PairMark::Translated);
        project->AddPair(EntryList::ScriptLiterals, 9, 0, c.source, c.translation, PairMark::Untranslated);
        test::TempDir dir;
        const fs::path file = dir / (format == ExchangeFormat::Po ? "t.po" : "t.xlf");
        // The language is left empty here; PO and XLIFF export accept that, while TMX does not
        // (see TmxExport below).
        ASSERT_TRUE(WriteExchangeFile(file, format, *project, {"m.w3x", {}, {}, ExportSelection::All}));
        if (format == ExchangeFormat::Po) {
            const std::string po = test::ReadFileBytes(file);
            // For example, "CrLfThroughout" must reach the PO with no \r escape at all, while
            // "SourceWithLoneCr" must keep one.
            EXPECT_EQ(po.find("\\r") == std::string::npos, c.noCrInPo) << po;
        }

        auto target = TKtrProject::NewProject("p.ktr", "m.w3x");
        // The target holds the source as an unmarked translation and a marked "other", so the
        // import has to replace both the text and the mark before the checks below can pass.
        target->AddPair(EntryList::TriggerStrings, 3, 7, c.source, c.source, PairMark::Untranslated);
        target->AddPair(EntryList::ScriptLiterals, 9, 0, c.source, "other", PairMark::Translated);
        auto entries = ReadExchangeFile(file, format);
        ASSERT_TRUE(entries.has_value()) << entries.error().Detail;
        // false asks for an all-or-nothing import: any problem leaves the project unchanged.
        auto report = ImportEntries(*target, *entries, false);
        ASSERT_TRUE(report.Problems.empty());
        EXPECT_EQ(target->GetTriggerString(0)->Translation, c.translation);
        EXPECT_TRUE(target->GetTriggerString(0)->Translated());
        EXPECT_EQ(target->GetScriptLiteral(0)->Translation, c.translation);
        EXPECT_FALSE(target->GetScriptLiteral(0)->Translated());
    }
}

// The decision covers both texts of an entry. In "TranslationWithALoneLf", the source "One\r\nTwo"
// alone would qualify. But "Eins\nZwei" turned back into CR LF would return as "Eins\r\nZwei", so
// the entry keeps its \r escapes. "TranslationWithoutBreaks" has nothing in the translation to
// lose, so it travels as LF.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineBreaks,
    testing::Values(BreakCase{"CrLfThroughout", "One\r\nTwo\r\n", "Eins\r\nZwei\r\n", true},
                    BreakCase{"CrLfAtBothEnds", "\r\nOne\r\n", "\r\nEins\r\n", true},
                    BreakCase{"TranslationWithoutBreaks", "One\r\nTwo", "Eins Zwei", true},
                    BreakCase{"TranslationWithALoneLf", "One\r\nTwo", "Eins\nZwei", false},
                    BreakCase{"TranslationWithALoneCr", "One\r\nTwo", "Eins\rZwei", false},
                    BreakCase{"SourceWithLoneLf", "One\nTwo", "Eins\nZwei", true},
                    BreakCase{"SourceWithLoneCr", "One\rTwo", "Eins\rZwei", false},
                    BreakCase{"SourceMixed", "One\r\nTwo\nThree", "Eins\r\nZwei\nDrei", false},
                    BreakCase{"SourceWithoutBreaksTranslationWithCrLf", "One", "Eins\r\nmehr", false},
                    BreakCase{"CrBeforeCrLf", "One\r\r\nTwo", "Eins\r\r\nZwei", false}),
    [](const auto& info) { return std::string(info.param.name); });

// A translator's editor turns every \n into a break; an entry shown with \n takes CR LF back.
TEST(LineBreaksFromEditors, ATranslationTypedWithLfGetsTheSourcesCrLf)
{
    SetAnsiCodePage(ParseCodePage("utf-8"));
    auto project = TKtrProject::NewProject("p.ktr", "m.w3x");
    project->AddPair(EntryList::TriggerStrings, 1, 1, "A\r\nB", "A\r\nB", PairMark::Untranslated);
    test::TempDir dir;
    // The key wts:0:1 names the first trigger string with number 1. The msgid "A\nB" still matches
    // the source "A\r\nB", and each \n in the msgstr comes back as \r\n.
    test::WriteFileBytes(dir / "t.po", "msgctxt \"wts:0:1\"\nmsgid \"A\\nB\"\nmsgstr \"X\\nY\\nZ\"\n");
    auto entries = ReadExchangeFile(dir / "t.po", ExchangeFormat::Po);
    ASSERT_TRUE(entries.has_value());
    ASSERT_TRUE(ImportEntries(*project, *entries, false).Problems.empty());
    EXPECT_EQ(project->GetTriggerString(0)->Translation, "X\r\nY\r\nZ");
    SetAnsiCodePage(std::nullopt);
}

struct HostileCase
{
    const char* name;
    const char* file; // written into the test's folder; empty: the case makes its own path
    // A std::string, so the "s" literals below keep an embedded NUL and the bytes after it instead
    // of ending at it.
    std::string bytes;
    ExchangeErrorCode code;
};

// Smallest valid one-entry file in each format, all with the key wts:0:1 and the translation "b";
// ByteOrderMark below reads them back.
const std::string kPoEntry = "msgctxt \"wts:0:1\"\nmsgid \"a\"\nmsgstr \"b\"\n";
const std::string kCsvEntry = "id,source,translation,translated\r\nwts:0:1,a,b,yes\r\n";
const std::string kXliffEntry = "<xliff version='1.2'><file><body><trans-unit id='wts:0:1'><source>a</source>"
                                "<target>b</target></trans-unit></body></file></xliff>";

class HostileInput : public testing::TestWithParam<HostileCase>
{
};

TEST_P(HostileInput, IsRefusedTheSameWayInEveryFormat)
{
    const HostileCase& c = GetParam();
    test::TempDir dir;
    test::WriteFileBytes(dir / c.file, c.bytes);
    // The reader is chosen from the file name's extension alone, just as for a user's file.
    const auto format = ExchangeFormatOf(c.file);
    ASSERT_TRUE(format.has_value());
    auto entries = ReadExchangeFile(dir / c.file, *format);
    ASSERT_FALSE(entries.has_value());
    EXPECT_EQ(entries.error().Code, c.code) << entries.error().Detail;
}

// An empty XLIFF file counts as NoEntries, but text that is no XML is Malformed. A CSV holding
// only a byte-order mark and a line break also counts as NoEntries. A .tmx name is known to
// ExchangeFormatOf, yet reading it gives ExportOnly.
INSTANTIATE_TEST_SUITE_P(
    Files, HostileInput,
    testing::Values(HostileCase{"NulInPo", "t.po",
                                "msgctxt \"wts:0:1\"\nmsgid \"a\"\nmsgstr \"b\0hidden\"\n"s,
                                ExchangeErrorCode::HoldsNul},
                    HostileCase{"NulInCsv", "t.csv",
                                "id,source,translation,translated\r\nwts:0:1,a,b\0c,yes\r\n"s,
                                ExchangeErrorCode::HoldsNul},
                    HostileCase{"NulInXliff", "t.xlf", kXliffEntry + "\0"s, ExchangeErrorCode::HoldsNul},
                    HostileCase{"EmptyPo", "t.po", "", ExchangeErrorCode::NoEntries},
                    HostileCase{"HeaderOnlyPo", "t.po",
                                "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n",
                                ExchangeErrorCode::NoEntries},
                    HostileCase{"HeaderOnlyCsv", "t.csv", "id,source,translation,translated\r\n",
                                ExchangeErrorCode::NoEntries},
                    HostileCase{"EmptyXliff", "t.xlf", "<xliff version='1.2'><file><body/></file></xliff>",
                                ExchangeErrorCode::NoEntries},
                    HostileCase{"EmptyCsv", "t.csv", "\xEF\xBB\xBF\r\n", ExchangeErrorCode::NoEntries},
                    HostileCase{"EmptyXmlFile", "t.xlf", "", ExchangeErrorCode::NoEntries},
                    HostileCase{"NotXml", "t.xlf", "id,source\r\n", ExchangeErrorCode::Malformed},
                    HostileCase{"TmxIsNotRead", "t.tmx", "<tmx/>", ExchangeErrorCode::ExportOnly}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ByteOrderMark, IsAcceptedInEveryFormat)
{
    test::TempDir dir;
    for (const auto& [name, text] :
         {std::pair{"t.po", kPoEntry}, std::pair{"t.csv", kCsvEntry},
          std::pair{"t.xlf", "<?xml version='1.0' encoding='UTF-8'?>" + kXliffEntry}}) {
        SCOPED_TRACE(name);
        test::WriteFileBytes(dir / name, "\xEF\xBB\xBF" + text);
        auto entries = ReadExchangeFile(dir / name, *ExchangeFormatOf(name));
        ASSERT_TRUE(entries.has_value()) << entries.error().Detail;
        ASSERT_EQ(entries->size(), 1u);
        EXPECT_EQ((*entries)[0].Key, "wts:0:1");
        EXPECT_EQ((*entries)[0].Translation, "b");
    }
}

TEST(NotARegularFile, IsRefusedBeforeAnyParserOpensIt)
{
    test::TempDir dir;
    fs::create_directory(dir / "folder.po");
    // A FIFO with no writer would block a reader, and /dev/zero never ends. The test therefore
    // relies on both being refused by their file type, with NotRegularFile, in each of the three
    // readable formats.
    ASSERT_EQ(::mkfifo((dir / "fifo.csv").c_str(), 0600), 0);
    for (const fs::path& path : {dir / "folder.po", dir / "fifo.csv", fs::path("/dev/zero")}) {
        SCOPED_TRACE(path.string());
        for (ExchangeFormat format : {ExchangeFormat::Po, ExchangeFormat::Csv, ExchangeFormat::Xliff}) {
            auto entries = ReadExchangeFile(path, format);
            ASSERT_FALSE(entries.has_value());
            EXPECT_EQ(entries.error().Code, ExchangeErrorCode::NotRegularFile);
        }
    }
    // A path that does not exist is told apart from a non-regular one and reported as Unreadable.
    auto missing = ReadExchangeFile(dir / "missing.po", ExchangeFormat::Po);
    ASSERT_FALSE(missing.has_value());
    EXPECT_EQ(missing.error().Code, ExchangeErrorCode::Unreadable);
}

TEST(OversizedFile, IsRefusedUnread)
{
    test::TempDir dir;
    // A sparse file: the bound is checked on what is read, without writing 256 MiB to the disk.
    const fs::path file = dir / "big.csv";
    test::WriteFileBytes(file, kCsvEntry);
    // The zero bytes after the CSV entry would be reported as HoldsNul by any reader that got that
    // far, so getting TooLarge shows the size limit is applied first. One byte over the limit is
    // enough.
    fs::resize_file(file, kMaxExchangeFileBytes + 1);
    auto entries = ReadExchangeFile(file, ExchangeFormat::Csv);
    ASSERT_FALSE(entries.has_value());
    EXPECT_EQ(entries.error().Code, ExchangeErrorCode::TooLarge);
}

TEST(TmxExport, NeedsTheTranslationsLanguage)
{
    auto project = TKtrProject::NewProject("p.ktr", "m.w3x");
    project->AddPair(EntryList::TriggerStrings, 1, 1, "a", "b", PairMark::Translated);
    test::TempDir dir;
    // Default options carry no language, and TMX export refuses that with LanguageNeeded without
    // leaving even an empty file on disk.
    auto written = WriteExchangeFile(dir / "t.tmx", ExchangeFormat::Tmx, *project, {});
    ASSERT_FALSE(written.has_value());
    EXPECT_EQ(written.error().Code, ExchangeErrorCode::LanguageNeeded);
    EXPECT_FALSE(fs::exists(dir / "t.tmx"));
}

struct LanguageTagCase
{
    const char* Name;
    const char* Tag;
    bool Accepted;
};

class LanguageTags : public ::testing::TestWithParam<LanguageTagCase>
{
};

TEST_P(LanguageTags, AreTheShapeTranslationToolsRead)
{
    EXPECT_EQ(IsLanguageTag(GetParam().Tag), GetParam().Accepted) << GetParam().Tag;
}

// Accepted: a language of two or three letters, optionally followed by a four-letter script, a
// region of two letters or three digits, and a variant. Refused: underscores, spaces, one letter,
// a trailing dash, a three-letter region, and bytes outside ASCII.
INSTANTIATE_TEST_SUITE_P(
    Shapes, LanguageTags,
    ::testing::Values(
        LanguageTagCase{"Language", "de", true}, LanguageTagCase{"ThreeLetters", "fil", true},
        LanguageTagCase{"Undetermined", "und", true}, LanguageTagCase{"Region", "pt-BR", true},
        LanguageTagCase{"Script", "zh-Hans", true}, LanguageTagCase{"ScriptAndRegion", "sr-Latn-RS", true},
        LanguageTagCase{"NumericRegion", "es-419", true}, LanguageTagCase{"Variant", "de-CH-1901", true},
        LanguageTagCase{"Empty", "", false}, LanguageTagCase{"Name", "English", false},
        LanguageTagCase{"Punctuation", "English!", false}, LanguageTagCase{"Underscore", "pt_BR", false},
        LanguageTagCase{"OneLetter", "d", false}, LanguageTagCase{"TrailingDash", "de-", false},
        LanguageTagCase{"Blank", "de BR", false}, LanguageTagCase{"RegionTooLong", "pt-BRA", false},
        LanguageTagCase{"NonAscii", "d\xc3\xa9", false}),
    [](const ::testing::TestParamInfo<LanguageTagCase>& info) { return std::string(info.param.Name); });

TEST(Export, RefusesALanguageThatIsNoTagInEveryFormat)
{
    auto project = TKtrProject::NewProject("p.ktr", "m.w3x");
    project->AddPair(1, 1, "a", "b", true, true);
    test::TempDir dir;
    // Each refusal must come before the file is created, and the error's Detail carries the
    // rejected text unchanged.
    for (const char* name : {"t.tmx", "t.po", "t.xlf"}) {
        ExportOptions options;
        options.Language = "English!";
        auto written = WriteExchangeFile(dir / name, *ExchangeFormatOf(name), *project, options);
        ASSERT_FALSE(written.has_value()) << name;
        EXPECT_EQ(written.error().Code, ExchangeErrorCode::LanguageMalformed);
        EXPECT_EQ(written.error().Detail, "English!");
        EXPECT_FALSE(fs::exists(dir / name));
    }
}

} // namespace
} // namespace verdanis
