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

struct TmxVariant
{
    std::string Language; // xml:lang (TMX 1.1: lang) as the file gives it
    std::string Text;     // UTF-8; the segment's text with its inline codes' text in place
};

// A <tu> of any tool's memory: its id, its source language and every variant.
struct TmxUnit
{
    std::string Id;             // tuid; empty when not given
    std::string SourceLanguage; // the unit's srclang, else the header's; "*all*" or empty: the first variant
    std::vector<TmxVariant> Variants;
    std::string Origin; // in our own export, the unit's <note>: its map's file name; empty otherwise
};

// Reads TMX 1.1-1.4 through the same careful XML reader as XLIFF: malformed XML, entity
// declarations, another root and invalid UTF-8 are refused with one line for the user.
std::expected<std::vector<TmxUnit>, std::string> ReadTmx(std::string_view text);

// TMX 1.4 of whole units (srclang of the header "*all*"; each unit names its own). Units with text
// XML cannot carry are left out and counted.
std::expected<XmlCounts, std::error_code> WriteTmxUnits(const std::vector<TmxUnit>& units,
                                                        const XmlSink& sink);

} // namespace verdanis
