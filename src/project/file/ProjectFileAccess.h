#pragma once

#include "platform/FileSystem.h"
#include "project/model/ProjectError.h"

#include <cstdint>
#include <expected>
#include <string>

namespace verdanis {

// The rules a project file applies to its map and to its own bytes, shared by every project file kind.

// The map's creation time, once it is known to be a regular file that can be opened for reading;
// MapMissing otherwise.
std::expected<std::uint64_t, ProjectError> ReadMapCreationTime(const std::string& mapFile);
// Whether two creation times name the same file: equal to the millisecond.
bool SameMapTime(std::uint64_t a, std::uint64_t b);
// The whole of a project file (a regular file only) and the identity of the file read, or
// ProjectUnreadable.
std::expected<RegularFileBytes, ProjectError> ReadProjectBytes(const std::string& fileName);

} // namespace verdanis
