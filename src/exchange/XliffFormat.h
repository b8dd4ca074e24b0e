#pragma once

#include "exchange/TextExchange.h"
#include "exchange/XmlDocument.h"

#include <expected>
#include <string>
#include <string_view>
#include <vector>

namespace verdanis {

// XML 1.0 has no way to carry most control characters (U+0001-U+0008, U+000B, U+000C,
// U+000E-U+001F) or U+FFFE/U+FFFF, not even as character references.
bool XmlCanCarry(std::string_view utf8);

struct XmlCounts
{
    std::size_t Written = 0;
    std::size_t LeftOut = 0; // entries XmlCanCarry refused; import leaves them as they are
};

// A whole document in memory, for small exports and tests; an error leaves Text short.
struct XmlExport : XmlCounts
{
    std::string Text;
};

// XLIFF 1.2: one <file> per list (original "war3map.wts" and "war3map.j"), a <trans-unit> per entry
// with the id as id and resname and a <note> naming its place. The mark travels as the target's
// state:
//   marked                               -> <target state="translated">
//   unmarked, translation != source      -> <target state="needs-review-translation">
//   unmarked, translation == source      -> <target state="new"/>, empty
// A CR is written as a character reference, since XML reads a plain CR LF as LF.
// Written to sink as it is made; the first failure of libxml2 or of the sink is the error.
std::expected<XmlCounts, std::error_code> WriteXliff(const std::vector<ExchangeEntry>& entries,
                                                     const ExportOptions& options, const XmlSink& sink);
XmlExport WriteXliff(const std::vector<ExchangeEntry>& entries, const ExportOptions& options);

// Reads XLIFF 1.0-1.2 with or without the XLIFF namespace, as CAT tools leave it: units in groups,
// segmented sources, a target without a state (filled by the tool: marked), other namespaces'
// elements and attributes ignored. Malformed XML, another root and XLIFF 2 are refused with one
// line for the user.
std::expected<std::vector<ExchangeEntry>, std::string> ReadXliff(std::string_view text);

} // namespace verdanis
