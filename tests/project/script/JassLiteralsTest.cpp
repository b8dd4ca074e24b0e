#include "project/script/JassLiterals.h"
#include "project/text/CodePage.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace verdanis {
namespace {

using Reports = std::vector<std::pair<std::int64_t, std::int64_t>>;
using Entries = std::vector<std::tuple<std::int32_t, std::int32_t, std::string>>; // Line, Index, text

class ScriptLiteralsTest : public testing::Test
{
protected:
    // Each test starts with UTF-8 as the ANSI code page, and TearDown clears it again, so a test
    // that sets another code page does not leak it into later tests.
    void SetUp() override { SetAnsiCodePage(ParseCodePage("utf-8")); }
    void TearDown() override { SetAnsiCodePage(std::nullopt); }

    Entries Extract(std::string_view bytes)
    {
        TKtrProject project;
        ExtractJassLiterals(bytes, project,
                            [this](std::int64_t p, std::int64_t t) { reports.emplace_back(p, t); });
        Entries entries;
        for (const TStrPair& pair : project.ScriptLiterals()) {
            // Extraction stores every entry with the translation equal to its source, and fills
            // only the script-literal list, never the trigger strings.
            EXPECT_EQ(pair.SourceText, pair.Translation);
            entries.emplace_back(pair.Line, pair.Index, pair.SourceText);
        }
        EXPECT_TRUE(project.TriggerStrings().empty());
        return entries;
    }

    Reports reports;
};

TEST_F(ScriptLiteralsTest, StoresUntranslatedEntriesWithLineAndIndex)
{
    const Entries entries = Extract("\xEF\xBB\xBF"
                                    "function f takes nothing returns nothing\r\n"
                                    "\r\n"
                                    "    call BJDebugMsg(\"TRIGSTR_004\" + \"one\" + \"\" + \"two\")\r\n"
                                    "endfunction\r\n");
    EXPECT_EQ(entries, (Entries{{-3, 0, "one"}, {-3, 1, "two"}}));
    EXPECT_EQ(reports, (Reports{{1, 4}, {2, 4}, {3, 4}, {4, 4}}));
}

TEST_F(ScriptLiteralsTest, LfOnlyScriptIsNumberedByLine)
{
    const Entries entries = Extract("a\nset s = \"x\"\n\nset t = \"y\" + \"z\"\n");
    EXPECT_EQ(entries, (Entries{{-2, 0, "x"}, {-4, 0, "y"}, {-4, 1, "z"}}));
    EXPECT_EQ(reports, (Reports{{1, 4}, {2, 4}, {3, 4}, {4, 4}}));
}

TEST_F(ScriptLiteralsTest, ConvertsTextsToTheAnsiCodePage)
{
    SetAnsiCodePage(ParseCodePage("1251"));
    // The script's UTF-8 bytes are stored as the same text in code page 1251 bytes.
    EXPECT_EQ(Extract("call f(\"\xD0\x9C\xD0\xB8\xD1\x80\")\r\n"), (Entries{{-1, 0, "\xCC\xE8\xF0"}}));
}

TEST_F(ScriptLiteralsTest, OneLineScriptReportsPositionsWithinTheTrimmedLine)
{
    // Trimmed: set s = "a" + "" + "TRIGSTR_12" + "b"  (37 bytes). Reports come before every quote
    // search: at 0 and after each literal, stored or not, except after one ending the line.
    const Entries entries = Extract(" \t set s = \"a\" + \"\" + \"TRIGSTR_12\" + \"b\"  \r\n");
    EXPECT_EQ(entries, (Entries{{-1, 0, "a"}, {-1, 1, "b"}}));
    EXPECT_EQ(reports, (Reports{{0, 37}, {11, 37}, {16, 37}, {31, 37}, {1, 1}}));
}

TEST_F(ScriptLiteralsTest, OneLineScriptWithTextAfterTheLastLiteral)
{
    Extract("f(\"a\")");
    // The line is 6 bytes long and its closing quote is at 4, so the next search starts at 5,
    // finds no quote, and only the final (1, 1) follows.
    EXPECT_EQ(reports, (Reports{{0, 6}, {5, 6}, {1, 1}}));
}

TEST_F(ScriptLiteralsTest, OneLineScriptBlankAfterTrimmingMakesOnlyTheFinalReport)
{
    Extract(" \t ");
    EXPECT_EQ(reports, (Reports{{1, 1}}));
}

TEST_F(ScriptLiteralsTest, WorksWithoutAProgressProcedure)
{
    TKtrProject project;
    // An empty procedure is accepted, and the second call adds to the same project's list instead
    // of replacing it.
    ExtractJassLiterals("f(\"a\")", project, {});
    ExtractJassLiterals("f(\"b\")\r\n\r\n", project, {});
    EXPECT_EQ(project.ScriptLiterals().size(), 2u);
}

TEST_F(ScriptLiteralsTest, EmptyScriptReportsNothing)
{
    EXPECT_TRUE(Extract("").empty());
    EXPECT_TRUE(Extract("\xEF\xBB\xBF").empty());
    // Neither an empty script nor one holding only a byte order mark reports anything, not even
    // the final (1, 1).
    EXPECT_TRUE(reports.empty());
}

TEST_F(ScriptLiteralsTest, LiteralOpenAtTheEndStoresNothing)
{
    EXPECT_EQ(Extract("set s = \"a\"\r\nset t = \"b\r\n"), (Entries{{-1, 0, "a"}}));
    EXPECT_EQ(reports, (Reports{{1, 2}, {2, 2}}));
}

} // namespace
} // namespace verdanis
