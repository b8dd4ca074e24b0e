#include "project/model/KtrProject.h"

#include "archive/MpqClass.h"
#include "platform/FileSystem.h"
#include "project/build/ArchiveFailures.h"
#include "project/build/MapProtection.h"
#include "project/build/OutputTarget.h"

#include <array>
#include <filesystem>

namespace verdanis {
namespace {

// The editor's own files and the archive's bookkeeping, removed in this order. Everything else stays,
// files of unknown names included.
constexpr std::array<std::string_view, 9> kProtectedAway = {
    "(attributes)", "war3map.wtg", "war3map.wct",      "war3map.w3c", "war3map.w3r",
    "war3map.w3s",  "war3map.imp", "war3mapUnits.doo", "(listfile)",
};

} // namespace

std::expected<void, ProjectError> ApplyProtection(TMpqArchive& archive, const std::string& outputFile)
{
    // A missing file is no failure: a map may lack any of these, and protecting twice finds none.
    auto missing = [&] { return archive.LastError().Code == ArchiveErrorCode::FileNotFound; };
    if (!archive.RenameFile("war3map.j", "scripts\\war3map.j") && !missing()) {
        return std::unexpected(UpdateFailure(archive, outputFile, "rename war3map.j"));
    }
    for (std::string_view name : kProtectedAway) {
        if (!archive.RemoveFile(name) && !missing()) {
            return std::unexpected(UpdateFailure(archive, outputFile, "remove " + std::string(name)));
        }
    }
    return {};
}

std::expected<void, ProjectError> TKtrProject::ProtectMap() const
{
    // Opened for update, a FIFO would block and a device would be rewritten.
    if (auto target = CheckOutputTarget(OutputFile, {}, ProjectFile); !target) {
        return target;
    }
    TMpqArchive output;
    if (!output.OpenArchive(OutputFile, false)) {
        std::error_code ignored;
        if (!std::filesystem::exists(PathFromText(OutputFile), ignored)) {
            return std::unexpected(ProjectError{ProjectErrorCode::OutputNotWritable, OutputFile,
                                                std::make_error_code(std::errc::no_such_file_or_directory),
                                                "open"});
        }
        if (output.LastError().Code == ArchiveErrorCode::NotAnArchive) {
            return std::unexpected(ProjectError{ProjectErrorCode::MapNotArchive, OutputFile,
                                                output.LastError().System, output.LastError().Detail});
        }
        return std::unexpected(UpdateFailure(output, OutputFile, "open"));
    }
    if (auto applied = ApplyProtection(output, OutputFile); !applied) {
        return applied;
    }
    if (!output.Compact()) {
        return std::unexpected(UpdateFailure(output, OutputFile, "compact"));
    }
    if (!output.CloseArchive()) {
        return std::unexpected(UpdateFailure(output, OutputFile, "close"));
    }
    return {};
}

} // namespace verdanis
