#pragma once

#include "project/KtrProject.h"

#include <QString>

#include <cstdint>
#include <string>

namespace verdanis {

// Whether the string list shows an entry: a trigger string with an empty source has no row.
bool Listed(const TStrPair& pair, EntryList list);

// The value beside "Total Strings:": untranslated/total of each list, e.g. "N: 3/120  J: 0/35",
// counting the entries the list shows.
QString CountsText(const TKtrProject& project);

// An entry as the map names it: "STRING 12" for a trigger string, "line 34, literal 2" for a script
// literal (its place among the literals of that line, from 1).
QString EntryIdentity(const TStrPair& pair, EntryList list);

// A byte count with "," between groups of three digits, whatever the locale: 1234567 -> "1,234,567".
QString GroupedDecimal(std::int64_t value);

// The value beside "Map File Size:" for the file at a path: "1,234 Bytes", or "0 Bytes" when there
// is no such file.
QString MapSizeText(const std::string& mapFile);

} // namespace verdanis
