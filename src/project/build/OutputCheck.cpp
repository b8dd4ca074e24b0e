#include "project/build/OutputCheck.h"

#include "platform/FileSystem.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

namespace verdanis {
namespace {

// The names of the files that do not read whole, and how many of those have no known name; nothing
// when the archive does not list.
struct Unreadable
{
    std::set<std::string> Named;
    std::size_t Unnamed = 0;

    bool None() const { return Named.empty() && Unnamed == 0; }
};

// Names as the archive compares them: case and / against \ do not count.
bool SameArchivedName(std::string_view a, std::string_view b)
{
    auto fold = [](char c) {
        return c == '/' ? '\\' : (c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
    };
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (fold(a[i]) != fold(b[i])) {
            return false;
        }
    }
    return true;
}

// Every file of archive but those named in skipped, each read whole.
std::optional<Unreadable> FindUnreadable(TMpqArchive& archive, std::span<const std::string> skipped = {})
{
    // The skipped names are made known first, so that an archive without a list skips them too.
    std::vector<std::string_view> candidates(skipped.begin(), skipped.end());
    auto files = archive.ListFiles(candidates);
    if (!files) {
        return std::nullopt;
    }
    Unreadable unreadable;
    for (const TArchiveEntry& file : *files) {
        const bool skip = file.NameKnown && std::ranges::any_of(skipped, [&](const std::string& name) {
                              return SameArchivedName(name, file.Name);
                          });
        if (skip || archive.ReadsWhole(file)) {
            continue;
        }
        if (file.NameKnown) {
            unreadable.Named.insert(file.Name);
        } else {
            ++unreadable.Unnamed;
        }
    }
    return unreadable;
}

std::optional<Unreadable> FindUnreadable(const std::string& archiveFile,
                                         std::span<const std::string> skipped = {})
{
    TMpqArchive archive;
    archive.SetFolder("");
    if (!archive.OpenArchive(archiveFile, true)) {
        return std::nullopt;
    }
    return FindUnreadable(archive, skipped);
}

// The map stored as name in the archive, its files read whole; nothing when it does not open. writer:
// the archive whose rewrite archive is, when it is one.
std::optional<Unreadable> FindUnreadableInside(TMpqArchive& archive, const std::string& name,
                                               const TMpqArchive* writer = nullptr)
{
    TMpqArchive map;
    map.SetFolder("");
    const bool opened = writer != nullptr ? map.OpenWrittenNested(archive, name, *writer)
                                          : map.OpenNestedArchive(archive, name, true);
    if (!opened) {
        return std::nullopt;
    }
    return FindUnreadable(map);
}

using Refusal = std::unexpected<ProjectError>;

// Whether the files of the output that do not read are ones the input could not read either: a map
// that carries damaged files of its own passes them on unchanged, and that is no fault of the build.
std::expected<void, ProjectError> SameAsInput(const Unreadable& output,
                                              const std::optional<Unreadable>& input,
                                              const std::function<Refusal(std::string)>& failed)
{
    for (const std::string& name : output.Named) {
        if (!input || !input->Named.contains(name)) {
            return failed(name);
        }
    }
    if (!input || output.Unnamed > input->Unnamed) {
        return failed(std::to_string(output.Unnamed) + " files without a name");
    }
    return {};
}

} // namespace

std::expected<void, ProjectError> CheckOutputReadsBack(const std::filesystem::path& written,
                                                       const std::string& mapFile,
                                                       const std::string& outputFile)
{
    auto failed = [&](std::string what) {
        return Refusal(ProjectError{
            ProjectErrorCode::ArchiveUpdateFailed, outputFile, {}, "read back: " + std::move(what)});
    };
    const auto output = FindUnreadable(PathToText(written));
    if (!output) {
        return failed("the new map does not open");
    }
    if (output->None()) {
        return {};
    }
    // Only on a failure is the input read too.
    return SameAsInput(*output, FindUnreadable(mapFile), failed);
}

std::expected<void, ProjectError> CheckCampaignReadsBack(const std::filesystem::path& written,
                                                         const std::string& campaignFile,
                                                         const std::string& outputFile,
                                                         std::span<const std::string> maps,
                                                         const TMpqArchive* writer)
{
    auto failed = [&](std::string what) {
        return Refusal(ProjectError{
            ProjectErrorCode::ArchiveUpdateFailed, outputFile, {}, "read back: " + std::move(what)});
    };
    TMpqArchive output;
    output.SetFolder("");
    if (!output.OpenArchive(written.string(), true)) {
        return failed("the new campaign does not open");
    }
    const auto own = FindUnreadable(output, maps);
    if (!own) {
        return failed("the new campaign does not open");
    }
    if (!own->None()) {
        if (auto same = SameAsInput(*own, FindUnreadable(campaignFile, maps), failed); !same) {
            return same;
        }
    }
    // Each map as a map's build reads its output back: where it lies in the campaign written.
    std::optional<TMpqArchive> input;
    for (const std::string& name : maps) {
        const auto map = FindUnreadableInside(output, name, writer);
        if (!map) {
            return failed(name);
        }
        if (map->None()) {
            continue;
        }
        if (!input) {
            input.emplace();
            input->SetFolder("");
            if (!input->OpenArchive(campaignFile, true)) {
                return failed(name);
            }
        }
        auto within = [&](std::string what) { return failed(name + ": " + std::move(what)); };
        if (auto same = SameAsInput(*map, FindUnreadableInside(*input, name), within); !same) {
            return same;
        }
    }
    return {};
}

} // namespace verdanis
