// Update of a fully translated project of the largest fixture trigger-string file to a new version
// (10% of the texts edited, 5% new, every number shifted) against creating a project from that
// version. Prints figures; asserts nothing.
//   update_bench [runs]
#include "BenchFixtures.h"
#include "BenchTiming.h"
#include "TestArchive.h"
#include "TestSupport.h"
#include "project/model/KtrProject.h"
#include "project/text/Utf8.h"
#include "project/update/ProjectUpdate.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace verdanis;
using namespace bench;

namespace {

std::unique_ptr<TKtrProject> Create(const std::string& map)
{
    auto project = TKtrProject::NewProject("bench.ktr", map);
    if (!project->ExtractStrings([](std::int64_t, std::int64_t) {})) {
        std::fprintf(stderr, "extraction of %s failed\n", map.c_str());
        std::exit(1);
    }
    return project;
}

// The next version, as an editor saves it: every number moved up, every tenth text edited (a number
// in the middle changed or a word added), a new text after every twentieth.
std::string NextVersion(const TKtrProject& old)
{
    std::string wts = "\xEF\xBB\xBF";
    auto entry = [&wts](std::int32_t number, const std::string& text) {
        wts += "STRING " + std::to_string(number) + "\r\n{\r\n" + AnsiToUtf8(text) + "\r\n}\r\n\r\n";
    };
    std::int32_t added = 0;
    for (std::int32_t i = 0; i < old.TriggerStringCount(); ++i) {
        const TStrPair& pair = *old.GetTriggerString(i);
        std::string text = pair.SourceText;
        if (i % 10 == 3) {
            text.insert(text.size() / 2, " 25");
        }
        entry(pair.Index + 7, text);
        if (i % 20 == 11) {
            entry(900000 + added, "A new line of version two, number " + std::to_string(added));
            ++added;
        }
    }
    return wts;
}

} // namespace

int main(int argc, char** argv)
{
    if (bench::SkippedWithoutFixtures("update_bench", {"maps/dbz-tribute/war3map.wts"})) {
        return 0;
    }
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;

    test::TempDir temp;
    const std::string v1 = (temp / "v1.w3x").string();
    const std::string v2 = (temp / "v2.w3x").string();
    test::MakeTestArchive(v1,
                          {{.Name = "war3map.wts",
                            .Bytes = test::ReadFileBytes(test::Fixture("maps/dbz-tribute/war3map.wts"))}});
    auto old = Create(v1);
    for (std::int32_t i = 0; i < old->TriggerStringCount(); ++i) {
        TStrPair& pair = *old->GetTriggerString(i);
        pair.Translation = "[tr] " + pair.SourceText;
        pair.SetTranslated(true);
    }
    test::MakeTestArchive(v2, {{.Name = "war3map.wts", .Bytes = NextVersion(*old)}});

    // Once each to warm the file cache, then alternate so both see the same machine.
    Create(v2);
    auto first = UpdateProject(*old, v2, "bench.ktr", {});
    if (!first) {
        std::fprintf(stderr, "update failed\n");
        return 1;
    }
    std::vector<double> create;
    std::vector<double> update;
    for (int i = 0; i < runs; ++i) {
        create.push_back(Milliseconds([&] { Create(v2); }));
        update.push_back(Milliseconds([&] { (void)UpdateProject(*old, v2, "bench.ktr", {}); }));
    }

    const UpdateCounts& c = first->TriggerStrings;
    std::printf("old project %d trigger strings, all translated; new version %d (kept %d, similar %d of them "
                "adapted %d, "
                "new %d, gone %d)\n",
                old->TriggerStringCount(), first->Project->TriggerStringCount(), c.Kept, c.Similar, c.Adapted,
                c.New, c.Gone);
    const double createMs = Median(create);
    const double updateMs = Median(update);
    std::printf("median of %d: create %.1f ms, update %.1f ms, ratio %.2f (target at most 3)\n", runs,
                createMs, updateMs, updateMs / createMs);
    return 0;
}
