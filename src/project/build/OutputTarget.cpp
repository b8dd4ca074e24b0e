/*
 * Checks, before a build does any work, that its output path may be written. CheckOutputTarget
 * refuses an output that names the input map or the project file, or an existing thing that is
 * neither a regular file nor a folder. CheckReplaceable refuses a bad name or a folder, then
 * proves the destination folder takes new files by creating and removing a probe beside the
 * output. The two share no state.
 */
#include "project/build/OutputTarget.h"

#include "platform/FileSystem.h"

#include <cerrno>
#include <cstdio>
#include <random>

namespace verdanis {
namespace {

// The same file under any spelling or link, or, for a file not made yet, the same path.
bool NamesSameFile(const std::string& a, const std::string& b)
{
    const std::filesystem::path pathA = PathFromText(a);
    const std::filesystem::path pathB = PathFromText(b);
    // A pair SameFile accepts is settled at once. Otherwise weakly_canonical resolves the existing
    // part of each path and appends the rest lexically, so "out/../a.w3x" and "a.w3x" compare
    // equal even before either exists. Any error counts as different files.
    if (SameFile(pathA, pathB)) {
        return true;
    }
    std::error_code error;
    const std::filesystem::path first = std::filesystem::weakly_canonical(pathA, error);
    if (error) {
        return false;
    }
    const std::filesystem::path second = std::filesystem::weakly_canonical(pathB, error);
    return !error && first == second;
}

} // namespace

std::expected<void, ProjectError> CheckOutputTarget(const std::string& outputFile, const std::string& mapFile,
                                                    const std::string& projectFile)
{
    if (!mapFile.empty() && NamesSameFile(mapFile, outputFile)) {
        return std::unexpected(ProjectError{ProjectErrorCode::OutputIsInput, outputFile, {}, {}});
    }
    if (!projectFile.empty() && NamesSameFile(projectFile, outputFile)) {
        return std::unexpected(ProjectError{ProjectErrorCode::OutputIsProject, outputFile, {}, {}});
    }
    std::error_code error;
    // A failed status call yields a status that exists() reports false for, so a path that cannot
    // be inspected passes here and is left to CheckReplaceable.
    const std::filesystem::file_status status = std::filesystem::status(PathFromText(outputFile), error);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status) &&
        !std::filesystem::is_directory(status)) {
        return std::unexpected(ProjectError{ProjectErrorCode::OutputNotFile, outputFile, {}, {}});
    }
    return {};
}

std::expected<void, ProjectError> CheckReplaceable(const std::filesystem::path& target)
{
    const std::string targetName = PathToText(target);
    if (std::error_code badName = CheckWritableName(target)) {
        return std::unexpected(
            ProjectError{ProjectErrorCode::OutputNotWritable, targetName, badName, "create"});
    }
    std::error_code error;
    if (std::filesystem::is_directory(target, error)) {
        return std::unexpected(ProjectError{ProjectErrorCode::OutputNotWritable, targetName,
                                            std::make_error_code(std::errc::is_a_directory), "replace"});
    }
    // A file made and removed again under a name of its own: "x", so that a name that happens to
    // exist is never taken over. It goes where the output will be written: beside the file a
    // symbolic link finally names.
    static thread_local std::mt19937_64 random{std::random_device{}()};
    // The probe goes in the folder of the link's final target, for that is the folder whose
    // permissions the real write meets.
    const std::filesystem::path folder = FollowSymbolicLinks(target).value_or(target).parent_path();
    // Each try takes 32 random bits, giving a suffix such as ".ktr0a1b2c3d.tmp". "wbx" opens
    // exclusively and fails with EEXIST on a taken name; only that failure earns another of the 16
    // tries.
    for (int attempt = 0; attempt < 16; ++attempt) {
        char suffix[32];
        std::snprintf(suffix, sizeof suffix, ".ktr%08llx.tmp",
                      static_cast<unsigned long long>(random() & 0xffffffffULL));
        std::filesystem::path probe = folder / target.filename();
        probe += suffix;
        errno = 0;
        if (std::FILE* file = OpenFileStream(probe, "wbx")) {
            std::fclose(file);
            std::filesystem::remove(probe, error);
            return {};
        }
        // Any other failure, such as a missing folder or denied access, ends the check at once;
        // when the open left errno at zero, EIO is reported.
        if (errno != EEXIST) {
            return std::unexpected(ProjectError{ProjectErrorCode::OutputNotWritable,
                                                targetName,
                                                {errno != 0 ? errno : EIO, std::generic_category()},
                                                "create"});
        }
    }
    return std::unexpected(ProjectError{ProjectErrorCode::OutputNotWritable, targetName,
                                        std::make_error_code(std::errc::file_exists), "create"});
}

} // namespace verdanis
