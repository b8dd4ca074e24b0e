#pragma once

#include "exchange/TextExchange.h"
#include "exchange/XliffFormat.h"

#include <vector>

namespace verdanis {

// TMX 1.4 of the marked entries, so a translator's memory carries to other tools: one <tu> per
// entry (tuid = the id) with the source in options.SourceLanguage ("und" when not given) and the
// translation in options.Language, which the caller makes sure is given. Written only.
std::expected<XmlCounts, std::error_code> WriteTmx(const std::vector<ExchangeEntry>& entries,
                                                   const ExportOptions& options, const XmlSink& sink);
XmlExport WriteTmx(const std::vector<ExchangeEntry>& entries, const ExportOptions& options);

} // namespace verdanis
