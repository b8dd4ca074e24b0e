#pragma once

#include "project/model/ProjectError.h"

#include "archive/MpqClass.h"

#include <expected>
#include <string>

namespace verdanis {

// The protection's changes recorded on an archive open for updates: a JASS script moved into the
// folder the game also reads (a Lua script is left where it is), the editor's files and the archive's
// bookkeeping removed. Nothing is written; errors name outputFile and the step.
std::expected<void, ProjectError> ApplyProtection(TMpqArchive& archive, const std::string& outputFile);

} // namespace verdanis
