#pragma once

#include "project/model/ProjectError.h"

#include <string>
#include <string_view>
#include <system_error>

namespace verdanis {

// True for the errors of a full disk or an exhausted quota.
bool IsDiskFull(std::error_code error);

// A write error in the project's terms: a full disk is told apart from other failures.
ProjectError WriteFailure(std::error_code error, ProjectErrorCode otherwise, const std::string& path,
                          std::string_view step);

} // namespace verdanis
