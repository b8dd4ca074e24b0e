#include "KtrProject.h"

namespace verdanis {

// Placeholder until the builder lands.
std::expected<BuildReport, ProjectError> TKtrProject::BuildLocalizedMap(const TProgressProc&)
{
    ++BuildCount;
    return std::unexpected(ProjectError{ProjectErrorCode::ArchiveUpdateFailed, OutputFile, {}, "not implemented"});
}

} // namespace verdanis
