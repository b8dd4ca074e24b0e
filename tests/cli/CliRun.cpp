/*
 * Runs RunCli in-process with progress off, returning the exit code and both captured streams.
 */
#include "CliRun.h"

#include "cli/Commands.h"

#include <sstream>

namespace verdanis {

CliRun Cli(const std::vector<std::string>& arguments)
{
    std::ostringstream out;
    std::ostringstream err;
    const int code = RunCli(arguments, out, err, false);
    return {code, out.str(), err.str()};
}

} // namespace verdanis
