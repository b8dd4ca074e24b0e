#pragma once

#include "project/build/LocaleBuild.h"
#include "project/model/KtrProject.h"
#include "project/model/ProjectError.h"

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>
#include <vector>

namespace verdanis {

// A language whose trigger strings a map already holds beside its own war3map.wts.
struct MapLanguage
{
    std::string Locale;           // the game's code, or the locale id in hex ("0x0405") for one it lacks
    bool InLocalesFolder = false; // "_Locales\<code>.w3mod\war3map.wts" (Reforged)
    bool LocaleTagged = false;    // war3map.wts under the language's locale id (classic clients)
};

// The languages of the map, sorted by code. A map with none gives an empty list.
std::expected<std::vector<MapLanguage>, ProjectError> ReadMapLanguages(const std::string& mapFile);

// Takes up a translation the map already holds: project (extracted from the map's own war3map.wts)
// gets as its translation, marked, the language's text of every trigger string whose text there
// differs from its source, matched by number. The language's file is the "_Locales" one, else the
// locale-tagged copy. Returns how many entries were taken up; LocaleMissing when the map holds
// neither file, UnknownLocale for a code the game does not know.
std::expected<std::int64_t, LanguageError> TakeUpLanguage(TKtrProject& project, std::string_view locale);

} // namespace verdanis
