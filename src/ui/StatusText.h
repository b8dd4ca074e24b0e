#pragma once

#include <QString>

#include <cstdint>
#include <string>

namespace verdanis {

class TKtrProject;

// The value beside "Total Strings:": untranslated/total of each list, e.g. "N: 3/120  J: 0/35".
QString CountsText(const TKtrProject& project);

// A byte count with "," between groups of three digits, whatever the locale: 1234567 -> "1,234,567".
QString GroupedDecimal(std::int64_t value);

// The value beside "Map File Size:" for the file at a path: "1,234 Bytes", or "0 Bytes" when there
// is no such file.
QString MapSizeText(const std::string& mapFile);

} // namespace verdanis
