#pragma once

#include "project/model/KtrProject.h"
#include "project/model/ProjectError.h"

#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace verdanis {

// One more language in a build: a project of the same map whose trigger strings are that language's.
// Only trigger strings differ per language; the map has one script, the main project's.
struct AddedLanguage
{
    std::string Locale;                   // the game's code ("deDE"), letters in any case
    const TKtrProject* Project = nullptr; // not owned
};

struct LanguageBuildOptions
{
    bool Protect = false;
    // Each added language also as a copy of war3map.wts under its locale id, which clients before
    // Reforged read; Reforged reads "_Locales\<code>.w3mod\war3map.wts" either way.
    bool ClassicLocales = false;
};

// Why a build or a take-up of another language was refused, beyond what the project layer's own
// errors say.
enum class LanguageErrorCode
{
    None,           // no language's fault: Project says what failed
    UnknownLocale,  // Locale is no language of the game
    RepeatedLocale, // two projects given for one language
    OtherMap,       // the language's project was not made from this map (Project.Path: that project,
                    // Project.Detail: the first difference)
    LocaleMissing   // the map holds no trigger strings of the language Locale
};

struct LanguageError
{
    LanguageErrorCode Code = LanguageErrorCode::None;
    std::string Locale;
    ProjectError Project{};
};

struct LanguageSkips
{
    std::string Locale; // the game's code
    std::vector<SkippedEntry> Skipped;
};

struct LanguageBuildReport
{
    BuildReport Main;
    std::vector<LanguageSkips> Languages; // in the order given
};

// "_Locales\deDE.w3mod\war3map.wts": where Reforged looks for a language's trigger strings.
std::string LocaleTriggerStringsName(std::string_view code);

// "deDE=de.ktr" as the command line and the window's settings write one language: the code and the
// project file, or nothing when there is no "=" or either side is empty.
std::optional<std::pair<std::string, std::string>> ParseLanguageChoice(std::string_view text);

// BuildLocalizedMap with more languages in the same output map. Each added project must hold the
// map's trigger strings as the main one must (same count, numbers and texts in order); its
// translations are spliced into the map's war3map.wts the way the main one's are, and what breaks
// the game's rules is left out and reported per language. A refusal (an unknown or repeated
// language, a project of another map) comes before anything is written. Raises BuildCount once, as
// a build does, refused or not.
std::expected<LanguageBuildReport, LanguageError> BuildWithLanguages(TKtrProject& project,
                                                                     std::span<const AddedLanguage> languages,
                                                                     const LanguageBuildOptions& options,
                                                                     const TProgressProc& progress);

} // namespace verdanis
