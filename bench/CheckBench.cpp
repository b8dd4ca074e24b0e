// Checks of every entry of the largest fixture project, each translated as "[" + source + "]" so that
// every entry is checked, and the share of code-like literals in each fixture script (JASS and Lua). Prints
// figures; asserts nothing.
//   check_bench [runs] [code page]
#include "BenchFixtures.h"
#include "BenchTiming.h"
#include "TestSupport.h"
#include "project/checks/CodeLikeLiterals.h"
#include "project/checks/TextChecks.h"
#include "project/model/KtrProject.h"
#include "project/script/JassLiterals.h"
#include "project/script/LuaLiterals.h"
#include "project/script/ScriptSyntax.h"
#include "project/text/CodePage.h"
#include "project/text/Utf8.h"
#include "project/wts/TriggerStrings.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

using namespace verdanis;
using namespace bench;

namespace {

// Counts only the time this thread spent on a processor. CheckProject runs on this thread, so time
// used by other threads of the process is left out.
double ThreadCpuMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Converts each literal's source text to UTF-8 with the current ANSI code page and adds one for
// every literal IsCodeLikeLiteral accepts. A project with no literals prints 0% rather than
// dividing by zero.
void CodeLikeShare(const char* name, const TKtrProject& project)
{
    std::size_t code = 0;
    for (const TStrPair& literal : project.ScriptLiterals()) {
        code += IsCodeLikeLiteral(AnsiToUtf8(literal.SourceText));
    }
    const std::size_t total = project.ScriptLiterals().size();
    std::printf("%-28s %6zu literals, %6zu code-like (%.1f%%)\n", name, total, code,
                total == 0 ? 0.0 : 100.0 * static_cast<double>(code) / static_cast<double>(total));
}

} // namespace

int main(int argc, char** argv)
{
    // If any one of these fixtures is missing, the whole benchmark is skipped and the program
    // exits with success.
    if (bench::SkippedWithoutFixtures("check_bench",
                                      {"maps/dbz-tribute/war3map.wts", "maps/dbz-tribute/war3map.lua",
                                       "maps/tribute-alliance/war3map.j", "maps/crainax-lh/testfile.w3x",
                                       "maps/xlhs/war3map.j", "maps/lastguards/scripts/war3map.j"})) {
        return 0;
    }
    // The run count defaults to 20 and is at least 1, so a non-numeric argument, which atoi turns
    // into 0, gives 1.
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    // The code page is set before any extraction, so the trigger strings and the literal
    // conversions in CodeLikeShare all use it.
    SetAnsiCodePage(ParseCodePage(argc > 2 ? argv[2] : "utf-8"));

    TKtrProject project;
    // Only the trigger strings file is read here, so the check covers trigger strings and no
    // script literals.
    ExtractTriggerStrings(test::ReadFileBytes(test::Fixture("maps/dbz-tribute/war3map.wts")), project, {});
    for (std::int32_t i = 0; i < project.TriggerStringCount(); ++i) {
        TStrPair* entry = project.GetTriggerString(i);
        entry->Translation = "[" + entry->SourceText + "]";
        entry->SetTranslated(true);
    }

    // Wall time, and the time this thread was on a processor: on a machine shared with other work
    // the second is the one that tells what the checks cost.
    std::vector<double> times;
    std::vector<double> cpuTimes;
    std::int64_t findings = 0;
    // Runs runs + 1 times and drops the first: with 20, it makes 21 checks and takes medians of
    // 20.
    for (int i = 0; i <= runs; ++i) {
        const auto start = Clock::now();
        const double cpuStart = ThreadCpuMilliseconds();
        ProjectFindings found = CheckProject(project, ScriptSyntax{});
        const double cpu = ThreadCpuMilliseconds() - cpuStart;
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        // Every run checks the same project, so the count from the last run stands for all of
        // them.
        findings = found.Errors + found.Warnings;
        if (i > 0) { // the first run warms the caches and the converter
            times.push_back(ms);
            cpuTimes.push_back(cpu);
        }
    }
    // The slowest figure is the largest wall time among the kept runs.
    std::printf("CheckProject, dbz-tribute war3map.wts, %d entries, code page %s: median of %d %.1f ms "
                "(processor time %.1f ms), slowest %.1f ms (%lld findings)\n",
                project.TriggerStringCount(), AnsiCodePage().Charset.c_str(), runs, Median(times),
                Median(cpuTimes), *std::ranges::max_element(times), static_cast<long long>(findings));

    struct Script
    {
        const char* name;
        const char* path;
        bool archive;
    };
    // A script marked as an archive is a whole map, extracted through a project in a temporary
    // folder. The others are bare JASS files whose literals are read directly.
    for (const Script& script :
         {Script{"tribute-alliance war3map.j", "maps/tribute-alliance/war3map.j", false},
          Script{"crainax testfile.w3x", "maps/crainax-lh/testfile.w3x", true},
          Script{"xlhs war3map.j", "maps/xlhs/war3map.j", false},
          Script{"lastguards war3map.j", "maps/lastguards/scripts/war3map.j", false}}) {
        if (script.archive) {
            // The temporary folder lasts for this iteration only.
            test::TempDir dir;
            auto map = TKtrProject::NewProject((dir / "p.ktr").string(), test::Fixture(script.path).string());
            if (!map->ExtractStrings({})) {
                std::fprintf(stderr, "cannot extract %s\n", script.path);
                return 1;
            }
            CodeLikeShare(script.name, *map);
        } else {
            TKtrProject literals;
            ExtractJassLiterals(test::ReadFileBytes(test::Fixture(script.path)), literals, {});
            CodeLikeShare(script.name, literals);
        }
    }
    {
        // A Lua map's script tells more than the texts do: FourCC's arguments are object codes
        // whatever their letters ("Hpal").
        const std::string lua = test::ReadFileBytes(test::Fixture("maps/dbz-tribute/war3map.lua"));
        TKtrProject literals;
        ExtractLuaLiterals(lua, literals, {});
        CodeLikeShare("dbz-tribute war3map.lua", literals);
        // Built from the whole Lua script, so IsCodeLike also counts FourCC's arguments. Comparing
        // this count with the CodeLikeShare line above shows what knowledge of the script adds.
        const ScriptSyntax syntax = ScriptSyntax::OfLuaScript(lua);
        const auto code = std::ranges::count_if(
            literals.ScriptLiterals(), [&](const TStrPair& literal) { return syntax.IsCodeLike(literal); });
        const std::size_t total = literals.ScriptLiterals().size();
        std::printf("%-28s %6zu literals, %6zu code-like with FourCC's arguments (%.1f%%)\n",
                    "  and by its script", total, static_cast<std::size_t>(code),
                    100.0 * static_cast<double>(code) / static_cast<double>(total));
    }
    return 0;
}
