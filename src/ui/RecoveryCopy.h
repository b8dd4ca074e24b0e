#pragma once

#include <filesystem>
#include <string>

namespace verdanis {

// Where the window keeps the recovery copy of a project's unsaved work: one file per project path,
// in the user's application-data folder, never beside the project (that folder may be shared or
// read-only, and the copy is nobody else's business).
std::filesystem::path RecoveryCopyPath(const std::string& projectFile);

// A copy exists and was written after the project file was last saved.
bool RecoveryCopyIsNewer(const std::string& projectFile);

void RemoveRecoveryCopy(const std::string& projectFile);

} // namespace verdanis
