#pragma once

#include "project/text/LineProgress.h"
#include "project/text/MapText.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace verdanis {

// A counted string literal of the map script: neither empty nor a "TRIGSTR_" reference.
struct JassLiteral
{
    std::int32_t Line;    // 1-based line of the opening quote
    std::int32_t Index;   // 0-based place among the counted literals of that line
    std::size_t OpenLine; // 0-based line and byte offset (into the untrimmed line) of the opening quote
    std::size_t OpenOffset;
    std::size_t CloseLine; // the same for the closing quote
    std::size_t CloseOffset;
    std::string Text; // raw bytes between the quotes; line breaks as the script has them
};

// The one literal scanner that extraction and the builder share, so that (Line, Index) stored in a
// project finds its literal again. Escapes (\" and \\) do not close a literal, a literal may run
// across line breaks, "//" comments outside literals hold none, and a literal still open at the end
// of the script is not returned.
std::vector<JassLiteral> ScanJassLiterals(const std::vector<TextLine>& lines,
                                          const LineProgress& progress = {});

// Called before every search for an opening quote: 0-based line, offset into the untrimmed line.
// Extraction turns these into the position reports it gives for a script of a single line.
using QuoteSearchProgress = std::function<void(std::size_t line, std::size_t offset)>;

std::vector<JassLiteral> ScanJassLiterals(const std::vector<TextLine>& lines, const LineProgress& progress,
                                          const QuoteSearchProgress& searches);

// The same scan over text (split as MapTextLines splits it; lineCount its number of lines, for the
// progress), handing each literal to found as it closes (found may take its Text) rather than
// keeping a list of them or of the lines: extraction of a large script costs little beyond it.
void ReadJassLiterals(std::string_view text, std::int64_t lineCount, const LineProgress& progress,
                      const QuoteSearchProgress& searches, const std::function<void(JassLiteral&)>& found);

} // namespace verdanis
