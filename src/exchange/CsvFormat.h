#pragma once

#include "exchange/TextExchange.h"

#include <expected>
#include <string>
#include <string_view>
#include <vector>

namespace verdanis {

// RFC 4180: a header row "id,source,translation,translated", CR LF between records, fields quoted
// when they hold a comma, a quote, a line break or edge spaces. UTF-8 without a byte-order mark.
// Texts are written as AppendCsvText writes them, so no cell is taken for a formula.
std::string WriteCsv(const std::vector<ExchangeEntry>& entries);

// One field as RFC 4180 writes it: quoted (quotes doubled) when it holds a comma, quote or line break,
// or starts or ends with a space.
void AppendCsvField(std::string& out, std::string_view field);

// A text cell that a spreadsheet will not run as a formula: a text that starts with = + - @, a tab,
// a CR or an apostrophe is written after an apostrophe. ReadCsv takes one leading apostrophe off
// every source and translation, so an export read back gives exactly the texts written.
void AppendCsvText(std::string& out, std::string_view text);

// Finds the four columns by their header names in any order and ignores other columns, so a file
// that went through a spreadsheet still reads. Accepts LF line ends and a byte-order mark. The
// error is one line for the user, with the record's line number.
std::expected<std::vector<ExchangeEntry>, std::string> ReadCsv(std::string_view text);

} // namespace verdanis
