#pragma once

#include "project/KtrProject.h"

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

namespace verdanis {

struct UpdateArguments
{
    std::string OldProject;
    std::string Map;
    std::string NewProject;
    std::optional<std::string> Report; // a CSV file for the moved, similar and gone entries
    bool Force = false;                // replace an existing NewProject (never OldProject)
};

extern const char* const kUpdateHelp;

// verdanis-cli update: a new project for a new version of the map, carrying the old project's work.
// endProgress is called once the progress shown on err is over, before anything is printed on out.
// Returns an ExitCode (CliMessages.h).
int RunUpdate(const UpdateArguments& arguments, std::ostream& out, std::ostream& err,
              const TProgressProc& progress, const std::function<void()>& endProgress);

} // namespace verdanis
