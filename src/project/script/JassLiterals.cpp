#include "project/script/JassLiterals.h"

#include "project/script/JassScanner.h"
#include "project/text/MapText.h"

namespace verdanis {

void ReadJassLiteralTexts(std::string_view fileBytes, const FoundTextSink& sink,
                          const TProgressProc& progress)
{
    const std::string_view text = DropLeadingHighBytes(fileBytes);
    // Counted, not listed: a list of the lines of a script of short lines would outweigh the script.
    const std::size_t lineCount = progress ? CountMapTextLines(text) : 0;

    // A script of one line gets its progress from positions within that line, counted in the line
    // without the blanks and control bytes around it, so that the bar moves on huge one-line scripts.
    QuoteSearchProgress searches;
    TextLine first;
    if (lineCount == 1 && MapTextLines(text).Next(first)) {
        const std::string_view line = first.Text;
        std::size_t lead = 0;
        while (lead < line.size() && static_cast<unsigned char>(line[lead]) <= 32) {
            ++lead;
        }
        std::size_t end = line.size();
        while (end > lead && static_cast<unsigned char>(line[end - 1]) <= 32) {
            --end;
        }
        const std::size_t length = end - lead;
        searches = [&progress, lead, length](std::size_t, std::size_t offset) {
            const std::size_t pos = offset > lead ? offset - lead : 0;
            if (pos < length) {
                progress(static_cast<std::int64_t>(pos), static_cast<std::int64_t>(length));
            }
        };
    }

    ReadJassLiterals(text, static_cast<std::int64_t>(lineCount), progress, searches,
                     [&sink](JassLiteral& literal) { sink(literal.Line, literal.Index, literal.Text); });
}

void ExtractJassLiterals(std::string_view fileBytes, TKtrProject& project, const TProgressProc& progress)
{
    ReadJassLiteralTexts(fileBytes, project.NewEntries(EntryList::ScriptLiterals), progress);
}

} // namespace verdanis
