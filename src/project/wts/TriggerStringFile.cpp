/*
 * Reads a trigger-string file line by line as a small state machine. Outside a block it skips
 * comments and takes the number from "STRING " headers; a "{" line opens a block, whose lines are
 * gathered until a "}" line closes it. ReadTriggerStringEntries hands each closed entry to a
 * callback, and ParseTriggerStringFile collects them. SpliceTriggerStrings parses once and checks
 * that the project's list matches the file entry for entry. It then copies the file's bytes,
 * putting each accepted translation between the BodyBegin and BodyEnd offsets recorded for its
 * entry.
 */
#include "project/wts/TriggerStringFile.h"

#include "project/text/MapText.h"
#include "project/text/Utf8.h"
#include "project/wts/TriggerStringWriter.h"
#include "project/wts/TriggerStrings.h"

namespace verdanis {

void ReadTriggerStringEntries(std::string_view fileBytes, const LineProgress& progress,
                              const std::function<void(TriggerStringEntry&)>& found)
{
    constexpr std::string_view kHeader = "STRING ";

    const std::string_view text = DropLeadingHighBytes(fileBytes);
    // Counting the lines first costs a quick pass; a list of them would cost several times the file.
    const auto lineCount = progress ? static_cast<std::int64_t>(CountMapTextLines(text)) : 0;
    // Lines come from text, but offsets are measured from fileBytes so that splice positions index
    // the file exactly as given.
    auto offset = [&](std::string_view view) {
        return static_cast<std::size_t>(view.data() - fileBytes.data());
    };

    // True between a "{" line and its "}" line; it decides whether a line is body text or
    // structure.
    bool inBlock = false;
    std::int32_t id = -1; // stays in force until the next header: two blocks after one header share it
    TriggerStringEntry entry;

    // Empty lines and comments between entries are passed over without a progress report.
    MapTextLines lines(text);
    TextLine current;
    // n counts every line read, including skipped empty ones, so a report after skipped lines
    // jumps ahead by them.
    for (std::int64_t n = 1; lines.Next(current); ++n) {
        const std::string_view line = current.Text;
        if (line.empty()) {
            continue;
        }
        if (inBlock) {
            if (line.front() == '}') {
                inBlock = false;
                // A block before any header (id still -1) or under a negative number such as
                // "STRING -3" is read but never reported.
                if (id >= 0) {
                    entry.Number = id;
                    // The body span thus runs up to the start of the "}" line and includes the
                    // last body line's break.
                    entry.BodyEnd = offset(line);
                    found(entry);
                }
                // Reset even when the entry was dropped, so the next block starts empty.
                entry = {};
            } else {
                // Lines are joined with CR LF whatever breaks the file uses, with no separator
                // before the first: "a" and "b" give "a\r\nb".
                if (!entry.Text.empty()) {
                    entry.Text += "\r\n";
                }
                entry.Text += line;
            }
        } else {
            // Comments are only recognised outside a block; inside one, "//" lines are body text.
            if (line.starts_with("//")) {
                continue;
            }
            if (line.front() == '{') {
                entry = {};
                // The first byte after the "{" line's break; when the file ends on that line
                // without a break, the size is 0 and the body starts at the end.
                entry.BodyBegin = offset(current.Break) + current.Break.size();
                // A view into fileBytes: it stays valid only as long as those bytes do.
                entry.Break = current.Break;
                inBlock = true;
            } else if (line.starts_with(kHeader)) {
                // A header inside a block is body text; outside, each header replaces the number
                // for the blocks that follow.
                id = TriggerStringNumber(line.substr(kHeader.size()));
            }
        }
        if (progress) {
            progress(n, lineCount);
        }
    }
}

std::vector<TriggerStringEntry> ParseTriggerStringFile(std::string_view fileBytes,
                                                       const LineProgress& progress)
{
    std::vector<TriggerStringEntry> entries;
    ReadTriggerStringEntries(fileBytes, progress,
                             [&entries](TriggerStringEntry& entry) { entries.push_back(std::move(entry)); });
    return entries;
}

std::optional<std::string> SpliceTriggerStrings(std::string_view fileBytes,
                                                const std::deque<TStrPair>& entries,
                                                std::vector<SkippedEntry>& skipped,
                                                const TProgressProc& progress)
{
    // Parsed again here so that the offsets belong to exactly these bytes.
    const std::vector<TriggerStringEntry> parsed = ParseTriggerStringFile(fileBytes);
    if (parsed.size() != entries.size()) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < parsed.size(); ++i) {
        if (parsed[i].Number != entries[i].Index) {
            return std::nullopt;
        }
    }

    // Worked out once for the whole file and passed to FitLineBreaks for every inserted body.
    const bool lfOnly = SplitsAtLf(fileBytes);
    std::string out;
    out.reserve(fileBytes.size());
    // Offset up to which fileBytes are already in out; entries come in file order, so it never
    // passes the next BodyBegin.
    std::size_t copied = 0;
    const auto total = static_cast<std::int64_t>(entries.size());
    for (std::size_t i = 0; i < parsed.size(); ++i) {
        const TStrPair& entry = entries[i];
        // Only entries with a positive Line are replaced; the others stay inside the span copied
        // by a later append.
        if (entry.Line > 0) {
            std::string text = AnsiToUtf8(entry.Translation);
            // Since copied is not moved, the map's own body is copied unchanged with the next
            // span.
            if (BreaksTriggerEntry(text)) {
                skipped.push_back({EntryList::TriggerStrings, static_cast<std::int32_t>(i),
                                   SkipReason::BreaksTriggerEntry});
            } else {
                const TriggerStringEntry& place = parsed[i];
                // Copies everything since the last replaced body, up to and including the "{" line
                // and its break.
                out.append(fileBytes.substr(copied, place.BodyBegin - copied));
                out += FitLineBreaks(text, lfOnly);
                // The body must end with a break so that "}" starts its own line: "{\n" gives
                // "\n", a "{" line with no break gives CR LF.
                out += place.Break.empty() ? std::string_view("\r\n") : place.Break;
                // The next copy resumes at the "}" line, dropping the old body.
                copied = place.BodyEnd;
            }
        }
        if (progress) {
            progress(static_cast<std::int64_t>(i) + 1, total);
        }
    }
    // The rest of the file, starting with the last replaced entry's "}" line.
    out.append(fileBytes.substr(copied));
    return out;
}

} // namespace verdanis
