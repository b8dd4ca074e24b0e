/*
 * Reads the number of a "STRING " header and passes the entries found by ReadTriggerStringEntries
 * to a text sink: either one given by the caller or the project's new TriggerStrings list.
 */
#include "project/wts/TriggerStrings.h"

#include "project/wts/TriggerStringFile.h"

namespace verdanis {

std::int32_t TriggerStringNumber(std::string_view afterHeader)
{
    std::size_t i = 0;
    bool negative = false;
    if (i < afterHeader.size() && (afterHeader[i] == '+' || afterHeader[i] == '-')) {
        negative = afterHeader[i] == '-';
        ++i;
    }
    // Unsigned arithmetic wraps without undefined behaviour; stored projects hold numbers made so.
    std::uint32_t value = 0;
    // Stops at the first byte that is not a digit: "12 x" gives 12, and "4294967297" wraps to 1.
    for (; i < afterHeader.size() && afterHeader[i] >= '0' && afterHeader[i] <= '9'; ++i) {
        value = value * 10u + static_cast<std::uint32_t>(afterHeader[i] - '0');
    }
    if (negative) {
        // Negated in unsigned arithmetic, then cast: "-5" gives 4294967291, which becomes -5.
        value = 0u - value;
    }
    return static_cast<std::int32_t>(value);
}

void ReadTriggerStringTexts(std::string_view fileBytes, const FoundTextSink& sink,
                            const TProgressProc& progress)
{
    ReadTriggerStringEntries(fileBytes, progress,
                             [&sink](TriggerStringEntry& entry) { sink(1, entry.Number, entry.Text); });
}

void ExtractTriggerStrings(std::string_view fileBytes, TKtrProject& project, const TProgressProc& progress)
{
    ReadTriggerStringTexts(fileBytes, project.NewEntries(EntryList::TriggerStrings), progress);
}

} // namespace verdanis
