#pragma once

#include <string>
#include <vector>

namespace verdanis {

// What one run of the command-line tool gave: its exit code and both streams.
struct CliRun
{
    int Code;
    std::string Out;
    std::string Err;
};

// Runs the tool in-process with these arguments (no program name), progress off.
CliRun Cli(const std::vector<std::string>& arguments);

} // namespace verdanis
