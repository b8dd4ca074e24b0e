#include "project/build/OutputCheck.h"

#include "platform/FileSystem.h"

#include <optional>
#include <set>
#include <string_view>
#include <vector>

namespace verdanis {
namespace {

// The names of the files that do not read whole, and how many of those have no known name; nothing
// when the archive does not open or list.
struct Unreadable
{
    std::set<std::string> Named;
    std::size_t Unnamed = 0;
};

std::optional<Unreadable> FindUnreadable(const std::string& archiveFile)
{
    TMpqArchive archive;
    archive.SetFolder("");
    if (!archive.OpenArchive(archiveFile, true)) {
        return std::nullopt;
    }
    auto files = archive.ListFiles();
    if (!files) {
        return std::nullopt;
    }
    Unreadable unreadable;
    for (const TArchiveEntry& file : *files) {
        if (archive.ReadWholeFile(file.Name)) {
            continue;
        }
        if (file.NameKnown) {
            unreadable.Named.insert(file.Name);
        } else {
            ++unreadable.Unnamed;
        }
    }
    archive.CloseArchive();
    return unreadable;
}

} // namespace

std::expected<void, ProjectError> CheckOutputReadsBack(const std::filesystem::path& written,
                                                       const std::string& mapFile,
                                                       const std::string& outputFile)
{
    auto failed = [&](std::string what) {
        return std::unexpected(ProjectError{
            ProjectErrorCode::ArchiveUpdateFailed, outputFile, {}, "read back: " + std::move(what)});
    };
    const auto output = FindUnreadable(PathToText(written));
    if (!output) {
        return failed("the new map does not open");
    }
    if (output->Named.empty() && output->Unnamed == 0) {
        return {};
    }
    // Only on a failure is the input read too: a map that carries damaged files of its own passes them
    // on unchanged, and that is no fault of this build.
    const auto input = FindUnreadable(mapFile);
    for (const std::string& name : output->Named) {
        if (!input || !input->Named.contains(name)) {
            return failed(name);
        }
    }
    if (!input || output->Unnamed > input->Unnamed) {
        return failed(std::to_string(output->Unnamed) + " files without a name");
    }
    return {};
}

} // namespace verdanis
