// Writes a map whose trigger-string file or script unpacks to a given size just under the limit on
// map texts, for measuring what creating a project from it costs in memory:
//
//   large_text_map MAP.w3x KIND [MiB]     (255 MiB unless told)
//   /usr/bin/time -v verdanis-cli create p.ktr MAP.w3x     ("Maximum resident set size")
//
// KIND is one of
//   wts-tiny  trigger strings of two letters each, as small as an entry gets
//   wts-real  the entries of the largest fixture trigger-string file, renumbered and repeated
//   j-tiny    a JASS script of lines with three two-letter literals each
//   j-real    the largest fixture JASS script, repeated
//
// The text is compressed into the map by the map writer of the project, so the map stays a few
// megabytes; it is made where it is asked for and never belongs in the repository.
#include "BenchFixtures.h"
#include "TestArchive.h"
#include "TestSupport.h"
#include "archive/MpqClass.h"
#include "project/wts/TriggerStringFile.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

using namespace verdanis;

namespace {

[[noreturn]] void Fail(const std::string& what)
{
    std::fprintf(stderr, "large_text_map: %s\n", what.c_str());
    std::exit(1);
}

// Whole copies of unit, then of what is left of it, until text is size bytes long.
void Repeat(std::string& text, std::size_t size, auto&& unit)
{
    for (std::size_t round = 0; text.size() < size; ++round) {
        const std::string next = unit(round);
        text.append(next, 0, std::min(next.size(), size - text.size()));
    }
}

std::string TinyTriggerStrings(std::size_t size)
{
    std::string wts;
    wts.reserve(size);
    Repeat(wts, size, [](std::size_t n) { return "STRING " + std::to_string(n) + "\r\n{\r\nab\r\n}\r\n"; });
    return wts;
}

std::string RealTriggerStrings(std::size_t size)
{
    const std::string fixture = test::ReadFileBytes(test::Fixture("maps/dbz-tribute/war3map.wts"));
    const std::vector<TriggerStringEntry> entries = ParseTriggerStringFile(fixture);
    std::string wts = "\xEF\xBB\xBF";
    wts.reserve(size);
    std::size_t number = 0;
    Repeat(wts, size, [&](std::size_t n) {
        const TriggerStringEntry& entry = entries[n % entries.size()];
        return "STRING " + std::to_string(number++) + "\r\n{\r\n" + entry.Text + "\r\n}\r\n\r\n";
    });
    return wts;
}

std::string TinyScript(std::size_t size)
{
    std::string script;
    script.reserve(size);
    Repeat(script, size, [](std::size_t) { return std::string("call F(\"ab\", \"cd\", \"ef\")\r\n"); });
    return script;
}

std::string RealScript(std::size_t size)
{
    const std::string fixture = test::ReadFileBytes(test::Fixture("maps/lastguards/scripts/war3map.j"));
    std::string script;
    script.reserve(size);
    Repeat(script, size, [&](std::size_t) { return fixture + "\r\n"; });
    return script;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        Fail("usage: large_text_map MAP.w3x wts-tiny|wts-real|j-tiny|j-real [MiB]");
    }
    if (bench::SkippedWithoutFixtures(
            "large_text_map", {"maps/dbz-tribute/war3map.wts", "maps/lastguards/scripts/war3map.j"})) {
        return 0;
    }
    const std::filesystem::path map = argv[1];
    const std::string_view kind = argv[2];
    const std::size_t size = static_cast<std::size_t>(argc > 3 ? std::atol(argv[3]) : 255) << 20;

    std::string text;
    std::string name = "war3map.wts";
    if (kind == "wts-tiny") {
        text = TinyTriggerStrings(size);
    } else if (kind == "wts-real") {
        text = RealTriggerStrings(size);
    } else {
        name = "war3map.j";
        if (kind == "j-tiny") {
            text = TinyScript(size);
        } else if (kind == "j-real") {
            text = RealScript(size);
        } else {
            Fail("unknown kind " + std::string(kind));
        }
    }

    // A small real file makes the archive; the large text goes in through the project's own writer.
    test::MakeTestArchive(map,
                          {{.Name = "war3map.w3i",
                            .Bytes = test::ReadFileBytes(test::Fixture("maps/dbz-tribute/war3map.w3i"))}});
    TMpqArchive archive;
    if (!archive.OpenArchive(map.string(), false)) {
        Fail("cannot open " + map.string() + ": " + archive.LastError().Detail);
    }
    const std::size_t bytes = text.size();
    if (archive.AddFileFromMemory(std::move(text), name,
                                  TMpqArchive::kAddCompressed | TMpqArchive::kAddReplace) == 0) {
        Fail("cannot add " + name + ": " + archive.LastError().Detail);
    }
    if (!archive.CloseArchive()) {
        Fail("cannot write " + map.string() + ": " + archive.LastError().Detail);
    }
    std::printf("%s: %s of %zu bytes, map %ju bytes\n", map.c_str(), name.c_str(), bytes,
                static_cast<std::uintmax_t>(std::filesystem::file_size(map)));
    return 0;
}
