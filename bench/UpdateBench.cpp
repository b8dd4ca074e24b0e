// Update of a fully translated project of the largest fixture trigger-string file to a new version
// (10% of the texts edited, 5% new, every number shifted) against creating a project from that
// version. Prints figures; asserts nothing.
//   update_bench [runs]
// With --write DIR, updates a version pair made from each fixture map's texts instead and writes the
// new projects and reports there, so that two builds' results can be compared byte for byte.
//   update_bench --write DIR
#include "BenchFixtures.h"
#include "BenchTiming.h"
#include "TestArchive.h"
#include "TestSupport.h"
#include "project/file/ProjectFileWriter.h"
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

// The next version of a script: a line at the top, and a word put into the first literal of every
// seventh line that has one.
std::string NextScript(const std::string& script)
{
    std::string next = "// version two\r\n";
    std::size_t line = 0;
    for (std::size_t pos = 0; pos < script.size(); ++line) {
        std::size_t end = script.find('\n', pos);
        end = end == std::string::npos ? script.size() : end + 1;
        std::string text = script.substr(pos, end - pos);
        if (const std::size_t quote = text.find('"'); line % 7 == 3 && quote != std::string::npos) {
            text.insert(quote + 1, "25 ");
        }
        next += text;
        pos = end;
    }
    return next;
}

void WriteResults(const std::filesystem::path& dir)
{
    std::filesystem::create_directories(dir);
    const std::vector<std::pair<const char*, const char*>> pairs{
        {"maps/dbz-tribute/war3map.wts", nullptr},
        {"maps/crainax-lh/map/war3map.wts", nullptr},
        {"maps/edemium/map/war3map.wts", nullptr},
        {"maps/tribute-alliance/war3map.wts", "maps/tribute-alliance/war3map.j"},
        {"maps/lastguards/war3map.wts", "maps/lastguards/scripts/war3map.j"},
        {"maps/xlhs/war3map.wts", "maps/xlhs/war3map.j"}};
    test::TempDir temp;
    int number = 0;
    for (const auto& [wts, script] : pairs) {
        const std::string name = "pair" + std::to_string(++number);
        const std::string v1 = (temp / (name + "-v1.w3x")).string();
        const std::string v2 = (temp / (name + "-v2.w3x")).string();
        std::vector<test::TestFile> files{
            {.Name = "war3map.wts", .Bytes = test::ReadFileBytes(test::Fixture(wts))}};
        std::string scriptBytes;
        if (script) {
            scriptBytes = test::ReadFileBytes(test::Fixture(script));
            files.push_back({.Name = "war3map.j", .Bytes = scriptBytes});
        }
        test::MakeTestArchive(v1, files);
        auto old = Create(v1);
        // Most entries translated and marked, some translated for review, some left as they came.
        for (const auto list : {EntryList::TriggerStrings, EntryList::ScriptLiterals}) {
            const std::int32_t count =
                list == EntryList::TriggerStrings ? old->TriggerStringCount() : old->ScriptLiteralCount();
            for (std::int32_t i = 0; i < count; ++i) {
                TStrPair& pair = *old->GetEntry(list, i);
                if (i % 11 != 5) {
                    pair.Translation = "[tr] " + pair.SourceText;
                    pair.SetTranslated(i % 4 != 1);
                }
            }
        }
        std::vector<test::TestFile> next{{.Name = "war3map.wts", .Bytes = NextVersion(*old)}};
        if (script) {
            next.push_back({.Name = "war3map.j", .Bytes = NextScript(scriptBytes)});
        }
        test::MakeTestArchive(v2, next);
        auto updated = UpdateProject(*old, v2, "bench.ktr", {});
        if (!updated) {
            std::fprintf(stderr, "update of %s failed\n", name.c_str());
            std::exit(1);
        }
        // Laid out as a project file, with the map's name and time left out: they differ from run to run.
        updated->Project->MapFile = name + "-v2.w3x";
        updated->Project->OutputFile = name + "-v2_localize.w3x";
        std::string bytes;
        (void)ProjectFileWriter::Write(*updated->Project, 0, [&bytes](std::string_view chunk) {
            bytes += chunk;
            return std::expected<void, std::error_code>{};
        });
        test::WriteFileBytes(dir / (name + ".ktr"), bytes);
        std::string report;
        for (const auto* counts : {&updated->TriggerStrings, &updated->ScriptLiterals}) {
            report += std::to_string(counts->Kept) + " " + std::to_string(counts->Moved) + " " +
                      std::to_string(counts->Similar) + " " + std::to_string(counts->Adapted) + " " +
                      std::to_string(counts->New) + " " + std::to_string(counts->Gone) + "\n";
        }
        for (const UpdateRow& row : updated->Report) {
            report += std::to_string(static_cast<int>(row.Change)) + " " +
                      std::to_string(static_cast<int>(row.List)) + " " + std::to_string(row.Position) + " " +
                      std::to_string(row.Line) + " " + std::to_string(row.Index) + " " +
                      (row.Adapted ? "adapted" : "-") + "\n" + row.OldSource + "\n" + row.NewSource + "\n" +
                      row.Translation + "\n";
        }
        test::WriteFileBytes(dir / (name + ".txt"), report);
        std::printf("%s: %s%s%s, %zu report rows\n", name.c_str(), wts, script ? " and " : "",
                    script ? script : "", updated->Report.size());
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 2 && std::string_view(argv[1]) == "--write") {
        WriteResults(argv[2]);
        return 0;
    }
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
    std::vector<double> createCpu;
    std::vector<double> updateCpu;
    for (int i = 0; i < runs; ++i) {
        const Timing created = WallAndCpu([&] { Create(v2); });
        const Timing updated = WallAndCpu([&] { (void)UpdateProject(*old, v2, "bench.ktr", {}); });
        create.push_back(created.Wall);
        createCpu.push_back(created.Cpu);
        update.push_back(updated.Wall);
        updateCpu.push_back(updated.Cpu);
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
    const double createCpuMs = Median(createCpu);
    const double updateCpuMs = Median(updateCpu);
    std::printf("processor time (user + system), median of %d: create %.1f ms, update %.1f ms, ratio %.2f\n",
                runs, createCpuMs, updateCpuMs, updateCpuMs / createCpuMs);
    return 0;
}
