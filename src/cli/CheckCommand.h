#pragma once

#include <ostream>

namespace verdanis {

class TKtrProject;

// The "check" command on an open project: one line per finding ("ID: error: words", the id as
// export writes it), then a summary line. Returns kExitFindings when there is an error, or with
// strict a warning too, else kExitOk.
int RunCheck(const TKtrProject& project, bool strict, std::ostream& out);

} // namespace verdanis
