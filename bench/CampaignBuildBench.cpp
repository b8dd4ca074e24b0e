// A campaign of five maps built as one piece of work, against building those five maps one by one.
//
// Each map is a fixture map padded with one incompressible import (random bytes stand in for the
// models, textures and sounds of real maps) to the size asked for, 20 MB unless told; the campaign
// holds the five maps, its information and its strings. Every text of every map is marked
// translated, so each build rewrites everything it can. Both runs build with and without protection.
//
//   campaign_build_bench [size-in-MB [rounds]]     (20 MB, 5 rounds unless told)

#include "BenchTiming.h"
#include "TestArchive.h"
#include "TestCampaign.h"
#include "archive/MpqClass.h"
#include "project/campaign/CampaignProject.h"
#include "project/model/KtrProject.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <time.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace verdanis;

namespace {

using namespace bench;

constexpr int kMaps = 5;

double Seconds(Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

// The process's CPU time, user and system: the machine may be shared, and wall time then says more
// about the neighbours than about the build.
double CpuSeconds()
{
    timespec now{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

[[noreturn]] void Fail(const std::string& what)
{
    std::fprintf(stderr, "campaign_build_bench: %s\n", what.c_str());
    std::exit(1);
}

std::string ReadAll(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Copies the fixture to map, then adds one import of random bytes so the file grows to about
// targetBytes. A map already at or over the target gets an empty padding import. The seed decides
// the bytes, so each map's padding differs and a given seed gives the same padding on every run.
void MakeMap(const fs::path& source, const fs::path& map, std::uint64_t targetBytes, unsigned seed)
{
    fs::copy_file(source, map, fs::copy_options::overwrite_existing);
    std::mt19937_64 random(seed);
    const std::uint64_t have = fs::file_size(map);
    // The gap to the target is rounded down to a multiple of 8 so the loop below fills it with
    // whole 64-bit values. For example, target 20971520 and a 3000005-byte fixture give 17971515,
    // which rounds down to 17971512.
    std::string padding(targetBytes > have ? (targetBytes - have) & ~std::uint64_t{7} : 0, '\0');
    // The bound i + 8 <= size keeps each memcpy inside the string; with the size a multiple of 8,
    // every byte gets written.
    for (std::size_t i = 0; i + 8 <= padding.size(); i += 8) {
        const std::uint64_t value = random();
        std::memcpy(padding.data() + i, &value, 8);
    }
    TMpqArchive archive;
    if (!archive.OpenArchive(map.string(), false)) {
        Fail("cannot open " + map.string() + ": " + archive.LastError().Detail);
    }
    // kAddReplace lets an entry of the same name take the place of one already there; a result of
    // 0 is treated as failure.
    if (archive.AddFileFromMemory(std::move(padding), "war3mapImported\\padding.mdx",
                                  TMpqArchive::kAddReplace) == 0) {
        Fail("cannot pad " + map.string() + ": " + archive.LastError().Detail);
    }
    if (!archive.CloseArchive()) {
        Fail("cannot write " + map.string() + ": " + archive.LastError().Detail);
    }
}

// Gives every trigger string and script literal a bracketed translation that differs from its
// source and marks it translated, so each build has something to replace in every text.
void TranslateAll(TKtrProject& project)
{
    for (EntryList list : {EntryList::TriggerStrings, EntryList::ScriptLiterals}) {
        // The loop runs until GetEntry returns null for an index past the end of the list.
        for (std::int32_t i = 0; TStrPair* pair = project.GetEntry(list, i); ++i) {
            pair->Translation = "[" + pair->SourceText + "]";
            pair->SetTranslated(true);
        }
    }
}

// Each timed step starts on a quiet disk, writing files that are not there yet.
void Settle(const std::vector<fs::path>& outputs)
{
    for (const fs::path& output : outputs) {
        fs::remove(output);
    }
    ::sync();
}

} // namespace

int main(int argc, char** argv)
{
    // Arguments starting with '-' are skipped; atol turns non-numeric ones into 0, which then
    // falls back to the default. "30 3" means 30 MB and 3 rounds.
    std::vector<long> numbers;
    for (int i = 1; i < argc; ++i) {
        if (argv[i][0] != '-') {
            numbers.push_back(std::atol(argv[i]));
        }
    }
    const std::uint64_t sizeMb =
        numbers.size() > 0 && numbers[0] > 0 ? static_cast<std::uint64_t>(numbers[0]) : 20;
    const int rounds = numbers.size() > 1 && numbers[1] > 0 ? static_cast<int>(numbers[1]) : 5;
    const fs::path fixtures(VERDANIS_FIXTURES_DIR);
    const std::vector<fs::path> sources = {fixtures / "maps/edemium/test.w3x",
                                           fixtures / "maps/crainax-lh/testtest.w3m",
                                           fixtures / "maps/crainax-lh/testfile.w3x"};

    // A random suffix keeps the work folder apart from that of any other run.
    const fs::path work =
        fs::temp_directory_path() / ("verdanis-bench-" + std::to_string(std::random_device{}()));
    fs::create_directories(work);

    std::vector<std::unique_ptr<TKtrProject>> maps;
    std::vector<test::TestFile> files;
    std::vector<test::CampaignButtonSpec> buttons;
    std::vector<fs::path> mapOutputs;
    for (int i = 0; i < kMaps; ++i) {
        // The three sources are used in turn (i % 3), so maps 4 and 5 reuse the first two
        // fixtures.
        const fs::path& source = sources[static_cast<std::size_t>(i) % sources.size()];
        // The name keeps the source's extension, giving Chapter01.w3x, Chapter02.w3m, and so on.
        // The same name serves as the map file, the button's map and the campaign entry.
        const std::string name = "Chapter0" + std::to_string(i + 1) + source.extension().string();
        const fs::path map = work / name;
        // sizeMb << 20 turns megabytes into bytes: 20 becomes 20971520.
        MakeMap(source, map, sizeMb << 20, 20261213u + static_cast<unsigned>(i));
        auto project = TKtrProject::NewProject((work / (name + ".ktr")).string(), map.string());
        if (auto extracted = project->ExtractStrings({}); !extracted) {
            Fail("extraction of " + name + " failed: " + extracted.error().Detail);
        }
        TranslateAll(*project);
        // Recorded so Settle can delete each map's output before the one-by-one run.
        mapOutputs.push_back(project->OutputFile);
        maps.push_back(std::move(project));
        buttons.push_back({"Chapter " + std::to_string(i + 1), "", name});
        // The campaign holds a byte copy of each padded map, packed with Zlib.
        files.push_back({name, ReadAll(map), test::Packing::Zlib});
    }
    files.push_back({"war3campaign.w3f", test::CampaignInfoBytes("Bench", buttons)});
    files.push_back({"war3campaign.wts", "STRING 1\r\n{\r\nBench\r\n}\r\n"});
    const fs::path campaignFile = work / "Bench.w3n";
    test::TestArchiveOptions options;
    options.HeaderBlock = true;
    test::MakeTestArchive(campaignFile, files, options);
    // Each map's bytes were held in memory only to build the campaign file; clearing them frees
    // that memory before timing starts.
    files.clear();

    auto campaign = CampaignProject::NewCampaign((work / "Bench.ktc").string(), campaignFile.string());
    // Failure here means either the extraction failed or it returned a non-empty result.
    if (auto extracted = campaign->ExtractStrings({}); !extracted || !extracted->empty()) {
        Fail("extraction of the campaign failed");
    }
    // The campaign's member projects are separate from the five map projects above, so their texts
    // are translated again here.
    for (std::int32_t m = 0; m < campaign->MemberCount(); ++m) {
        TranslateAll(*campaign->Member(m).Project);
    }
    const std::vector<fs::path> campaignOutput = {campaign->OutputFile};

    // Each array is indexed by protect: 0 holds the plain builds and 1 the protected ones.
    std::vector<double> one[2], whole[2], oneCpu[2], wholeCpu[2];
    for (int round = 0; round < rounds; ++round) {
        // Within each round, plain and protected builds alternate, and each is timed for the maps
        // one by one and then for the campaign.
        for (int protect = 0; protect < 2; ++protect) {
            Settle(mapOutputs);
            auto start = Clock::now();
            double cpu = CpuSeconds();
            for (auto& map : maps) {
                if (auto built = map->BuildLocalizedMap({}, protect != 0); !built) {
                    Fail("build of " + map->MapFile + " failed: " + built.error().Detail);
                }
            }
            one[protect].push_back(Seconds(Clock::now() - start));
            oneCpu[protect].push_back(CpuSeconds() - cpu);

            Settle(campaignOutput);
            start = Clock::now();
            cpu = CpuSeconds();
            if (auto built = campaign->BuildLocalizedCampaign({}, protect != 0); !built) {
                Fail("build of the campaign failed: " + built.error().Detail);
            }
            whole[protect].push_back(Seconds(Clock::now() - start));
            wholeCpu[protect].push_back(CpuSeconds() - cpu);
        }
    }

    // The first map's size stands for all five, which are all padded to the same target.
    std::printf("campaign: %.1f MB, %d maps of %.1f MB each, %s texts\n",
                static_cast<double>(fs::file_size(campaignFile)) / (1 << 20), kMaps,
                static_cast<double>(fs::file_size(maps[0]->MapFile)) / (1 << 20),
                campaign->TotalCountsText().c_str());
    std::printf("medians over %d rounds, seconds (wall, then CPU)\n", rounds);
    for (int protect = 0; protect < 2; ++protect) {
        const char* label = protect != 0 ? "with protect" : "plain       ";
        // The ratio is campaign over one-by-one, so a value below 1 means the campaign is faster.
        // For example, 4.0 s against 5.0 s prints 0.80 x.
        std::printf("  %s wall  five maps one by one %.3f   campaign %.3f   = %.2f x\n", label,
                    Median(one[protect]), Median(whole[protect]),
                    Median(whole[protect]) / Median(one[protect]));
        std::printf("  %s CPU   five maps one by one %.3f   campaign %.3f   = %.2f x\n", label,
                    Median(oneCpu[protect]), Median(wholeCpu[protect]),
                    Median(wholeCpu[protect]) / Median(oneCpu[protect]));
    }
    // Only a run that succeeds reaches this line; Fail exits and leaves the work folder in place.
    fs::remove_all(work);
    return 0;
}
