#pragma once

#include "cli/CommandContext.h"
#include "cli/CommandLine.h"
#include "exchange/ExchangeFile.h"
#include "exchange/TextExchange.h"

#include <expected>
#include <string>
#include <vector>

namespace verdanis {

// What export and import of a map's project and of a campaign's have in common.

struct ExportRequest
{
    ExchangeFormat Format;
    ExportOptions Options;
};

// The format of export's file by its extension, and the options --language, --source-language, --only
// and --skip-code; a TMX file needs --language. A usage error has been printed, its exit code being the
// error.
std::expected<ExportRequest, int> ReadExportRequest(CommandContext& context, const Invocation& call);

// Says how many entries an export left out because XML cannot carry their control characters.
void ReportLeftOutOfXml(CommandContext& context, const ExportResult& written);

// The format of import's file by its extension, one that import reads; else a usage error has been
// printed, its exit code being the error.
std::expected<ExchangeFormat, int> ImportFormatOf(CommandContext& context, const std::string& file);

// The entries of import's file; a file that cannot be read or taken is refused and printed, the exit
// code being the error.
std::expected<std::vector<ExchangeEntry>, int> ReadImportFile(CommandContext& context,
                                                              const std::string& file, ExchangeFormat format);

// Names each entry of an import that was left out, and why, on the error stream; ids, texts and the
// file's name come from outside and are printed with their control characters escaped.
void ListImportProblems(CommandContext& context, const std::string& file, const ImportReport& report);

// Refuses an import that cannot be applied whole without --partial, saying how many entries stand in
// the way; returns its exit code.
int RefuseUnappliedImport(CommandContext& context, const std::string& file, const ImportReport& report);

// "Imported N entries, M changed", and how many were left out, on a line of its own.
void ReportImported(CommandContext& context, const ImportReport& report);

} // namespace verdanis
