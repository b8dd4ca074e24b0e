#pragma once

#include "exchange/ExchangeFile.h"
#include "exchange/TextExchange.h"
#include "project/model/KtrProject.h"
#include "project/model/ProjectError.h"

#include <cstdint>
#include <optional>
#include <string>

namespace verdanis {

// Exit codes of verdanis-cli; README lists them for scripts.
enum ExitCode : int
{
    kExitOk = 0,
    kExitUnexpected = 1,  // a failure the tool did not foresee
    kExitUsage = 2,       // wrong arguments, unknown option or file extension
    kExitRefused = 3,     // an input was refused: missing map, damaged project, bad or unmatched import file,
                          // a project or map that changed while the command ran
    kExitWriteFailed = 4, // a file could not be written: project, exchange file, output map
    kExitFindings = 5     // check found an error (with --strict, a warning too)
};

// One line, without the program name or a line end. activity says what the command was doing
// ("importing"), for a project file that changed meanwhile.
std::string DescribeError(const ProjectError& error, const std::string& activity = "it was open");
int ExitCodeFor(const ProjectError& error);
// Refused (a target that is no regular file or is an input) or a failed write.
int ExitCodeFor(const ExchangeError& error);

std::string DescribeSkipReason(SkipReason reason);
std::string DescribeImportProblem(ImportProblemKind kind);
// What went wrong with an exchange file, naming it.
std::string DescribeExchangeError(const ExchangeError& error, const std::string& file);

// The warning for an exported file of bytes that import, which reads at most kMaxExchangeFileBytes,
// could not take back whole; nothing for a file it can. One line, without the program name.
std::optional<std::string> ExportSizeWarning(const std::string& file, std::uint64_t bytes);

// 1234567 -> "1,234,567"; the separator does not follow the locale, so output stays comparable.
std::string GroupDigits(std::uint64_t value);

} // namespace verdanis
