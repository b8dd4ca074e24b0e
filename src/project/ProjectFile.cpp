#include "KtrProject.h"

namespace verdanis {

// Placeholders until the project file lands.
std::expected<void, ProjectError> TKtrProject::SaveToFile() const
{
    return std::unexpected(ProjectError{ProjectErrorCode::WriteFailed, ProjectFile, {}, "not implemented"});
}

std::expected<void, ProjectError> TKtrProject::LoadFromFile(const std::string& fileName)
{
    return std::unexpected(ProjectError{ProjectErrorCode::ProjectUnreadable, fileName, {}, "not implemented"});
}

std::expected<std::unique_ptr<TKtrProject>, ProjectError> TKtrProject::OpenProject(const std::string& fileName)
{
    auto project = std::make_unique<TKtrProject>();
    if (auto loaded = project->LoadFromFile(fileName); !loaded) {
        return std::unexpected(loaded.error());
    }
    return project;
}

} // namespace verdanis
