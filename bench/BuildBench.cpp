// Build-and-protect against a plain copy of the same map, measured in one run: a build followed by
// a separate protection, and a build that protects in the same pass. Also the price of the checks a
// build makes before its output takes its place: the map's identity before and after, and the
// read-back of every file of the output.
//
// The map: a real map archive from the fixtures with filler imports added until it reaches the size
// asked for (100 MB unless told), made under the temporary folder and removed afterwards. Every
// trigger string and script literal is marked translated, so the build rewrites everything it can.
//
//   build_bench [size-in-MB [rounds]]     (100 MB, 5 rounds unless told)

#include "BenchFixtures.h"
#include "BenchTiming.h"
#include "archive/MpqClass.h"
#include "platform/FileSystem.h"
#include "project/build/OutputCheck.h"
#include "project/model/KtrProject.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;
using namespace verdanis;

namespace {

using namespace bench;

double Seconds(Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

[[noreturn]] void Fail(const std::string& what)
{
    std::fprintf(stderr, "build_bench: %s\n", what.c_str());
    std::exit(1);
}

void MakeMap(const fs::path& source, const fs::path& map, std::uint64_t targetBytes, const fs::path& work)
{
    fs::copy_file(source, map, fs::copy_options::overwrite_existing);
    constexpr std::size_t kChunk = 4u << 20;
    std::mt19937_64 random(20261212);
    std::vector<std::uint64_t> bytes(kChunk / 8);
    TMpqArchive archive;
    if (!archive.OpenArchive(map.string(), false)) {
        Fail("cannot open " + map.string() + ": " + archive.LastError().Detail);
    }
    std::vector<fs::path> fillers;
    for (std::uint64_t total = fs::file_size(map); total < targetBytes; total += kChunk) {
        // Imports of real maps (models, textures, sounds) are already compressed: random bytes stand in.
        std::ranges::generate(bytes, random);
        fs::path filler = work / ("filler" + std::to_string(fillers.size()) + ".bin");
        std::ofstream(filler, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), kChunk);
        std::string name = "war3mapImported\\filler" + std::to_string(fillers.size()) + ".mdx";
        if (archive.AddFile(filler.string(), name, TMpqArchive::kAddCompressed | TMpqArchive::kAddReplace) ==
            0) {
            Fail("cannot add " + name + ": " + archive.LastError().Detail);
        }
        fillers.push_back(filler);
    }
    if (!archive.CloseArchive()) {
        Fail("cannot write " + map.string() + ": " + archive.LastError().Detail);
    }
    for (const fs::path& filler : fillers) {
        fs::remove(filler);
    }
}

// Each timed step starts on a quiet disk, writing a file that is not there yet, as cp does: no step
// pays for the writeback of the one before it or for freeing the output it replaces.
void Settle(const fs::path& output)
{
    fs::remove(output);
    ::sync();
}

} // namespace

