// Extraction of the largest fixture scripts (JASS, then Lua) with the largest trigger-string file, each
// pair packed into one archive, against the time the archive layer alone needs to read those two
// files. Prints figures; asserts nothing.
//   extract_bench [runs] [code page]
#include "BenchFixtures.h"
#include "BenchTiming.h"
#include "TestArchive.h"
#include "TestSupport.h"
#include "archive/MpqClass.h"
#include "project/model/KtrProject.h"
#include "project/text/CodePage.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace verdanis;
using namespace bench;

namespace {

// Reads the trigger-string file and then the named script out of the archive, and returns the sum
// of the byte counts that Read reports. Any failure to open the archive or a file ends the
// process, so a timed run never measures a failed read.
std::size_t ReadBoth(const std::string& map, const char* scriptName)
{
    TMpqArchive archive;
    archive.SetFolder("");
    if (!archive.OpenArchive(map, true)) {
        std::fprintf(stderr, "cannot open %s\n", map.c_str());
        std::exit(1);
    }
    std::size_t total = 0;
    for (const char* name : {"war3map.wts", scriptName}) {
        if (!archive.OpenFile(name)) {
            std::fprintf(stderr, "no %s\n", name);
            std::exit(1);
        }
        // The buffer is sized from the file's reported size before each read. total adds the count
        // Read actually reports, not the size asked for.
        const std::uint32_t size = archive.GetFileInfo(TMpqArchive::kFileInfoSize);
        std::string bytes(size, '\0');
        std::uint32_t read = 0;
        archive.Read(bytes.data(), static_cast<std::int32_t>(size), read);
        archive.CloseFile();
        total += read;
    }
    archive.CloseArchive();
    return total;
}

// Builds a new project on each call, so every timed run pays for project creation as well as the
// whole extraction. The returned pair is the number of trigger strings and then the number of
// script literals.
std::pair<std::size_t, std::size_t> ExtractBoth(const std::string& map)
{
    auto project = TKtrProject::NewProject("bench.ktr", map);
    std::int64_t reports = 0;
    if (!project->ExtractStrings([&reports](std::int64_t, std::int64_t) { ++reports; })) {
        std::fprintf(stderr, "extraction failed\n");
        std::exit(1);
    }
    return {project->TriggerStrings().size(), project->ScriptLiterals().size()};
}

void Run(const char* scriptName, const char* scriptFixture, const std::string& wts, int runs)
{
    const std::string script = test::ReadFileBytes(test::Fixture(scriptFixture));
    test::TempDir temp;
    const std::string map = (temp / "bench.w3x").string();
    test::MakeTestArchive(map,
                          {{.Name = "war3map.wts", .Bytes = wts}, {.Name = scriptName, .Bytes = script}});

    // Once each to warm the file cache and the converter, then alternate so both see the same machine.
    ReadBoth(map, scriptName);
    // This warm-up extraction also supplies the entry and literal counts that are printed, since
    // the timed calls discard their results.
    const auto [entries, literals] = ExtractBoth(map);
    std::vector<double> read;
    std::vector<double> extract;
    // Each run times one read and then one extraction, so both series see the same machine state.
    for (int i = 0; i < runs; ++i) {
        read.push_back(Milliseconds([&] { ReadBoth(map, scriptName); }));
        extract.push_back(Milliseconds([&] { ExtractBoth(map); }));
    }

    const double readMs = Median(read);
    const double extractMs = Median(extract);
    std::printf("war3map.wts %zu bytes, %zu entries; %s %zu bytes, %zu literals; code page %s\n", wts.size(),
                entries, scriptName, script.size(), literals, AnsiCodePage().Charset.c_str());
    // The ratio is extraction over read; for example, a 2.0 ms read and a 30.0 ms extraction print
    // 15.00.
    std::printf("median of %d: archive read alone %.1f ms, ExtractStrings %.1f ms, ratio %.2f\n", runs,
                readMs, extractMs, extractMs / readMs);
}

} // namespace

int main(int argc, char** argv)
{
    if (bench::SkippedWithoutFixtures("extract_bench",
                                      {"maps/dbz-tribute/war3map.wts", "maps/dbz-tribute/war3map.lua",
                                       "maps/lastguards/scripts/war3map.j"})) {
        return 0;
    }
    // A count of 0 or a non-number becomes 1, so Median always receives at least one sample. With
    // no argument the count is 5.
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    if (argc > 2) {
        // The code page is set before either Run, so the extraction and the printed charset both
        // use it.
        SetAnsiCodePage(ParseCodePage(argv[2]));
    }
    const std::string wts = test::ReadFileBytes(test::Fixture("maps/dbz-tribute/war3map.wts"));
    // Both scripts are paired with the same trigger-string text, JASS first and then Lua.
    Run("war3map.j", "maps/lastguards/scripts/war3map.j", wts, runs);
    Run("war3map.lua", "maps/dbz-tribute/war3map.lua", wts, runs);
    return 0;
}
