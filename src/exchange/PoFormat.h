#pragma once

#include "exchange/TextExchange.h"

#include <expected>
#include <filesystem>
#include <string>
#include <vector>

namespace verdanis {

// How the four states of an entry travel through PO, whose msgstr alone cannot tell "not translated"
// from "translated as the source" or "translated as nothing":
//   marked,   any translation       -> msgstr = translation
//   unmarked, translation != source -> msgstr = translation, flagged fuzzy
//   unmarked, translation == source -> msgstr empty (the usual "not yet translated")
//   empty translation (else)        -> msgstr empty with the comment kEmptyTranslationNote,
//                                      fuzzy when unmarked
// msgctxt carries the entry's id; msgid its source text.
inline constexpr const char* kEmptyTranslationNote = "verdanis: empty translation";

std::string WritePo(const std::vector<ExchangeEntry>& entries, const std::string& mapName);

// Reads with GNU gettext's PO parser. Refuses a file the parser reports errors in, a charset other
// than UTF-8, and plural entries; obsolete entries are left out. The error is one line for the user.
std::expected<std::vector<ExchangeEntry>, std::string> ReadPo(const std::filesystem::path& file);

} // namespace verdanis
