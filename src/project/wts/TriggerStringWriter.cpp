/*
 * Builds a whole trigger-string file from the project's list alone, one STRING block per entry in
 * list order, reporting progress after each. Nothing of the map's own file is kept.
 */
#include "project/wts/TriggerStringWriter.h"

#include "project/checks/TextRules.h"
#include "project/text/Utf8.h"

#include <charconv>

namespace verdanis {

std::string WriteTriggerStrings(const std::deque<TStrPair>& entries, std::vector<SkippedEntry>& skipped,
                                const TProgressProc& progress)
{
    std::string out;
    const auto total = static_cast<std::int64_t>(entries.size());
    std::int64_t position = 0;
    for (const TStrPair& entry : entries) {
        std::string text = AnsiToUtf8(entry.Line > 0 ? entry.Translation : entry.SourceText);
        // Only translations are checked. A refusal is recorded with the list position and its
        // reason, and the source text is written instead, so the entry still appears under its
        // number.
        if (auto refusal = entry.Line > 0 ? TriggerEntryRefusal(text) : std::nullopt) {
            skipped.push_back({EntryList::TriggerStrings, static_cast<std::int32_t>(position), *refusal});
            text = AnsiToUtf8(entry.SourceText);
        }
        char number[16];
        // to_chars writes no terminator; converted.ptr marks the end of the digits appended below.
        auto converted = std::to_chars(number, number + sizeof number, entry.Index);
        out += "STRING ";
        out.append(number, converted.ptr);
        out += "\r\n{\r\n";
        out += text;
        out += "\r\n}\r\n";
        ++position;
        if (progress) {
            progress(position, total);
        }
    }
    return out;
}

} // namespace verdanis
