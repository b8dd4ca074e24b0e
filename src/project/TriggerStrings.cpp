/*
 * Reads a trigger-strings file into the project. A "STRING " line sets the current number. The
 * lines between the next "{" and "}" are joined with CRLF, converted from UTF-8 to the ANSI code
 * page and added to the project under that number. TriggerStringNumber turns a header's tail into
 * the number, and ExtractTriggerStrings walks the lines once, carrying the block state, the number
 * and the gathered text from line to line.
 */
#include "project/TriggerStrings.h"

#include "project/MapText.h"
#include "project/Utf8.h"

namespace verdanis {

// Reads an optional sign, then digits up to the first other byte, so "12 // x" gives 12 and an
// empty tail gives 0. The sign is applied with wrapping: "-5" builds 5, and 0u - 5 is 4294967291,
// which casts back to -5.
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
    constexpr std::string_view kHeader = "STRING ";

    const std::vector<TextLine> lines = SplitMapText(DropLeadingHighBytes(fileBytes));
    const auto lineCount = static_cast<std::int64_t>(lines.size());

    bool inBlock = false;
    std::int32_t id = -1; // stays in force until the next header: two blocks after one header share it
    std::string text;

    for (std::size_t n = 0; n < lines.size(); ++n) {
        const std::string_view line = lines[n].Text;
        if (line.empty()) {
            continue;
        }
        if (inBlock) {
            if (line.front() == '}') {
                inBlock = false;
                // A block with no header before it, or under a negative number, is dropped.
                if (id >= 0) {
                    std::string converted = Utf8ToAnsi(text);
                    project.AddPair(1, id, converted, converted, false, true);
                }
            } else {
                if (!text.empty()) {
                    text += "\r\n";
                }
                text += line;
            }
        } else {
            // Comment lines are skipped only outside a block; inside one they are kept as text.
            if (line.starts_with("//")) {
                continue;
            }
            if (line.front() == '{') {
                text.clear();
                inBlock = true;
            } else if (line.starts_with(kHeader)) {
                id = TriggerStringNumber(line.substr(kHeader.size()));
            }
        }
        if (progress) {
            progress(static_cast<std::int64_t>(n) + 1, lineCount);
        }
    }
}

} // namespace verdanis
