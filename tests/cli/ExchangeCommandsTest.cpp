/*
 * Tests the export and import commands in process through Cli, on a saved project whose map is a
 * plain file. The fixture saves three pairs and keeps the project's bytes, so every test can check
 * that a refused or no-op import leaves the file byte-identical. The tests cover the round trip
 * through each format, entry selection with --only, TMX's language rules, and refusals for
 * malformed, empty, NUL-holding or non-regular files. Each refusal exits with kExitRefused and
 * writes one line to standard error. The export size warning is checked directly against its
 * bound.
 */
#include "CliRun.h"
#include "TestSupport.h"
#include "cli/CliMessages.h"
#include "project/model/KtrProject.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>

namespace verdanis {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::Not;

// A one-line error ends in one newline, so a single error counts as 1.
std::size_t Lines(const std::string& text)
{
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// A saved project whose map is a plain file: enough for export and import.
class ExchangeCommands : public testing::Test
{
protected:
    // Export gives the three pairs the ids wts:0:3, wts:1:4 and j:17:0, as the CSV checks below
    // show; only the script literal is marked translated.
    void SetUp() override
    {
        test::WriteFileBytes(dir / "map.w3x", "stands in for a map");
        auto made = TKtrProject::NewProject(project.string(), (dir / "map.w3x").string());
        made->AddPair(EntryList::TriggerStrings, 1, 3, "Hello", "Hello", PairMark::Untranslated);
        made->AddPair(EntryList::TriggerStrings, 1, 4, "Line\r\nbreak", "Zeile\r\nUmbruch",
                      PairMark::Untranslated);
        made->AddPair(EntryList::ScriptLiterals, 17, 0, "Victory", "Sieg", PairMark::Translated);
        ASSERT_TRUE(made->SaveToFile().has_value());
        before = test::ReadFileBytes(project);
    }

    // Writes the bytes to a file in the temporary folder and imports it, adding --partial when
    // asked.
    CliRun Import(const std::string& name, const std::string& bytes, bool partial = false)
    {
        test::WriteFileBytes(dir / name, bytes);
        std::vector<std::string> arguments{"import", project.string(), (dir / name).string()};
        if (partial) {
            arguments.push_back("--partial");
        }
        return Cli(arguments);
    }

    test::TempDir dir;
    fs::path project = dir / "p.ktr";
    std::string before;
};

TEST_F(ExchangeCommands, EveryFormatGoesOutAndComesBackWithoutChangingTheProject)
{
    // Both .xlf and .XLIFF are accepted, so the extension is matched without regard to case.
    // Importing an unchanged export reports 0 changed and must leave the project byte-identical.
    for (const char* name : {"t.po", "t.csv", "t.xlf", "t.XLIFF"}) {
        SCOPED_TRACE(name);
        const std::string file = (dir / name).string();
        const CliRun exported = Cli({"export", project.string(), file, "--language", "de"});
        ASSERT_EQ(exported.Code, kExitOk) << exported.Err;
        EXPECT_THAT(exported.Out, HasSubstr("Exported 3 entries"));
        const CliRun run = Cli({"import", project.string(), file});
        ASSERT_EQ(run.Code, kExitOk) << run.Err;
        EXPECT_THAT(run.Out, HasSubstr("Imported 3 entries, 0 changed"));
        EXPECT_EQ(test::ReadFileBytes(project), before);
    }
}

TEST_F(ExchangeCommands, OnlyChoosesTheEntriesAndImportLeavesTheOthersAlone)
{
    const std::string file = (dir / "t.csv").string();
    // Untranslated selects both trigger strings and leaves out the translated literal.
    ASSERT_EQ(Cli({"export", project.string(), file, "--only", "untranslated"}).Code, kExitOk);
    const std::string untranslated = test::ReadFileBytes(file);
    EXPECT_THAT(untranslated, HasSubstr("\r\nwts:0:3,"));
    EXPECT_THAT(untranslated, HasSubstr("\r\nwts:1:4,"));
    EXPECT_THAT(untranslated, Not(HasSubstr("j:17:0")));
    // The --only=value spelling is accepted too. Review selects only wts:1:4, whose fields hold
    // CRLF and are therefore quoted.
    ASSERT_EQ(Cli({"export", project.string(), file, "--only=review"}).Code, kExitOk);
    EXPECT_EQ(test::ReadFileBytes(file), "id,source,translation,translated\r\n"
                                         "wts:1:4,\"Line\r\nbreak\",\"Zeile\r\nUmbruch\",no\r\n");

    // Importing one row marked yes sets its translation; the literal, absent from the file, keeps
    // its translation and its mark.
    const CliRun run =
        Import("t.csv", "id,source,translation,translated\r\nwts:1:4,\"Line\r\nbreak\",Z,yes\r\n");
    ASSERT_EQ(run.Code, kExitOk) << run.Err;
    auto reopened = TKtrProject::OpenProject(project.string());
    ASSERT_TRUE(reopened.has_value());
    EXPECT_EQ((*reopened)->GetTriggerString(1)->Translation, "Z");
    EXPECT_EQ((*reopened)->GetScriptLiteral(0)->Translation, "Sieg");
    EXPECT_TRUE((*reopened)->GetScriptLiteral(0)->Translated());
}

TEST_F(ExchangeCommands, TmxHoldsTheMarkedEntriesAndNeedsTheLanguage)
{
    const std::string file = (dir / "t.tmx").string();
    // Without --language the export is a usage error, and no file is created.
    const CliRun refused = Cli({"export", project.string(), file});
    EXPECT_EQ(refused.Code, kExitUsage);
    EXPECT_THAT(refused.Err, HasSubstr("--language"));
    EXPECT_FALSE(fs::exists(file));

    // A name is no language code: a translator's tool would refuse the file written with it.
    const CliRun named = Cli({"export", project.string(), file, "--language", "English!"});
    EXPECT_EQ(named.Code, kExitUsage);
    EXPECT_THAT(named.Err, HasSubstr("\"English!\""));
    EXPECT_FALSE(fs::exists(file));

    // The TMX holds only marked entries: j:17:0 is present and "Hello" is not. TMX cannot be
    // imported, so the import is a usage error.
    ASSERT_EQ(Cli({"export", project.string(), file, "--language", "de", "--source-language", "en"}).Code,
              kExitOk);
    const std::string tmx = test::ReadFileBytes(file);
    EXPECT_THAT(tmx, HasSubstr("<tu tuid=\"j:17:0\""));
    EXPECT_THAT(tmx, Not(HasSubstr("Hello")));
    EXPECT_EQ(Cli({"import", project.string(), file}).Code, kExitUsage);
}

TEST_F(ExchangeCommands, MalformedXmlIsRefusedWithTheLineAndTheProjectUnchanged)
{
    const CliRun run =
        Import("t.xlf", "<?xml version=\"1.0\"?>\n<xliff version=\"1.2\">\n<file><body>\n"
                        "<trans-unit id=\"wts:0:3\"><source>Hello</source><target>Hallo</trans-unit>\n");
    EXPECT_EQ(run.Code, kExitRefused);
    EXPECT_THAT(run.Err, HasSubstr("t.xlf: line 5: "));
    EXPECT_THAT(run.Err, HasSubstr("trans-unit"));
    EXPECT_EQ(Lines(run.Err), 1u) << run.Err;
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(test::ReadFileBytes(project), before);
}

// The file name's extension chooses the reader; mentions is a part the error must contain.
struct RefusedCase
{
    const char* name;
    const char* file;
    std::string bytes;
    const char* mentions;
};

class RefusedImport : public ExchangeCommands, public testing::WithParamInterface<RefusedCase>
{
};

TEST_P(RefusedImport, SaysWhyAndLeavesTheProject)
{
    const CliRun run = Import(GetParam().file, GetParam().bytes);
    EXPECT_EQ(run.Code, kExitRefused);
    EXPECT_THAT(run.Err, HasSubstr(GetParam().mentions));
    EXPECT_EQ(Lines(run.Err), 1u) << run.Err;
    EXPECT_EQ(test::ReadFileBytes(project), before);
}

using namespace std::string_literals;

// The s suffix keeps the embedded NUL, which a plain literal would cut the string at.
INSTANTIATE_TEST_SUITE_P(
    Files, RefusedImport,
    testing::Values(RefusedCase{"NulInPo", "t.po",
                                "msgctxt \"wts:0:3\"\nmsgid \"Hello\"\nmsgstr \"Ha\0llo\"\n"s,
                                "line 3: the file holds a NUL byte"},
                    RefusedCase{"EmptyPo", "t.po", "", "holds no entries"},
                    RefusedCase{"EmptyCsv", "t.csv", "", "holds no entries"},
                    RefusedCase{"EmptyXliff", "t.xlf", "<xliff version='1.2'/>", "holds no entries"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExchangeCommands, APoWithAByteOrderMarkImports)
{
    // The UTF-8 byte order mark is skipped, so the entry matches and changes from Hello to Hallo.
    const CliRun run = Import("t.po", "\xEF\xBB\xBFmsgctxt \"wts:0:3\"\nmsgid \"Hello\"\nmsgstr \"Hallo\"\n");
    ASSERT_EQ(run.Code, kExitOk) << run.Err;
    EXPECT_THAT(run.Out, HasSubstr("Imported 1 entries, 1 changed"));
}

// Each path is refused before it is read. Opening a FIFO with no writer would block.
TEST_F(ExchangeCommands, FoldersPipesAndDevicesAreRefusedUnread)
{
    fs::create_directory(dir / "folder.po");
    ASSERT_EQ(::mkfifo((dir / "pipe.csv").c_str(), 0600), 0);
    for (const std::string& path :
         {(dir / "folder.po").string(), (dir / "pipe.csv").string(), std::string("/dev/zero.po")}) {
        SCOPED_TRACE(path);
        const CliRun run = Cli({"import", project.string(), path});
        EXPECT_EQ(run.Code, kExitRefused);
        EXPECT_EQ(Lines(run.Err), 1u) << run.Err;
    }
    EXPECT_THAT(Cli({"import", project.string(), (dir / "folder.po").string()}).Err,
                HasSubstr("it is a folder"));
    EXPECT_THAT(Cli({"import", project.string(), (dir / "pipe.csv").string()}).Err,
                HasSubstr("it is not a regular file"));
    EXPECT_EQ(test::ReadFileBytes(project), before);
}

// Ids wts:100:1 to wts:1099:1 match no entry. The error lists 200 of them, sums up the other 800
// on one line and adds the verdict: 202 lines.
TEST_F(ExchangeCommands, AFloodOfUnmatchedEntriesIsListedInPart)
{
    std::string csv = "id,source,translation,translated\r\n";
    for (int i = 0; i < 1000; ++i) {
        csv += "wts:" + std::to_string(100 + i) + ":1,x,y,yes\r\n";
    }
    const CliRun run = Import("t.csv", csv);
    EXPECT_EQ(run.Code, kExitRefused);
    EXPECT_EQ(Lines(run.Err), 202u) << "200 entries, the rest summed up, the verdict";
    EXPECT_THAT(run.Err, HasSubstr(": ... and 800 more\n"));
    EXPECT_THAT(run.Err, HasSubstr("1000 entries of"));
}

// An export that import cannot read back whole is let through with a warning. Its size alone
// decides, so the bound is tried without writing hundreds of megabytes.
struct ExportSizeCase
{
    // Only the size is passed to ExportSizeWarning, so no file is written.
    const char* Name;
    std::uint64_t Bytes;
    bool Warns;
};

class ExportSize : public testing::TestWithParam<ExportSizeCase>
{
};

// When a warning is given, it is one line naming the file, its grouped size and the 256 MiB bound.
TEST_P(ExportSize, WarnsOnlyBeyondWhatImportReads)
{
    const auto warning = ExportSizeWarning("big.po", GetParam().Bytes);
    ASSERT_EQ(warning.has_value(), GetParam().Warns);
    if (warning) {
        EXPECT_THAT(*warning, HasSubstr("big.po is " + GroupDigits(GetParam().Bytes) + " bytes"));
        EXPECT_THAT(*warning, HasSubstr("256 MiB"));
        EXPECT_EQ(warning->find('\n'), std::string::npos) << "one line";
    }
}

// The bound itself passes and one byte more warns; 5 GiB checks sizes beyond 32 bits.
INSTANTIATE_TEST_SUITE_P(Exports, ExportSize,
                         testing::Values(ExportSizeCase{"Small", 1000, false},
                                         ExportSizeCase{"AtTheLimit", kMaxExchangeFileBytes, false},
                                         ExportSizeCase{"OneByteOver", kMaxExchangeFileBytes + 1, true},
                                         ExportSizeCase{"BeyondFourGiB", 5ull << 30, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace verdanis
