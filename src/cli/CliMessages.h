#pragma once

#include "exchange/ExchangeFile.h"
#include "exchange/TextExchange.h"
#include "project/model/KtrProject.h"
#include "project/model/ProjectError.h"

#include <cstdint>
#include <string>

namespace verdanis {

// Exit codes of verdanis-cli; README lists them for scripts.
enum ExitCode : int
{
    kExitOk = 0,
    kExitUnexpected = 1,  // a failure the tool did not foresee
    kExitUsage = 2,       // wrong arguments, unknown option or file extension
    kExitRefused = 3,     // an input was refused: missing map, damaged project, bad or unmatched import file
    kExitWriteFailed = 4, // a file could not be written: project, exchange file, output map
    kExitFindings = 5     // check found an error (with --strict, a warning too)
};

// One line, without the program name or a line end.
std::string DescribeError(const ProjectError& error);
int ExitCodeFor(const ProjectError& error);

std::string DescribeSkipReason(SkipReason reason);
std::string DescribeImportProblem(ImportProblemKind kind);
// What went wrong with an exchange file, naming it.
std::string DescribeExchangeError(const ExchangeError& error, const std::string& file);

// 1234567 -> "1,234,567"; the separator does not follow the locale, so output stays comparable.
std::string GroupDigits(std::uint64_t value);

} // namespace verdanis
