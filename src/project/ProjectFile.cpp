#include "AtomicFile.h"
#include "FileSystem.h"
#include "KtrProject.h"
#include "ProjectFileReader.h"
#include "ProjectFileWriter.h"

#include <cerrno>
#include <cstdio>
#include <utility>

namespace verdanis {
namespace {

// 100 ns intervals in one millisecond.
constexpr std::uint64_t kTicksPerMillisecond = 10'000;

std::error_code LastErrno()
{
    return {errno != 0 ? errno : EIO, std::generic_category()};
}

ProjectError WriteFailure(const std::string& projectFile, std::error_code error, const char* step)
{
    bool full = error == std::errc::no_space_on_device
#if defined(EDQUOT)
                || error == std::error_code(EDQUOT, std::generic_category())
#endif
        ;
    return ProjectError{full ? ProjectErrorCode::DiskFull : ProjectErrorCode::WriteFailed, projectFile, error,
                        step};
}

// The map is opened for reading, not merely looked up: a map we may not read is as good as gone.
std::expected<std::uint64_t, ProjectError> MapCreationTime(const std::string& mapFile)
{
    errno = 0;
    std::FILE* map = mapFile.empty() ? nullptr : std::fopen(mapFile.c_str(), "rb");
    if (map == nullptr) {
        std::error_code error =
            mapFile.empty() ? std::make_error_code(std::errc::no_such_file_or_directory) : LastErrno();
        return std::unexpected(ProjectError{ProjectErrorCode::MapMissing, mapFile, error, {}});
    }
    std::fclose(map);
    auto time = FileCreationTime(mapFile);
    if (!time) {
        return std::unexpected(ProjectError{ProjectErrorCode::MapMissing, mapFile, time.error(), {}});
    }
    return *time;
}

// Whole-millisecond comparison: equal exactly when the two times agree in year, month, day, hour,
// minute, second and millisecond, so a copy that rounded the time below a millisecond still matches.
bool SameToTheMillisecond(std::uint64_t a, std::uint64_t b)
{
    return a / kTicksPerMillisecond == b / kTicksPerMillisecond;
}

std::expected<std::string, ProjectError> ReadWholeFile(const std::string& fileName)
{
    errno = 0;
    std::FILE* file = fileName.empty() ? nullptr : std::fopen(fileName.c_str(), "rb");
    if (file == nullptr) {
        std::error_code error =
            fileName.empty() ? std::make_error_code(std::errc::no_such_file_or_directory) : LastErrno();
        return std::unexpected(ProjectError{ProjectErrorCode::ProjectUnreadable, fileName, error, {}});
    }
    std::string bytes;
    if (auto size = FileSize(fileName)) {
        bytes.reserve(static_cast<std::size_t>(*size));
    }
    // Read until the end rather than trusting the size: the size is only a hint for the buffer.
    char chunk[64 * 1024];
    std::size_t got = 0;
    errno = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
        bytes.append(chunk, got);
    }
    bool failed = std::ferror(file) != 0;
    std::error_code error = failed ? LastErrno() : std::error_code{};
    std::fclose(file);
    if (failed) {
        return std::unexpected(ProjectError{ProjectErrorCode::ProjectUnreadable, fileName, error, {}});
    }
    return bytes;
}

} // namespace

std::expected<void, ProjectError> TKtrProject::SaveToFile() const
{
    // A project saved without its map could never be opened again; the old file is worth more.
    auto mapTime = MapCreationTime(MapFile);
    if (!mapTime) {
        return std::unexpected(mapTime.error());
    }
    if (ProjectFile.empty()) {
        return std::unexpected(
            WriteFailure(ProjectFile, std::make_error_code(std::errc::no_such_file_or_directory), "create"));
    }
    auto file = AtomicFile::Create(ProjectFile);
    if (!file) {
        return std::unexpected(WriteFailure(ProjectFile, file.error(), "create"));
    }
    auto written =
        ProjectFileWriter::Write(*this, *mapTime, [&](std::string_view chunk) { return file->Write(chunk); });
    if (!written) {
        return std::unexpected(WriteFailure(ProjectFile, written.error(), "write"));
    }
    if (auto committed = file->Commit(); !committed) {
        return std::unexpected(WriteFailure(ProjectFile, committed.error(), "commit"));
    }
    return {};
}

std::expected<void, ProjectError> TKtrProject::LoadFromFile(const std::string& fileName)
{
    auto bytes = ReadWholeFile(fileName);
    if (!bytes) {
        return std::unexpected(bytes.error());
    }
    // The whole file is checked before the map is looked at, so a damaged file is called damaged
    // whatever state its map is in, and this project stays untouched by any refusal.
    auto contents = ProjectFileReader::Read(*bytes);
    if (!contents) {
        return std::unexpected(
            ProjectError{ProjectErrorCode::ProjectDamaged, fileName, {}, std::move(contents.error())});
    }
    auto mapTime = MapCreationTime(contents->MapFile);
    if (!mapTime) {
        return std::unexpected(mapTime.error());
    }
    if (!SameToTheMillisecond(*mapTime, contents->MapCreationTime)) {
        return std::unexpected(ProjectError{ProjectErrorCode::MapChanged, contents->MapFile, {}, {}});
    }
    BuildCount = contents->BuildCount;
    MapFile = std::move(contents->MapFile);
    OutputFile = std::move(contents->OutputFile);
    m_triggerStrings = std::move(contents->TriggerStrings);
    m_scriptLiterals = std::move(contents->ScriptLiterals);
    ProjectFile = fileName;
    return {};
}

std::expected<std::unique_ptr<TKtrProject>, ProjectError>
TKtrProject::OpenProject(const std::string& fileName)
{
    auto project = std::make_unique<TKtrProject>();
    if (auto loaded = project->LoadFromFile(fileName); !loaded) {
        return std::unexpected(loaded.error());
    }
    return project;
}

} // namespace verdanis
