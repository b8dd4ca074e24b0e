#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace verdanis {

// Everything verdanis-cli does, with its streams handed in so that tests run it in-process.
// arguments excludes the program name. Progress goes to err only when showProgress is set (the
// program sets it when standard error is a terminal). Returns an ExitCode (CliMessages.h).
int RunCli(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
           bool showProgress);

} // namespace verdanis
