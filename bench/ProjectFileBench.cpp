// Saving and loading a large project against the floor set by the storage: the same number of
// bytes written and read with one buffered stream. Run through scripts/bench.sh.
#include "project/file/ProjectFileWriter.h"
#include "project/model/KtrProject.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include <unistd.h>

namespace verdanis {
namespace {

constexpr int kEntries = 100'000;

// Text lengths as maps have them: mostly short names and labels, a quarter of sentences, a few
// long quest texts.
std::string RealisticText(std::mt19937& random)
{
    std::uint32_t pick = random() % 100;
    std::size_t length = pick < 70   ? 5 + random() % 55
                         : pick < 95 ? 60 + random() % 240
                                     : 300 + random() % 1700;
    std::string text(length, ' ');
    for (char& c : text) {
        c = static_cast<char>(' ' + random() % 95);
    }
    return text;
}

class ProjectFileBench : public benchmark::Fixture
{
public:
    void SetUp(const benchmark::State&) override
    {
        folder = std::filesystem::temp_directory_path() / ("verdanis-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "map.w3x") << "stand-in map";
        project = TKtrProject::NewProject((folder / "project.ktr").string(), (folder / "map.w3x").string());
        std::mt19937 random(42);
        for (int i = 0; i < kEntries; ++i) {
            bool trigger = i < kEntries * 3 / 10;
            std::string source = RealisticText(random);
            std::string translation = random() % 2 == 0 ? RealisticText(random) : source;
            project->AddPair(trigger ? EntryList::TriggerStrings : EntryList::ScriptLiterals,
                             trigger ? 1 : 1 + i / 3, i, std::move(source), std::move(translation),
                             i % 4 == 0 ? PairMark::Translated : PairMark::Untranslated);
        }
        if (!project->SaveToFile()) {
            std::abort();
        }
        bytes = 0;
        (void)ProjectFileWriter::Write(*project, 0, [&](std::string_view chunk) {
            bytes += chunk.size();
            return std::expected<void, std::error_code>{};
        });
        payload.assign(bytes, 'p');
    }

    void TearDown(const benchmark::State&) override
    {
        project.reset();
        std::filesystem::remove_all(folder);
    }

protected:
    std::filesystem::path folder;
    std::unique_ptr<TKtrProject> project;
    std::size_t bytes = 0;
    std::string payload;
};

BENCHMARK_F(ProjectFileBench, Save)(benchmark::State& state)
{
    for (auto _ : state) {
        if (!project->SaveToFile()) {
            state.SkipWithError("save failed");
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

// The floor without durability: the bytes handed to one buffered stream, no sync.
BENCHMARK_F(ProjectFileBench, StreamWrite)(benchmark::State& state)
{
    for (auto _ : state) {
        std::ofstream out(folder / "stream.bin", std::ios::binary | std::ios::trunc);
        out.write(payload.data(), static_cast<std::streamsize>(payload.size()));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

// The same floor with the one fsync that any save which survives a crash has to pay.
BENCHMARK_F(ProjectFileBench, StreamWriteSynced)(benchmark::State& state)
{
    for (auto _ : state) {
        std::FILE* out = std::fopen((folder / "stream.bin").c_str(), "wb");
        std::fwrite(payload.data(), 1, payload.size(), out);
        std::fflush(out);
        ::fsync(::fileno(out));
        std::fclose(out);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

BENCHMARK_F(ProjectFileBench, Load)(benchmark::State& state)
{
    for (auto _ : state) {
        auto opened = TKtrProject::OpenProject(project->ProjectFile);
        if (!opened) {
            state.SkipWithError("load failed");
        }
        benchmark::DoNotOptimize(opened);
        // Freeing the loaded project is closing it, not loading it.
        state.PauseTiming();
        opened = std::unexpected(ProjectError{});
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

BENCHMARK_F(ProjectFileBench, StreamRead)(benchmark::State& state)
{
    for (auto _ : state) {
        std::ifstream in(project->ProjectFile, std::ios::binary);
        std::string read(bytes, '\0');
        in.read(read.data(), static_cast<std::streamsize>(read.size()));
        benchmark::DoNotOptimize(read);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

// What any reader into this model pays at the least: the same file read through one buffered
// stream into one string per text, with no checks at all. Shows what the checks cost.
BENCHMARK_F(ProjectFileBench, StreamReadTextsUnchecked)(benchmark::State& state)
{
    auto readInt = [](std::istream& in) {
        std::uint32_t value = 0;
        in.read(reinterpret_cast<char*>(&value), 4); // little-endian host
        return value;
    };
    auto readText = [&](std::istream& in) {
        std::string text(readInt(in), '\0');
        in.read(text.data(), static_cast<std::streamsize>(text.size()));
        return text;
    };
    for (auto _ : state) {
        std::ifstream in(project->ProjectFile, std::ios::binary);
        std::deque<TStrPair> lists[2];
        for (int i = 0; i < 3; ++i) {
            readInt(in);
        }
        readText(in);
        readText(in);
        for (auto& list : lists) {
            std::uint32_t count = readInt(in);
            for (std::uint32_t i = 0; i < count; ++i) {
                auto line = static_cast<std::int32_t>(readInt(in));
                auto index = static_cast<std::int32_t>(readInt(in));
                std::string source = readText(in);
                list.push_back(TStrPair{line, index, std::move(source), readText(in)});
            }
        }
        benchmark::DoNotOptimize(lists);
        state.PauseTiming();
        lists[0].clear();
        lists[1].clear();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

} // namespace
} // namespace verdanis
