#pragma once

#include "exchange/ExchangeFile.h"

#include <iosfwd>
#include <string>

namespace verdanis {

class TKtrProject;

// The export and import commands once their arguments are parsed and the project is open. They
// print to out and err as the other commands do and return an ExitCode (CliMessages.h).
int ExportProjectTexts(const TKtrProject& project, const std::string& file, ExchangeFormat format,
                       const ExportOptions& options, std::ostream& out, std::ostream& err);
int ImportProjectTexts(TKtrProject& project, const std::string& file, ExchangeFormat format, bool partial,
                       std::ostream& out, std::ostream& err);

// "--only" as typed; none for a word it does not know.
std::optional<ExportSelection> ParseExportSelection(const std::string& word);

// One line, without the program name: what went wrong with the exchange file.
std::string DescribeExchangeError(const ExchangeError& error, const std::string& file);

} // namespace verdanis
