#pragma once

#include "platform/FileSystem.h"
#include "project/model/ProjectError.h"

#include <expected>
#include <optional>
#include <string>

namespace verdanis {

class AtomicFile;

// The version of its project file a project last read or wrote: the path then, and what was there
// (nothing, for nullopt). Kept beside the project, never in the project file, so that a save does
// not replace a file another program or window wrote since.
class ProjectFileVersion
{
public:
    // Takes version (nullopt: no file) as what is at path.
    void Hold(const std::string& path, const std::optional<FileIdentity>& version);
    // Takes what is at path now, or that nothing is.
    void HoldWhatIsThere(const std::string& path);

    // True when the file at path is no longer the one held. False when it is the same, when it was
    // removed (a save makes it anew), and when no version of path is held (a new project, or one
    // saved under a new name since).
    bool Changed(const std::string& path) const;

    // Puts file, closed, in fileName's place. A project's own file (isProjectFile) whose version is
    // held is replaced only while it is still that version (WriteFailed with System
    // FileError::TargetChanged otherwise, the file left as it is); then the new file is held.
    std::expected<void, ProjectError> Commit(AtomicFile& file, const std::string& fileName,
                                             bool isProjectFile);

private:
    struct Held
    {
        std::string Path;
        std::optional<FileIdentity> Identity;
    };
    std::optional<Held> m_held;
};

} // namespace verdanis
