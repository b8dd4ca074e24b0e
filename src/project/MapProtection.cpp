#include "KtrProject.h"

namespace verdanis {

// Placeholder until protection lands.
std::expected<void, ProjectError> TKtrProject::ProtectMap() const
{
    return std::unexpected(ProjectError{ProjectErrorCode::ArchiveUpdateFailed, OutputFile, {}, "not implemented"});
}

} // namespace verdanis
