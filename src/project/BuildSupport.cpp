#include "BuildSupport.h"

#include "AtomicFile.h"
#include "FileSystem.h"

#include <cerrno>
#include <cstdio>
#include <random>

namespace verdanis {
namespace {

bool IsDiskFull(std::error_code error)
{
    return error == std::errc::no_space_on_device
#if defined(EDQUOT)
           || error == std::error_code(EDQUOT, std::generic_category())
#endif
        ;
}

} // namespace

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

ProjectError WriteFailure(std::error_code error, ProjectErrorCode otherwise, const std::string& path,
                          std::string_view step)
{
    return ProjectError{IsDiskFull(error) ? ProjectErrorCode::DiskFull : otherwise, path, error,
                        std::string(step)};
}

std::expected<ScopedFile, ProjectError> WriteTempFile(std::string_view bytes)
{
    auto made = MakeTempFile("ktr");
    if (!made) {
        return std::unexpected(ProjectError{ProjectErrorCode::TempFileFailed, {}, made.error(), "create"});
    }
    ScopedFile temp(*made);
    const std::string name = temp.Path().string();
    // Written whole through AtomicFile so that a short write is seen, never added to the map.
    auto file = AtomicFile::Create(temp.Path());
    if (!file) {
        return std::unexpected(WriteFailure(file.error(), ProjectErrorCode::TempFileFailed, name, "create"));
    }
    if (auto written = file->Write(bytes); !written) {
        return std::unexpected(
            WriteFailure(written.error(), ProjectErrorCode::TempFileFailed, name, "write"));
    }
    if (auto committed = file->Commit(); !committed) {
        return std::unexpected(
            WriteFailure(committed.error(), ProjectErrorCode::TempFileFailed, name, "write"));
    }
    return temp;
}

std::expected<ScopedFile, ProjectError> CopyBeside(const std::filesystem::path& map,
                                                   const std::filesystem::path& target)
{
    static thread_local std::mt19937_64 random{std::random_device{}()};
    const std::string targetName = target.string();
    std::filesystem::path folder = target.parent_path();
    ScopedFile copy;
    for (int attempt = 0; attempt < 16 && copy.Path().empty(); ++attempt) {
        char suffix[32];
        std::snprintf(suffix, sizeof suffix, ".ktr%08llx.tmp",
                      static_cast<unsigned long long>(random() & 0xffffffffULL));
        std::filesystem::path candidate = folder / (target.filename().string() + suffix);
        errno = 0;
        // "x": a name that happens to exist is never taken over.
        if (std::FILE* file = std::fopen(candidate.string().c_str(), "wbx")) {
            std::fclose(file);
            copy = ScopedFile(candidate);
        } else if (errno != EEXIST) {
            return std::unexpected(ProjectError{ProjectErrorCode::OutputNotWritable,
                                                targetName,
                                                {errno != 0 ? errno : EIO, std::generic_category()},
                                                "create"});
        }
    }
    if (copy.Path().empty()) {
        return std::unexpected(ProjectError{ProjectErrorCode::OutputNotWritable, targetName,
                                            std::make_error_code(std::errc::file_exists), "create"});
    }
    std::error_code error;
    std::filesystem::copy_file(map, copy.Path(), std::filesystem::copy_options::overwrite_existing, error);
    if (error) {
        return std::unexpected(WriteFailure(error, ProjectErrorCode::WriteFailed, targetName, "copy map"));
    }
    return copy;
}

ProjectError MapOpenFailure(const TMpqArchive& archive, const std::string& mapFile)
{
    const ArchiveError& error = archive.LastError();
    std::error_code ignored;
    if (!std::filesystem::exists(mapFile, ignored)) {
        return {ProjectErrorCode::MapMissing, mapFile,
                std::make_error_code(std::errc::no_such_file_or_directory), error.Detail};
    }
    if (error.Code == ArchiveErrorCode::OpenFailed) {
        return {ProjectErrorCode::MapMissing, mapFile, error.System, error.Detail};
    }
    return {ProjectErrorCode::MapNotArchive, mapFile, error.System, error.Detail};
}

ProjectError UpdateFailure(const TMpqArchive& archive, const std::string& outputFile, std::string_view step)
{
    const ArchiveError& error = archive.LastError();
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
