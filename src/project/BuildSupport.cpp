/*
 * Supports a build with temporary files, a copy of the map next to the output, and ProjectErrors
 * made from file and archive failures. ScopedFile owns a path and deletes that file when it is
 * destroyed or assigned over, so each early return removes what it made. WriteTempFile and
 * CopyBeside give their ScopedFile to the caller, who decides how long the file lives.
 * WriteFailure and UpdateFailure report running out of space (ENOSPC, and EDQUOT where it exists)
 * as DiskFull instead of their usual code.
 */
#include "BuildSupport.h"

#include "FileSystem.h"

#include <cerrno>
#include <cstdio>
#include <random>

#if defined(__linux__)
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>
#endif

namespace verdanis {
namespace {

// A full disk and an exhausted disk quota (EDQUOT, where the platform defines it) both count as
// full.
bool IsDiskFull(std::error_code error)
{
    return error == std::errc::no_space_on_device
#if defined(EDQUOT)
           || error == std::error_code(EDQUOT, std::generic_category())
#endif
        ;
}

// The whole of from into the existing file to. Where the system can, the kernel copies (and a file
// system that shares blocks between files shares them), which is what makes a copy of a large map
// cheap; elsewhere the standard library copies.
std::error_code CopyFileBytes(const std::filesystem::path& from, const std::filesystem::path& to)
{
#if defined(__linux__)
    // On Linux c_str() gives the path's own narrow bytes, which is what open takes.
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        return {errno, std::generic_category()};
    }
    const int out = ::open(to.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (out < 0) {
        std::error_code error(errno, std::generic_category());
        ::close(in);
        return error;
    }
    std::error_code error;
    // FICLONE makes the output share the input's blocks. Where that fails, copy_file_range copies
    // up to 1 GiB (1 << 30) per call; null offsets use and advance both descriptors' positions.
    // The loop ends at 0, which is the end of input, or at an error.
    if (::ioctl(out, FICLONE, in) != 0) {
        for (;;) {
            const ssize_t copied = ::copy_file_range(in, nullptr, out, nullptr, std::size_t{1} << 30, 0);
            if (copied > 0) {
                continue;
            }
            if (copied < 0) {
                error = {errno, std::generic_category()};
            }
            break;
        }
    }
    ::close(in);
    // A failed close of the output is reported only when nothing failed before it.
    if (::close(out) != 0 && !error) {
        error = {errno, std::generic_category()};
    }
    // These four errors mean the kernel cannot copy between these two files, so the code falls
    // through to std::filesystem::copy_file. Success is an empty error, which differs from all
    // four, so success and every other error return here.
    if (error != std::errc::function_not_supported && error != std::errc::invalid_argument &&
        error != std::errc::cross_device_link && error != std::errc::operation_not_supported) {
        return error;
    }
#endif
    std::error_code copied;
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, copied);
    return copied;
}

} // namespace

// The file this object held is deleted first. Then it takes the other object's path and leaves
// that object empty, so the other's destructor deletes nothing. Assigning an object to itself does
// nothing.
ScopedFile& ScopedFile::operator=(ScopedFile&& other) noexcept
{
    if (this != &other) {
        if (!m_path.empty()) {
            std::error_code ignored;
            std::filesystem::remove(m_path, ignored);
        }
        m_path = std::exchange(other.m_path, {});
    }
    return *this;
}

ScopedFile::~ScopedFile()
{
    if (!m_path.empty()) {
        std::error_code ignored;
        std::filesystem::remove(m_path, ignored);
    }
}

// step becomes the error's detail, and path the file it is about.
ProjectError WriteFailure(std::error_code error, ProjectErrorCode otherwise, const std::string& path,
                          std::string_view step)
{
    return ProjectError{IsDiskFull(error) ? ProjectErrorCode::DiskFull : otherwise, path, error,
                        std::string(step)};
}

