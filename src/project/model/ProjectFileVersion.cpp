#include "project/model/ProjectFileVersion.h"

#include "platform/AtomicFile.h"
#include "project/model/WriteFailure.h"

namespace verdanis {

void ProjectFileVersion::Hold(const std::string& path, const std::optional<FileIdentity>& version)
{
    m_held = Held{path, version};
}

void ProjectFileVersion::HoldWhatIsThere(const std::string& path)
{
    auto now = IdentityOf(PathFromText(path));
    Hold(path, now ? *now : std::nullopt);
}

bool ProjectFileVersion::Changed(const std::string& path) const
{
    if (!m_held || m_held->Path != path) {
        return false;
    }
    // A file removed meanwhile holds no one's work: the save makes it anew.
    auto now = IdentityOf(PathFromText(path));
    return now && *now && *now != m_held->Identity;
}

std::expected<void, ProjectError> ProjectFileVersion::Commit(AtomicFile& file, const std::string& fileName,
                                                             bool isProjectFile)
{
    // Taken from the new file before it is renamed: a rename keeps the file, its size and its time.
    const auto newVersion = IdentityOf(file.TempPath());
    // Only the file this project read or wrote under this very name is held to its version; a save
    // under a new name, or a copy, replaces what is there as any save would.
    const bool held = isProjectFile && m_held && m_held->Path == fileName;
    // A held file that was removed is made anew, unless another appears there before the rename.
    std::optional<FileIdentity> expected;
    if (held) {
        auto now = IdentityOf(PathFromText(fileName));
        expected = now && !*now ? std::nullopt : m_held->Identity;
    }
    auto committed = held ? file.CommitIfUnchanged(expected) : file.Commit();
    if (!committed) {
        if (committed.error() == FileError::TargetChanged) {
            return std::unexpected(
                ProjectError{ProjectErrorCode::WriteFailed, fileName, committed.error(), {}});
        }
        return std::unexpected(
            WriteFailure(committed.error(), ProjectErrorCode::WriteFailed, fileName, "commit"));
    }
    if (isProjectFile) {
        Hold(fileName, newVersion ? *newVersion : std::nullopt);
    }
    return {};
}

} // namespace verdanis
