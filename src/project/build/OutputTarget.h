#pragma once

#include "project/model/ProjectError.h"

#include <expected>
#include <filesystem>
#include <string>

namespace verdanis {

// The refusals a write of outputFile starts with, before any work: the input map under any spelling
// (OutputIsInput), the project's own file (OutputIsProject), and anything there that is no regular
// file (OutputNotFile): a device or a FIFO would be replaced by the map, or block the build. A folder
// is left to CheckReplaceable. An empty mapFile or projectFile is not compared.
std::expected<void, ProjectError> CheckOutputTarget(const std::string& outputFile, const std::string& mapFile,
                                                    const std::string& projectFile);

// Whether a file can be made beside target and then take its place: target's folder exists and
// takes new files, and target is no folder. Checked before the build does any work; errors name target.
std::expected<void, ProjectError> CheckReplaceable(const std::filesystem::path& target);

} // namespace verdanis