std::expected<ScopedFile, ProjectError> WriteTempFile(std::string_view bytes)
{
    // On every failure after this point, temp deletes the new file as it goes out of scope.
    auto made = MakeTempFile("ktr");
    if (!made) {
        return std::unexpected(ProjectError{ProjectErrorCode::TempFileFailed, {}, made.error(), "create"});
    }
    ScopedFile temp(*made);
    const std::string name = temp.Path().string();
    // Every write and the close are checked, so that a short file is never added to the map. The file
    // lives for one build only and is not synced: a crash loses nothing the user keeps.
    errno = 0;
    // errno is cleared before each call, so the error reported is the one that call set, with EIO
    // when it set none.
    std::FILE* file = std::fopen(name.c_str(), "wb");
    if (file == nullptr) {
        return std::unexpected(WriteFailure({errno != 0 ? errno : EIO, std::generic_category()},
                                            ProjectErrorCode::TempFileFailed, name, "create"));
    }
    errno = 0;
    const bool written =
        std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fflush(file) == 0;
    // The error is taken before fclose, which may change errno.
    std::error_code error(errno != 0 ? errno : EIO, std::generic_category());
    // A failed close is reported only when the writes succeeded; otherwise the write error is
    // reported.
    if (std::fclose(file) != 0 && written) {
        return std::unexpected(WriteFailure({errno != 0 ? errno : EIO, std::generic_category()},
                                            ProjectErrorCode::TempFileFailed, name, "write"));
    }
    if (!written) {
        return std::unexpected(WriteFailure(error, ProjectErrorCode::TempFileFailed, name, "write"));
    }
    // The ScopedFile and its duty to delete the file pass to the caller.
    return temp;
}

std::expected<ScopedFile, ProjectError> CopyBeside(const std::filesystem::path& map,
                                                   const std::filesystem::path& target)
{
    // Each thread seeds its own generator once, so threads can choose names at the same time.
    static thread_local std::mt19937_64 random{std::random_device{}()};
    const std::string targetName = target.string();
    std::filesystem::path folder = target.parent_path();
    ScopedFile copy;
    // At most 16 names are tried. The suffix is the low 32 bits of a random number in 8 hex
    // digits, so "out.w3x" could become "out.w3x.ktr0000abcd.tmp" in the target's folder.
    for (int attempt = 0; attempt < 16 && copy.Path().empty(); ++attempt) {
        char suffix[32];
        std::snprintf(suffix, sizeof suffix, ".ktr%08llx.tmp",
                      static_cast<unsigned long long>(random() & 0xffffffffULL));
        std::filesystem::path candidate = folder / (target.filename().string() + suffix);
        errno = 0;
        // "x": a name that happens to exist is never taken over.
        if (std::FILE* file = std::fopen(candidate.string().c_str(), "wbx")) {
            // The reserved file stays empty until CopyFileBytes fills it. From here on, copy
            // deletes it if anything fails.
            std::fclose(file);
            copy = ScopedFile(candidate);
        } else if (errno != EEXIST) {
            return std::unexpected(ProjectError{ProjectErrorCode::OutputNotWritable,
                                                targetName,
                                                {errno != 0 ? errno : EIO, std::generic_category()},
                                                "create"});
        }
    }
    // Each of the 16 names already existed.
    if (copy.Path().empty()) {
        return std::unexpected(ProjectError{ProjectErrorCode::OutputNotWritable, targetName,
                                            std::make_error_code(std::errc::file_exists), "create"});
    }
    // On failure copy still owns the half-written file, so returning the error deletes it.
    if (std::error_code error = CopyFileBytes(map, copy.Path())) {
        return std::unexpected(WriteFailure(error, ProjectErrorCode::WriteFailed, targetName, "copy map"));
    }
    return copy;
}

ProjectError MapOpenFailure(const TMpqArchive& archive, const std::string& mapFile)
{
    const ArchiveError& error = archive.LastError();
    std::error_code ignored;
    // A map that is not there counts as missing with ENOENT, whatever error the archive recorded.
    if (!std::filesystem::exists(mapFile, ignored)) {
        return {ProjectErrorCode::MapMissing, mapFile,
                std::make_error_code(std::errc::no_such_file_or_directory), error.Detail};
    }
    // An archive that exists but fails to open still counts as missing, with the archive's own
    // system error.
    if (error.Code == ArchiveErrorCode::OpenFailed) {
        return {ProjectErrorCode::MapMissing, mapFile, error.System, error.Detail};
    }
    // Any other failure means the file exists but was not read as an archive.
    return {ProjectErrorCode::MapNotArchive, mapFile, error.System, error.Detail};
}

ProjectError UpdateFailure(const TMpqArchive& archive, const std::string& outputFile, std::string_view step)
{
    const ArchiveError& error = archive.LastError();
    // The detail becomes "step: archive detail", or just the step when the archive gave no detail.
    std::string detail(step);
    if (!error.Detail.empty()) {
        detail += ": " + error.Detail;
    }
    if (IsDiskFull(error.System)) {
        return {ProjectErrorCode::DiskFull, outputFile, error.System, detail};
    }
    return {ProjectErrorCode::ArchiveUpdateFailed, outputFile, error.System, detail};
}

} // namespace verdanis
