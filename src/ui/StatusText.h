#pragma once

#include "project/model/KtrProject.h"
#include "project/script/ScriptSyntax.h"

#include <QString>

#include <cstdint>
#include <string>

namespace verdanis {

// An entry as the map names it: "STRING 12" for a trigger string, "line 34, literal 2" for a script
// literal (its place among the literals of that line, from 1).
QString EntryIdentity(const TStrPair& pair, EntryList list);

// The value beside "Translated:": how many entries of each list are marked, of how many the list
// shows: "10 of 5,875 strings, 3 of 40 JASS" ("Lua" for a Lua map).
QString TranslatedCountsText(const TKtrProject& project, ScriptLanguage language);
// Its tooltip: each list in words, with the entries to review (unmarked, with a translation of their
// own) and the untouched ones, so that the filter's counts add up.
QString TranslatedCountsTip(const TKtrProject& project, ScriptLanguage language);

// A byte count with "," between groups of three digits, whatever the locale: 1234567 -> "1,234,567".
QString GroupedDecimal(std::int64_t value);

// The value beside "Map File Size:" for the file at a path: "1,234 Bytes", or "0 Bytes" when there
// is no such file.
QString MapSizeText(const std::string& mapFile);

// The value beside "Map Languages:": the languages whose trigger strings the map holds beside its own,
// as the game's codes ("deDE, ruRU"); empty for a map with none, or one that cannot be read.
QString MapLanguagesText(const std::string& mapFile);

} // namespace verdanis
