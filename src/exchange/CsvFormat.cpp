/*
 * Writes and reads the CSV exchange format. On writing, a field is quoted only when it must be,
 * and text cells that could start a formula get a leading apostrophe. Reading drops a byte-order
 * mark, refuses invalid UTF-8 and splits the text into records that know their starting line. It
 * then finds the four named columns in the header in any order and turns each later row into an
 * entry. CellText takes back the apostrophe AppendCsvText added, so texts written and read back
 * match.
 */
#include "exchange/CsvFormat.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>

#include "project/text/Utf8.h"

namespace verdanis {

namespace {

constexpr std::array<std::string_view, 4> kColumns{"id", "source", "translation", "translated"};

} // namespace

void AppendCsvField(std::string& out, std::string_view field)
{
    // For example, say "hi" is written as "say ""hi""", and " x" is quoted only for its leading
    // space. An empty field is written as nothing.
    const bool quote = field.find_first_of(",\"\r\n") != std::string_view::npos ||
                       (!field.empty() && (field.front() == ' ' || field.back() == ' '));
    if (!quote) {
        out += field;
        return;
    }
    out += '"';
    for (char c : field) {
        if (c == '"') {
            out += '"';
        }
        out += c;
    }
    out += '"';
}

void AppendCsvText(std::string& out, std::string_view text)
{
    // A spreadsheet reads a cell that starts like a formula as one and runs it. The apostrophe makes
    // it text there; a text that starts with an apostrophe gets one more, so that taking one away on
    // import always gives back the text exactly.
    if (!text.empty() && std::string_view("=+-@\t\r'").find(text.front()) != std::string_view::npos) {
        std::string defused = "'";
        defused += text;
        AppendCsvField(out, defused);
        return;
    }
    AppendCsvField(out, text);
}

namespace {

// The text of a cell that AppendCsvText wrote: one leading apostrophe is its, not the text's.
std::string CellText(std::string_view cell)
{
    // Only one apostrophe goes: the cell ''x gives 'x, which is what AppendCsvText made of 'x.
    if (cell.starts_with('\'')) {
        cell.remove_prefix(1);
    }
    return std::string(cell);
}

std::string Lower(std::string_view text)
{
    std::string lower(text);
    std::ranges::transform(lower, lower.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

std::optional<bool> ParseMark(std::string_view value)
{
    const std::string lower = Lower(value);
    // The comparison is case-insensitive through Lower, so "YES" and "X" count as true. Any text
    // outside both lists gives no value.
    if (lower == "yes" || lower == "1" || lower == "true" || lower == "x") {
        return true;
    }
    // An empty cell counts as not translated.
    if (lower == "no" || lower == "0" || lower == "false" || lower.empty()) {
        return false;
    }
    return std::nullopt;
}

struct Record
{
    std::vector<std::string> Fields;
    std::size_t Line = 0; // where the record starts, from 1
};

// Splits the text at commas and at CR, LF or CR LF record ends. Line breaks inside quoted fields
// are kept and counted, so later records report the line they really start on. The first malformed
// field fails the whole split with a message.
std::expected<std::vector<Record>, std::string> SplitRecords(std::string_view text)
{
    std::vector<Record> records;
    std::size_t line = 1;
    std::size_t i = 0;
    // Each pass reads one record. Text that ends in a line break yields no empty record after it,
    // because the loop stops at the end of the text.
    while (i < text.size()) {
        Record record;
        record.Line = line;
        std::string field;
        bool endOfRecord = false;
        while (!endOfRecord) {
            field.clear();
            if (i < text.size() && text[i] == '"') {
                ++i;
                for (;;) {
                    if (i >= text.size()) {
                        return std::unexpected("line " + std::to_string(record.Line) +
                                               ": a quoted field is not closed");
                    }
                    const char c = text[i++];
                    if (c == '"') {
                        // A doubled quote inside quotes is one literal quote, and a single quote
                        // closes the field.
                        if (i < text.size() && text[i] == '"') {
                            field += '"';
                            ++i;
                            continue;
                        }
                        break;
                    }
                    // A line break inside quotes stays in the field but still moves the line count
                    // on.
                    if (c == '\n') {
                        ++line;
                    }
                    field += c;
                }
                // After the closing quote only a comma, a record end or the end of the text may
                // follow, so "a"b is refused.
                if (i < text.size() && text[i] != ',' && text[i] != '\r' && text[i] != '\n') {
                    return std::unexpected("line " + std::to_string(line) + ": text after a closing quote");
                }
            } else {
                while (i < text.size() && text[i] != ',' && text[i] != '\r' && text[i] != '\n') {
                    if (text[i] == '"') {
                        return std::unexpected("line " + std::to_string(line) +
                                               ": a quote inside an unquoted field");
                    }
                    field += text[i++];
                }
            }
            record.Fields.push_back(field);
            // A comma means another field follows in this record: "a," gives two fields, the
            // second empty.
            if (i < text.size() && text[i] == ',') {
                ++i;
                continue;
            }
            // A lone CR, a lone LF and CR LF each end the record once, and the line count rises by
            // one for any of them.
            if (i < text.size() && text[i] == '\r') {
                ++i;
            }
            if (i < text.size() && text[i] == '\n') {
                ++i;
            }
            ++line;
            endOfRecord = true;
        }
        records.push_back(std::move(record));
    }
    return records;
}

} // namespace

std::string WriteCsv(const std::vector<ExchangeEntry>& entries)
{
    // The header names match kColumns, so ReadCsv finds them again.
    std::string out = "id,source,translation,translated\r\n";
    for (const ExchangeEntry& entry : entries) {
        AppendCsvField(out, entry.Key);
        out += ',';
        AppendCsvText(out, entry.Source);
        out += ',';
        AppendCsvText(out, entry.Translation);
        out += ',';
        // Written as yes or no, which ParseMark reads back.
        out += entry.Translated ? "yes" : "no";
        out += "\r\n";
    }
    return out;
}

std::expected<std::vector<ExchangeEntry>, std::string> ReadCsv(std::string_view text)
{
    // The byte-order mark is dropped before the UTF-8 check and the split, so the first header
    // name is matched without it.
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    if (const auto bad = FindInvalidUtf8(text); bad != std::string_view::npos) {
        // The line of the first bad byte is one more than the number of line breaks before it.
        const auto line = 1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(bad), '\n');
        return std::unexpected("line " + std::to_string(line) + ": the file is not UTF-8; save it as UTF-8");
    }
    auto records = SplitRecords(text);
    if (!records) {
        return std::unexpected(records.error());
    }
    if (records->empty()) {
        return std::unexpected("the file is empty; it needs the header row id,source,translation,translated");
    }
    // column[c] holds the header position of kColumns[c]. With duplicate names, the first match
    // wins.
    std::array<std::size_t, kColumns.size()> column{};
    const auto& header = records->front().Fields;
    for (std::size_t c = 0; c < kColumns.size(); ++c) {
        auto found =
            std::ranges::find_if(header, [&](const std::string& name) { return Lower(name) == kColumns[c]; });
        if (found == header.end()) {
            return std::unexpected("the header row has no column \"" + std::string(kColumns[c]) + "\"");
        }
        column[c] = static_cast<std::size_t>(found - header.begin());
    }

    std::vector<ExchangeEntry> entries;
    for (std::size_t r = 1; r < records->size(); ++r) {
        const Record& record = (*records)[r];
        // A spreadsheet often leaves blank rows at the end; they carry nothing to import.
        if (std::ranges::all_of(record.Fields, [](const std::string& f) { return f.empty(); })) {
            continue;
        }
        // A short row would read as empty translations and wipe the project's; refuse it instead.
        if (record.Fields.size() < header.size()) {
            return std::unexpected("line " + std::to_string(record.Line) + ": " +
                                   std::to_string(record.Fields.size()) + " fields where the header has " +
                                   std::to_string(header.size()));
        }
        // A row may carry more fields than the header, and the extra ones are ignored. The size
        // check above keeps every column index in range.
        auto field = [&](std::size_t c) -> const std::string& { return record.Fields[column[c]]; };
        auto mark = ParseMark(field(3));
        if (!mark) {
            return std::unexpected("line " + std::to_string(record.Line) + ": \"" + field(3) +
                                   "\" in column translated is neither yes nor no");
        }
        // The id is taken as it stands. Only the source and the translation lose the apostrophe
        // AppendCsvText may have added, and the last two members are left value-initialised.
        entries.push_back({field(0), CellText(field(1)), CellText(field(2)), *mark, {}, {}});
    }
    return entries;
}

} // namespace verdanis
