#include "project/wts/TriggerStrings.h"

#include "project/text/Utf8.h"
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
    for (; i < afterHeader.size() && afterHeader[i] >= '0' && afterHeader[i] <= '9'; ++i) {
        value = value * 10u + static_cast<std::uint32_t>(afterHeader[i] - '0');
    }
    if (negative) {
        value = 0u - value;
    }
    return static_cast<std::int32_t>(value);
}

void ExtractTriggerStrings(std::string_view fileBytes, TKtrProject& project, const TProgressProc& progress)
{
    ReadTriggerStringEntries(fileBytes, progress, [&project](TriggerStringEntry& entry) {
        std::string source = Utf8ToAnsi(entry.Text);
        std::string translation = source; // a fresh entry's translation is its source
        project.AddPair(EntryList::TriggerStrings, 1, entry.Number, std::move(source), std::move(translation),
                        PairMark::Untranslated);
    });
}

} // namespace verdanis
