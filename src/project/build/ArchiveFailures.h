#pragma once

#include "project/model/ProjectError.h"

#include "archive/MpqClass.h"

#include <string>
#include <string_view>

namespace verdanis {

// Why opening the input map failed, in the project's terms; extraction and the builder report it alike.
ProjectError MapOpenFailure(const TMpqArchive& archive, const std::string& mapFile);

// Why an update of the output archive failed; step names what was being done.
ProjectError UpdateFailure(const TMpqArchive& archive, const std::string& outputFile, std::string_view step);

} // namespace verdanis
