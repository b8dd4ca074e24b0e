#include "platform/AtomicFile.h"
#include "platform/FileSystem.h"
#include "project/file/ProjectFileAccess.h"
#include "project/file/ProjectFileReader.h"
#include "project/file/ProjectFileWriter.h"
#include "project/model/KtrProject.h"
#include "project/model/WriteFailure.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <utility>

namespace verdanis {
namespace {

// 100 ns intervals in one millisecond.
constexpr std::uint64_t kTicksPerMillisecond = 10'000;

// The map is opened for reading, not merely looked up: a map we may not read is as good as gone. Its
// time is taken first, which also turns away anything but a regular file before an open could hang
// on a pipe.
std::expected<std::uint64_t, ProjectError> MapCreationTime(const std::string& mapFile)
{
    if (mapFile.empty()) {
        return std::unexpected(ProjectError{ProjectErrorCode::MapMissing,
                                            mapFile,
                                            std::make_error_code(std::errc::no_such_file_or_directory),
                                            {}});
    }
    const std::filesystem::path mapPath = PathFromText(mapFile);
    auto time = FileCreationTime(mapPath);
    if (!time) {
        return std::unexpected(ProjectError{ProjectErrorCode::MapMissing, mapFile, time.error(), {}});
    }
    auto map = OpenRegularFileForReading(mapPath);
    if (!map) {
        return std::unexpected(ProjectError{ProjectErrorCode::MapMissing, mapFile, map.error(), {}});
    }
    std::fclose(*map);
    return *time;
}

// Whole-millisecond comparison: equal exactly when the two times agree in year, month, day, hour,
// minute, second and millisecond, so a copy that rounded the time below a millisecond still matches.
bool SameToTheMillisecond(std::uint64_t a, std::uint64_t b)
{
    return a / kTicksPerMillisecond == b / kTicksPerMillisecond;
}

// Only a regular file is read: a pipe could block the open and a device such as /dev/zero would
// never end.
std::error_code NotARegularFile(const std::string& fileName)
{
    if (fileName.empty()) {
        return std::make_error_code(std::errc::no_such_file_or_directory);
    }
    std::error_code error;
    auto status = std::filesystem::status(PathFromText(fileName), error);
    if (error) {
        return error;
    }
    if (std::filesystem::is_directory(status)) {
        return std::make_error_code(std::errc::is_a_directory);
    }
    return std::filesystem::is_regular_file(status) ? std::error_code{}
                                                    : std::make_error_code(std::errc::invalid_argument);
}

} // namespace

std::expected<std::uint64_t, ProjectError> ReadMapCreationTime(const std::string& mapFile)
{
    return MapCreationTime(mapFile);
}

bool SameMapTime(std::uint64_t a, std::uint64_t b)
{
    return SameToTheMillisecond(a, b);
}

std::expected<RegularFileBytes, ProjectError> ReadProjectBytes(const std::string& fileName)
{
    if (std::error_code error = NotARegularFile(fileName)) {
        return std::unexpected(ProjectError{ProjectErrorCode::ProjectUnreadable, fileName, error, {}});
    }
    // A file larger than any project could be is damaged, however its first bytes read.
    auto read = ReadRegularFile(PathFromText(fileName), kMaxProjectFileBytes);
    if (!read && read.error() == FileError::TooLarge) {
        const std::uint64_t size = FileSize(PathFromText(fileName)).value_or(0);
        return std::unexpected(ProjectError{ProjectErrorCode::ProjectDamaged,
                                            fileName,
                                            {},
                                            "the file is " + std::to_string(size) + " bytes, more than the " +
                                                std::to_string(kMaxProjectFileBytes) + " any project takes"});
    }
    if (!read) {
        return std::unexpected(ProjectError{ProjectErrorCode::ProjectUnreadable, fileName, read.error(), {}});
    }
    return std::move(*read);
}

std::expected<void, ProjectError> TKtrProject::SaveToFile() const
{
    return Save(ProjectFile, true);
}

std::expected<void, ProjectError> TKtrProject::SaveCopyTo(const std::string& fileName) const
{
    return Save(fileName, false);
}

bool TKtrProject::ProjectFileChanged() const
{
    return m_onDisk.Changed(ProjectFile);
}

void TKtrProject::AdoptProjectFileOnDisk()
{
    m_onDisk.HoldWhatIsThere(ProjectFile);
}

void TKtrProject::AdoptProjectFileOnDisk(const std::optional<FileIdentity>& version)
{
    m_onDisk.Hold(ProjectFile, version);
}

std::expected<void, ProjectError> TKtrProject::Save(const std::string& fileName, bool isProjectFile) const
{
    return SaveWith(fileName, isProjectFile,
                    [&](std::uint64_t mapTime, const FileSink& sink) -> std::expected<void, ProjectError> {
                        if (auto written = ProjectFileWriter::Write(*this, mapTime, sink); !written) {
                            return std::unexpected(WriteFailure(
                                written.error(), ProjectErrorCode::WriteFailed, fileName, "write"));
                        }
                        return {};
                    });
}

std::expected<void, ProjectError> TKtrProject::SaveWith(const std::string& fileName, bool isProjectFile,
                                                        const FileBody& body) const
{
    // A project saved without its map could never be opened again; the old file is worth more.
    auto mapTime = MapCreationTime(MapFile);
    if (!mapTime) {
        return std::unexpected(mapTime.error());
    }
    if (fileName.empty()) {
        return std::unexpected(WriteFailure(std::make_error_code(std::errc::no_such_file_or_directory),
                                            ProjectErrorCode::WriteFailed, fileName, "create"));
    }
    // "Save as" onto the map itself would replace the map with its own project: refused, whatever
    // path or link leads there.
    if (SameFile(PathFromText(fileName), PathFromText(MapFile))) {
        return std::unexpected(ProjectError{ProjectErrorCode::WriteFailed, fileName,
                                            std::make_error_code(std::errc::operation_not_permitted),
                                            "project file is the map"});
    }
    auto file = AtomicFile::Create(PathFromText(fileName));
    if (!file) {
        return std::unexpected(WriteFailure(file.error(), ProjectErrorCode::WriteFailed, fileName, "create"));
    }
    if (auto written = body(*mapTime, [&](std::string_view chunk) { return file->Write(chunk); }); !written) {
        return std::unexpected(written.error());
    }
    if (auto closed = file->Close(); !closed) {
        return std::unexpected(
            WriteFailure(closed.error(), ProjectErrorCode::WriteFailed, fileName, "commit"));
    }
    return m_onDisk.Commit(*file, fileName, isProjectFile);
}

std::expected<void, ProjectError> TKtrProject::LoadFromFile(const std::string& fileName, MapCheck mapCheck)
{
    auto read = ReadProjectBytes(fileName);
    if (!read) {
        return std::unexpected(read.error());
    }
    // The whole file is checked before the map is looked at, so a damaged file is called damaged
    // whatever state its map is in, and this project stays untouched by any refusal.
    auto contents = ProjectFileReader::Read(read->Bytes);
    if (!contents) {
        return std::unexpected(
            ProjectError{ProjectErrorCode::ProjectDamaged, fileName, {}, std::move(contents.error())});
    }
    if (mapCheck == MapCheck::Required) {
        auto mapTime = MapCreationTime(contents->MapFile);
        if (!mapTime) {
            return std::unexpected(mapTime.error());
        }
        if (!SameToTheMillisecond(*mapTime, contents->MapCreationTime)) {
            return std::unexpected(ProjectError{ProjectErrorCode::MapChanged, contents->MapFile, {}, {}});
        }
    }
    BuildCount = contents->BuildCount;
    MapFile = std::move(contents->MapFile);
    OutputFile = std::move(contents->OutputFile);
    m_triggerStrings = std::move(contents->TriggerStrings);
    m_scriptLiterals = std::move(contents->ScriptLiterals);
    ProjectFile = fileName;
    m_onDisk.Hold(fileName, read->Identity);
    return {};
}

std::expected<std::unique_ptr<TKtrProject>, ProjectError>
TKtrProject::OpenProject(const std::string& fileName, MapCheck mapCheck)
{
    auto project = std::make_unique<TKtrProject>();
    if (auto loaded = project->LoadFromFile(fileName, mapCheck); !loaded) {
        return std::unexpected(loaded.error());
    }
    return project;
}

} // namespace verdanis
