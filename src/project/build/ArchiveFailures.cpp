/*
 * Turns the archive's last error into a ProjectError that names the file concerned and keeps the
 * system error and the archive's detail.
 */
#include "project/build/ArchiveFailures.h"

#include "project/model/WriteFailure.h"

#include "platform/FileSystem.h"

#include <filesystem>

namespace verdanis {

ProjectError MapOpenFailure(const TMpqArchive& archive, const std::string& mapFile)
{
    const ArchiveError& error = archive.LastError();
    std::error_code ignored;
    // A map file that does not exist is reported as missing with "no such file", whatever the
    // archive recorded. An existing file that failed to open is also reported as missing; any
    // other failure means it is no archive.
    if (!std::filesystem::exists(PathFromText(mapFile), ignored)) {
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
    // A full disk gets its own code so it is reported apart from other update failures. The detail
    // reads as "step: archive detail".
    if (IsDiskFull(error.System)) {
        return {ProjectErrorCode::DiskFull, outputFile, error.System, detail};
    }
    return {ProjectErrorCode::ArchiveUpdateFailed, outputFile, error.System, detail};
}

} // namespace verdanis
