/*
 * Turns a system write error into a ProjectError, mapping out-of-space and quota errors to
 * DiskFull and keeping the raw error and the step.
 */
#include "project/model/WriteFailure.h"

#include <cerrno>

namespace verdanis {

bool IsDiskFull(std::error_code error)
{
    // EDQUOT is checked only where the platform defines it.
    return error == std::errc::no_space_on_device
#if defined(EDQUOT)
           || error == std::error_code(EDQUOT, std::generic_category())
#endif
        ;
}

ProjectError WriteFailure(std::error_code error, ProjectErrorCode otherwise, const std::string& path,
                          std::string_view step)
{
    return ProjectError{IsDiskFull(error) ? ProjectErrorCode::DiskFull : otherwise, path, error,
                        std::string(step)};
}

} // namespace verdanis
