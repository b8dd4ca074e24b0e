// The translation memory at scale: a memory of the fixture texts and generated variants (1,000,000
// units unless told), one entry's lookup, the fill of the 22,774-entry fixture project, the import
// of a 100,000-unit TMX, and the file's size against the text it holds. Prints figures; asserts
// nothing.
//   memory_bench [units] [lookups]
#include "BenchTiming.h"
#include "TestSupport.h"
#include "exchange/ExchangeFile.h"
#include "memory/MemoryProject.h"
#include "memory/TranslationMemory.h"
#include "project/model/KtrProject.h"
#include "project/text/CodePage.h"
#include "project/wts/TriggerStrings.h"

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <vector>

using namespace verdanis;
using namespace bench;

namespace {

namespace fs = std::filesystem;

std::unique_ptr<TKtrProject> WtsProject(const char* fixture)
{
    auto project = TKtrProject::NewProject("bench.ktr", "bench.w3x");
    ExtractTriggerStrings(test::ReadFileBytes(test::Fixture(fixture)), *project, {});
    return project;
}

// Every digit run moved by shift; a text without digits gets " [shift]" so that each variant differs.
std::string Variant(const std::string& text, int shift)
{
    if (shift == 0) {
        return text;
    }
    std::string out;
    bool digits = false;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] >= '0' && text[i] <= '9') {
            std::size_t end = i;
            while (end < text.size() && text[end] >= '0' && text[end] <= '9' && end - i < 9) {
                ++end;
            }
            out += std::to_string(std::stoll(text.substr(i, end - i)) + shift);
            digits = true;
            i = end;
        } else {
            out += text[i++];
        }
    }
    return digits ? out : out + " [" + std::to_string(shift) + "]";
}

MemoryUnit Unit(const std::string& source, std::size_t n)
{
    return MemoryUnit{source,
                      "[fr] " + source,
                      "en",
                      "fr",
                      "variant" + std::to_string(n % 97) + ".w3x",
                      "wts:" + std::to_string(n) + ":" + std::to_string(n)};
}

// CPU time of this thread: on a machine shared with other work the wall clock also counts the
// waits for a core, which say nothing of the memory.
double CpuMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Wall and CPU milliseconds of f.
template <typename F> std::pair<double, double> Both(F&& f)
{
    const double cpu = CpuMilliseconds();
    const double wall = Milliseconds(std::forward<F>(f));
    return {wall, CpuMilliseconds() - cpu};
}

double PeakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

std::unique_ptr<TranslationMemory> Open(const fs::path& file)
{
    auto memory = TranslationMemory::Open(file);
    if (!memory) {
        std::fprintf(stderr, "cannot open %s: %s\n", file.c_str(), memory.error().Detail.c_str());
        std::exit(1);
    }
    return std::move(*memory);
}

} // namespace

