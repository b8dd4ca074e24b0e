#include "KtrProject.h"

namespace verdanis {

// Placeholder until extraction lands.
std::expected<void, ProjectError> TKtrProject::ExtractStrings(const TProgressProc&)
{
    return std::unexpected(ProjectError{ProjectErrorCode::MapNotArchive, MapFile, {}, "not implemented"});
}

} // namespace verdanis
