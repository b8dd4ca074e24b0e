/*
 * Round-trips real fixture maps through PO, CSV and XLIFF. Strings are extracted from a map into a
 * project, which is given a spread of translation states, exported, read back and imported into a
 * freshly extracted project, whose translations and lines must then equal the original's.
 * Importing the same file into the translated project must match each written entry and change
 * none. A PO suite also runs gettext's msgfmt --check-format on exported files. The ANSI code page
 * is UTF-8 in every test here and is cleared in TearDown.
 */
#include "TestSupport.h"
#include "exchange/ExchangeFile.h"
#include "project/model/KtrProject.h"
#include "project/text/CodePage.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace verdanis {
namespace {

namespace fs = std::filesystem;

struct MapCase
{
    const char* name;
    const char* map;
};

struct FormatCase
{
    const char* name;
    ExchangeFormat format;
    const char* extension;
};

std::unique_ptr<TKtrProject> Extract(const char* map)
{
    auto project = TKtrProject::NewProject("p.ktr", test::Fixture(map).string());
    // Extraction failure is only recorded with EXPECT, so the project is returned even then and
    // the calling test goes on.
    auto extracted = project->ExtractStrings({});
    EXPECT_TRUE(extracted.has_value());
    return project;
}

// Every state a translator leaves: marked and not, own translation, copies of the source, empty
// translations, and translations whose line breaks differ from the source's.
void Translate(TKtrProject& project)
{
    // n runs on across both lists, so the script literals continue the six-step pattern where the
    // trigger strings stopped instead of starting again at 0.
    std::int32_t n = 0;
    for (EntryList list : {EntryList::TriggerStrings, EntryList::ScriptLiterals}) {
        for (std::int32_t i = 0; TStrPair* pair = project.GetEntry(list, i); ++i, ++n) {
            switch (n % 6) {
            case 0:
                pair->Translation = "<" + pair->SourceText + ">";
                pair->SetTranslated(true);
                break;
            case 1:
                pair->Translation = pair->SourceText + "\r\nextra";
                break;
            case 2:
                pair->SetTranslated(true);
                break;
            case 3:
                pair->Translation.clear();
                // n % 6 == 3 holds for n = 3, 9, 15, 21 and so on, and n % 4 is then 3, 1, 3, 1.
                // Cleared entries are thus marked at n = 9 and 21 and unmarked at n = 3 and 15.
                pair->SetTranslated(n % 4 == 1);
                break;
            case 4:
                // With a CR LF source this gives a translation that mixes both break forms, so
                // such an entry cannot travel as plain LF.
                pair->Translation = pair->SourceText + "\nlone";
                pair->SetTranslated(true);
                break;
            default:
                break;
            }
        }
    }
}

void ExpectSame(const TKtrProject& actual, const TKtrProject& expected)
{
    for (EntryList list : {EntryList::TriggerStrings, EntryList::ScriptLiterals}) {
        // Entries are compared by position, so both projects must come from the same map and
        // extraction.
        const auto& a = list == EntryList::TriggerStrings ? actual.TriggerStrings() : actual.ScriptLiterals();
        const auto& b =
            list == EntryList::TriggerStrings ? expected.TriggerStrings() : expected.ScriptLiterals();
        ASSERT_EQ(a.size(), b.size());
        std::size_t differing = 0;
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (a[i].Translation != b[i].Translation || a[i].Line != b[i].Line) {
                // Only the first four differing entries are printed, which keeps a broken fixture
                // from flooding the log; the total is checked just after.
                if (++differing < 5) {
                    ADD_FAILURE() << "entry " << i << " of list " << static_cast<int>(list) << ": \""
                                  << a[i].Translation << "\" != \"" << b[i].Translation << "\"";
                }
            }
        }
        EXPECT_EQ(differing, 0u);
    }
}

class FixtureRoundTrip : public testing::TestWithParam<std::tuple<MapCase, FormatCase>>
{
protected:
    void SetUp() override { SetAnsiCodePage(ParseCodePage("utf-8")); }
    void TearDown() override { SetAnsiCodePage(std::nullopt); }
};