int main(int argc, char** argv)
{
    constexpr const char* kFixture = "maps/crainax-lh/testfile.w3x";
    if (bench::SkippedWithoutFixtures("build_bench", {kFixture})) {
        return 0;
    }
    // Numbers only: options meant for other benchmarks of the same run are passed over.
    std::vector<long> numbers;
    for (int i = 1; i < argc; ++i) {
        if (argv[i][0] != '-') {
            numbers.push_back(std::atol(argv[i]));
        }
    }
    const std::uint64_t sizeMb =
        numbers.size() > 0 && numbers[0] > 0 ? static_cast<std::uint64_t>(numbers[0]) : 100;
    const int rounds = numbers.size() > 1 && numbers[1] > 0 ? static_cast<int>(numbers[1]) : 5;
    const fs::path source = verdanis::test::Fixture(kFixture);

    const fs::path work =
        fs::temp_directory_path() / ("verdanis-bench-" + std::to_string(std::random_device{}()));
    fs::create_directories(work);
    const fs::path map = work / "map.w3x";
    MakeMap(source, map, sizeMb << 20, work);

    auto project = TKtrProject::NewProject((work / "map.ktr").string(), map.string());
    if (auto extracted = project->ExtractStrings({}); !extracted) {
        Fail("extraction failed: " + extracted.error().Detail);
    }
    for (std::int32_t i = 0; i < project->TriggerStringCount(); ++i) {
        TStrPair* pair = project->GetTriggerString(i);
        pair->Translation = "[" + pair->SourceText + "]";
        pair->SetTranslated(true);
    }
    for (std::int32_t i = 0; i < project->ScriptLiteralCount(); ++i) {
        TStrPair* pair = project->GetScriptLiteral(i);
        pair->Translation = "[" + pair->SourceText + "]";
        pair->SetTranslated(true);
    }

    const fs::path copy = work / "copy.w3x";
    const std::string cp = "cp '" + map.string() + "' '" + copy.string() + "'";
    // The build writes its output durably (synced before it is renamed into place); a copy that is
    // synced too shows what part of the difference is the disk's.
    const std::string cpSync = cp + " && sync '" + copy.string() + "'";
    std::vector<double> copies, syncedCopies, builds, protections, totals, onePass, readBacks, identities;
    std::vector<double> buildCpu, readBackCpu;
    std::int64_t replaced = 0;
    const fs::path output = project->OutputFile;
    for (int round = 0; round < rounds; ++round) {
        Settle(copy);
        auto start = Clock::now();
        if (std::system(cp.c_str()) != 0) {
            Fail("cp failed");
        }
        copies.push_back(Seconds(Clock::now() - start));
        Settle(copy);
        start = Clock::now();
        if (std::system(cpSync.c_str()) != 0) {
            Fail("cp failed");
        }
        syncedCopies.push_back(Seconds(Clock::now() - start));

        Settle(output);
        double cpu = CpuMilliseconds();
        start = Clock::now();
        auto built = project->BuildLocalizedMap({});
        if (!built) {
            Fail("build failed: " + built.error().Detail);
        }
        const auto protectStart = Clock::now();
        buildCpu.push_back((CpuMilliseconds() - cpu) / 1000);
        if (auto protectedMap = project->ProtectMap(); !protectedMap) {
            Fail("protection failed: " + protectedMap.error().Detail);
        }
        const auto end = Clock::now();
        builds.push_back(Seconds(protectStart - start));
        protections.push_back(Seconds(end - protectStart));
        totals.push_back(Seconds(end - start));
        replaced = built->ReplacedLiterals;

        Settle(output);
        start = Clock::now();
        if (auto protectedBuild = project->BuildLocalizedMap({}, true); !protectedBuild) {
            Fail("build with protection failed: " + protectedBuild.error().Detail);
        }
        onePass.push_back(Seconds(Clock::now() - start));

        // The build's own checks, on the output just written, timed apart from it.
        cpu = CpuMilliseconds();
        start = Clock::now();
        if (auto readable = CheckOutputReadsBack(output, map.string(), output.string()); !readable) {
            Fail("the output does not read back: " + readable.error().Detail);
        }
        readBacks.push_back(Seconds(Clock::now() - start));
        readBackCpu.push_back((CpuMilliseconds() - cpu) / 1000);
        start = Clock::now();
        const bool same = IdentityOf(map) == IdentityOf(map);
        identities.push_back(Seconds(Clock::now() - start));
        if (!same) {
            Fail("the map changed during the benchmark");
        }
    }

    std::printf(
        "map: %.1f MB (%s plus filler imports), %d trigger strings, %d script literals (%lld replaced)\n",
        static_cast<double>(fs::file_size(map)) / (1 << 20), source.filename().c_str(),
        project->TriggerStringCount(), project->ScriptLiteralCount(), static_cast<long long>(replaced));
    std::printf("medians over %d rounds, seconds\n", rounds);
    std::printf("  cp                  %.3f\n", Median(copies));
    std::printf("  cp + sync           %.3f\n", Median(syncedCopies));
    std::printf("  build               %.3f\n", Median(builds));
    std::printf("  protect             %.3f\n", Median(protections));
    std::printf("  build, then protect %.3f  = %.2f x cp, %.2f x cp + sync\n", Median(totals),
                Median(totals) / Median(copies), Median(totals) / Median(syncedCopies));
    std::printf("  build with protect in one pass  %.3f  = %.2f x cp, %.2f x cp + sync\n", Median(onePass),
                Median(onePass) / Median(copies), Median(onePass) / Median(syncedCopies));
    std::printf("  of a build: read-back of the output %.3f (%.0f%% of the build), map identity twice %.6f\n",
                Median(readBacks), 100.0 * Median(readBacks) / Median(builds), Median(identities));
    std::printf("  processor time (user + system): build %.3f, read-back %.3f (%.0f%% of the build)\n",
                Median(buildCpu), Median(readBackCpu), 100.0 * Median(readBackCpu) / Median(buildCpu));
    fs::remove_all(work);
    return 0;
}
