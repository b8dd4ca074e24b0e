#pragma once

#include "project/model/ProjectError.h"

#include "archive/MpqClass.h"

#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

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

// The protection's changes recorded on an archive open for updates: a JASS script moved into the
// folder the game also reads (a Lua script is left where it is), the editor's files and the archive's
// bookkeeping removed. Nothing is written; errors name outputFile and the step.
std::expected<void, ProjectError> ApplyProtection(TMpqArchive& archive, const std::string& outputFile);

// Why opening the input map failed, in the project's terms; extraction and the builder report it alike.
ProjectError MapOpenFailure(const TMpqArchive& archive, const std::string& mapFile);

// Why an update of the output archive failed; step names what was being done.
ProjectError UpdateFailure(const TMpqArchive& archive, const std::string& outputFile, std::string_view step);

// A write error in the project's terms: a full disk is told apart from other failures.
ProjectError WriteFailure(std::error_code error, ProjectErrorCode otherwise, const std::string& path,
                          std::string_view step);

} // namespace verdanis