TEST_P(FixtureRoundTrip, ExportThenImportGivesBackEveryTranslationAndMark)
{
    const auto& [map, format] = GetParam();
    VERDANIS_REQUIRE_FIXTURE(map.map);
    auto original = Extract(map.map);
    Translate(*original);
    test::TempDir dir;
    const fs::path file = dir / (std::string("texts") + format.extension);
    auto written =
        WriteExchangeFile(file, format.format, *original, {"m.w3x", "de", "en", ExportSelection::All});
    ASSERT_TRUE(written.has_value());

    // Into the project as it was just made, and into the translated one, where nothing may change.
    auto fresh = Extract(map.map);
    auto entries = ReadExchangeFile(file, format.format);
    ASSERT_TRUE(entries.has_value()) << entries.error().Detail;
    auto report = ImportEntries(*fresh, *entries, false);
    // Streamed text is built only when the assertion fails, that is, when Problems holds at least
    // one element for front() to return.
    ASSERT_TRUE(report.Problems.empty()) << report.Problems.front().Key;
    // If the export left entries out, the fresh project lacks their translations, so the full
    // comparison only runs when nothing was left out.
    if (written->LeftOut == 0) {
        ExpectSame(*fresh, *original);
    }
    // Importing into the project the file came from must find every written entry and change none
    // of them.
    auto again = ImportEntries(*original, *entries, false);
    EXPECT_EQ(again.Changed, 0);
    EXPECT_EQ(static_cast<std::size_t>(again.Matched), written->Written);
}

INSTANTIATE_TEST_SUITE_P(
    Maps, FixtureRoundTrip,
    testing::Combine(testing::Values(MapCase{"Edemium", "maps/edemium/test.w3x"},
                                     MapCase{"CrainaxOld", "maps/crainax-lh/testtest.w3m"},
                                     MapCase{"CrainaxFile", "maps/crainax-lh/testfile.w3x"}),
                     testing::Values(FormatCase{"Po", ExchangeFormat::Po, ".po"},
                                     FormatCase{"Csv", ExchangeFormat::Csv, ".csv"},
                                     FormatCase{"Xliff", ExchangeFormat::Xliff, ".xlf"})),
    [](const auto& info) {
        // Names join map and format, for example "EdemiumPo", one test for each of the nine pairs.
        return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
    });

class FixturePo : public testing::TestWithParam<MapCase>
{
protected:
    void SetUp() override { SetAnsiCodePage(ParseCodePage("utf-8")); }
    void TearDown() override { SetAnsiCodePage(std::nullopt); }
};

// gettext's own checker accepts what we write, untranslated and with every entry translated as a
// translator would (here: the source itself, marked).
TEST_P(FixturePo, PassesMsgfmtCheckFormat)
{
    VERDANIS_REQUIRE_FIXTURE(GetParam().map);
    auto project = Extract(GetParam().map);
    test::TempDir dir;
    // The first pass writes the project as extracted. The second marks every entry, which leaves
    // each translation equal to its source.
    for (bool translated : {false, true}) {
        if (translated) {
            for (EntryList list : {EntryList::TriggerStrings, EntryList::ScriptLiterals}) {
                for (std::int32_t i = 0; TStrPair* pair = project->GetEntry(list, i); ++i) {
                    pair->SetTranslated(true);
                }
            }
        }
        const fs::path file = dir / "texts.po";
        ASSERT_TRUE(
            WriteExchangeFile(file, ExchangeFormat::Po, *project, {"m.w3x", "de", {}, ExportSelection::All}));
        // The paths are single-quoted for the shell, and msgfmt's diagnostics are kept in a file
        // so that a failure shows them.
        const std::string command = "msgfmt --check-format -o /dev/null '" + file.string() + "' 2>'" +
                                    (dir / "msgfmt.txt").string() + "'";
        EXPECT_EQ(std::system(command.c_str()), 0) << test::ReadFileBytes(dir / "msgfmt.txt");
        // Even a run that passes must print no diagnostic that shows an escaped \r.
        EXPECT_EQ(test::ReadFileBytes(dir / "msgfmt.txt").find("\\r"), std::string::npos)
            << test::ReadFileBytes(dir / "msgfmt.txt");
    }
}

INSTANTIATE_TEST_SUITE_P(Maps, FixturePo,
                         testing::Values(MapCase{"Edemium", "maps/edemium/test.w3x"},
                                         MapCase{"CrainaxOld", "maps/crainax-lh/testtest.w3m"},
                                         MapCase{"CrainaxFile", "maps/crainax-lh/testfile.w3x"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace verdanis