int main(int argc, char** argv)
{
    const std::size_t total = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1000000;
    const int lookups = argc > 2 ? std::atoi(argv[2]) : 1000;
    // Each figure as soon as it is known: a run at full size takes minutes.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    SetAnsiCodePage(ParseCodePage("utf-8"));
    test::TempDir dir;

    // The distinct texts of every fixture trigger-string file.
    std::set<std::string> distinct;
    for (const char* fixture :
         {"maps/dbz-tribute/war3map.wts", "maps/crainax-lh/map/war3map.wts", "maps/edemium/map/war3map.wts",
          "maps/tribute-alliance/war3map.wts", "maps/lastguards/war3map.wts", "maps/xlhs/war3map.wts"}) {
        auto project = WtsProject(fixture);
        for (const TStrPair& pair : project->TriggerStrings()) {
            if (!pair.SourceText.empty()) {
                distinct.insert(pair.SourceText);
            }
        }
    }
    const std::vector<std::string> texts(distinct.begin(), distinct.end());

    // A 100,000-unit TMX read and added to an empty memory.
    {
        std::vector<TmxUnit> tmx;
        for (std::size_t n = 0; n < 100000; ++n) {
            const std::string source = Variant(texts[n % texts.size()], static_cast<int>(n / texts.size()));
            tmx.push_back(TmxUnit{std::to_string(n), "en", {{"en", source}, {"fr", "[fr] " + source}}, {}});
        }
        const fs::path file = dir / "import.tmx";
        if (!WriteTmxFile(file, tmx)) {
            std::fprintf(stderr, "cannot write %s\n", file.c_str());
            return 1;
        }
        auto memory = Open(dir / "import.sqlite");
        std::size_t added = 0;
        const auto [ms, cpu] = Both([&] {
            auto units = ReadTmxFile(file);
            std::vector<MemoryUnit> memoryUnits;
            for (const TmxUnit& unit : *units) {
                memoryUnits.push_back(MemoryUnit{unit.Variants[0].Text, unit.Variants[1].Text, "en", "fr",
                                                 "import.tmx", unit.Id});
            }
            added = memory->AddUnits(memoryUnits).value_or(0);
        });
        std::printf(
            "TMX import: 100,000 units (%zu new, %.1f MB file) in %.0f ms, %.0f ms CPU (target under 5000)\n",
            added, static_cast<double>(fs::file_size(file)) / 1e6, ms, cpu);
    }

    // The big memory, in batches as imports would add it.
    const fs::path file = dir / "memory.sqlite";
    std::uint64_t rawText = 0;
    {
        auto memory = Open(file);
        std::vector<MemoryUnit> batch;
        std::size_t n = 0;
        const auto [ms, cpu] = Both([&] {
            for (int shift = 0; n < total; ++shift) {
                for (std::size_t t = 0; t < texts.size() && n < total; ++t, ++n) {
                    batch.push_back(Unit(Variant(texts[t], shift), n));
                    rawText += batch.back().Source.size() + batch.back().Translation.size();
                    if (batch.size() == 50000) {
                        (void)memory->AddUnits(batch);
                        batch.clear();
                    }
                }
            }
            (void)memory->AddUnits(batch);
        });
        auto stats = memory->Stats();
        std::printf("memory: %zu fixture texts, %lld units added in %.1f s (%.1f s CPU)\n", texts.size(),
                    stats && !stats->empty() ? static_cast<long long>(stats->front().Units) : 0LL, ms / 1000,
                    cpu / 1000);
    }
    const auto bytes = fs::file_size(file);
    std::printf("file %.1f MB for %.1f MB of text: %.2f times (target under 3)\n",
                static_cast<double>(bytes) / 1e6, static_cast<double>(rawText) / 1e6,
                static_cast<double>(bytes) / static_cast<double>(rawText));

    // Lookups of edited fixture texts: a number changed, a word added, or the text as it is.
    {
        auto memory = Open(file);
        const auto [first, firstCpu] = Both([&] { (void)memory->Lookup(texts[0] + " now", "fr"); });
        std::printf(
            "first lookup (reads the sources and builds the index): %.0f ms, %.0f ms CPU, peak memory "
            "%.0f MB\n",
            first, firstCpu, PeakMegabytes());
        std::fflush(stdout);
        std::mt19937 random(7);
        std::vector<double> times;
        std::vector<double> cpuTimes;
        int found = 0;
        for (int i = 0; i < lookups; ++i) {
            std::string text = texts[random() % texts.size()];
            if (i % 3 == 0) {
                text = Variant(text, 1000 + i);
            } else if (i % 3 == 1) {
                text.insert(text.size() / 2, " quickly");
            }
            const auto [wall, cpu] = Both([&] {
                auto matches = memory->Lookup(text, "fr");
                found += matches && !matches->empty() ? 1 : 0;
            });
            times.push_back(wall);
            cpuTimes.push_back(cpu);
        }
        std::ranges::sort(times);
        std::ranges::sort(cpuTimes);
        std::printf(
            "lookup of %d edited texts (exact plus top 5): median %.2f ms, p95 %.2f ms, max %.2f ms; CPU "
            "median %.2f ms, p95 %.2f ms (target p95 under 20); %d found something\n",
            lookups, times[times.size() / 2], times[times.size() * 95 / 100], times.back(),
            cpuTimes[cpuTimes.size() / 2], cpuTimes[cpuTimes.size() * 95 / 100], found);
    }

    // The fill of the 22,774-entry fixture project from a memory opened afresh.
    {
        auto memory = Open(file);
        auto project = WtsProject("maps/dbz-tribute/war3map.wts");
        // Every tenth text with a word added, every tenth other one with its numbers changed, so that
        // not every entry has an exact match.
        for (std::int32_t i = 0; i < project->TriggerStringCount(); i += 5) {
            TStrPair& pair = *project->GetTriggerString(i);
            if (i % 10 == 0) {
                pair.SourceText.insert(pair.SourceText.size() / 2, " quickly");
            } else {
                pair.SourceText = Variant(pair.SourceText, 5000);
            }
            pair.Translation = pair.SourceText;
        }
        PretranslateResult plan;
        const auto [ms, cpu] = Both([&] {
            plan =
                PlanPretranslation(*memory, UntranslatedEntries(*project), {.TargetLanguage = "fr"}).value();
            ApplyPretranslation(*project, plan, {.TargetLanguage = "fr"});
        });
        std::printf(
            "pretranslate %d entries from a memory opened afresh: %.1f s, %.1f s CPU (target under 10), "
            "exact %d, adapted %d, similar %d; peak memory %.0f MB\n",
            project->TriggerStringCount(), ms / 1000, cpu / 1000, plan.Exact, plan.Adapted, plan.Similar,
            PeakMegabytes());
    }
    return 0;
}
