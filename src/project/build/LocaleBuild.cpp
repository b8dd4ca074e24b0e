/*
 * Builds one output map that carries several languages' trigger strings. Each added project's
 * translations are spliced into the map's war3map.wts, and the results are handed to
 * BuildLocalizedMap as extra files. Every refusal is decided before the build: locales are
 * resolved and checked for repeats, the map's trigger strings are read once, and the main project
 * and each added project are checked against them. Refusals before the build raise BuildCount
 * through one lambda, while a failing build is passed on as it is.
 */
#include "project/build/LocaleBuild.h"

#include "archive/MpqClass.h"
#include "archive/MpqLocale.h"
#include "project/build/ArchiveFailures.h"
#include "project/build/MapTextFiles.h"
#include "project/checks/MapTextsCheck.h"
#include "project/wts/TriggerStringFile.h"
#include "project/wts/TriggerStringWriter.h"

#include <algorithm>
#include <limits>

namespace verdanis {
namespace {

constexpr std::string_view kTriggerStringsName = "war3map.wts";

LanguageError Refusal(LanguageErrorCode code, std::string locale, ProjectError project = {})
{
    return LanguageError{code, std::move(locale), std::move(project)};
}

} // namespace

std::string LocaleTriggerStringsName(std::string_view code)
{
    return "_Locales\\" + std::string(code) + ".w3mod\\war3map.wts";
}

std::optional<std::pair<std::string, std::string>> ParseLanguageChoice(std::string_view text)
{
    // Splits at the first "=", so "deDE=a=b.ktr" gives ("deDE", "a=b.ktr"), while "=de.ktr" and
    // "deDE=" give nothing.
    const auto equals = text.find('=');
    if (equals == std::string_view::npos || equals == 0 || equals + 1 == text.size()) {
        return std::nullopt;
    }
    return std::pair(std::string(text.substr(0, equals)), std::string(text.substr(equals + 1)));
}

std::expected<LanguageBuildReport, LanguageError> BuildWithLanguages(TKtrProject& project,
                                                                     std::span<const AddedLanguage> languages,
                                                                     const LanguageBuildOptions& options,
                                                                     const TProgressProc& progress)
{
    // A refused run counts as a build, as BuildLocalizedMap counts its own refusals.
    auto refuse = [&](LanguageError error) -> std::expected<LanguageBuildReport, LanguageError> {
        // Capped so the count never overflows an int32.
        if (project.BuildCount < std::numeric_limits<std::int32_t>::max()) {
            ++project.BuildCount;
        }
        return std::unexpected(std::move(error));
    };

    std::vector<GameLocale> locales;
    for (const AddedLanguage& language : languages) {
        const auto locale = FindGameLocale(language.Locale);
        // A missing project is refused the same way as an unknown locale.
        if (!locale || language.Project == nullptr) {
            return refuse(Refusal(LanguageErrorCode::UnknownLocale, language.Locale));
        }
        // Repeats are found by locale id, and the error names the game's code for the locale
        // rather than the spelling given.
        if (std::ranges::any_of(locales, [&](const GameLocale& seen) { return seen.Id == locale->Id; })) {
            return refuse(Refusal(LanguageErrorCode::RepeatedLocale, std::string(locale->Code)));
        }
        locales.push_back(*locale);
    }

    TMpqArchive map;
    map.SetFolder("");
    if (!map.OpenArchive(project.MapFile, true)) {
        return refuse(Refusal(LanguageErrorCode::None, {}, MapOpenFailure(map, project.MapFile)));
    }
    auto triggerStrings = ReadFirstMapFile(map, project.MapFile, {kTriggerStringsName});
    // The map is closed as soon as its trigger strings are read; a map without them gives an empty
    // optional, not an error.
    map.CloseArchive();
    if (!triggerStrings) {
        return refuse(Refusal(LanguageErrorCode::None, {}, triggerStrings.error()));
    }

    // The main project first: a main project of another map is its own fault, not a language's.
    if (auto same = CheckMapTexts(project.MapFile, *triggerStrings, project.TriggerStrings()); !same) {
        return refuse(Refusal(LanguageErrorCode::None, {}, same.error()));
    }
    // Every added language is checked before any is spliced: nothing is written for a refused one.
    for (std::size_t i = 0; i < languages.size(); ++i) {
        const TKtrProject& added = *languages[i].Project;
        if (auto same = CheckMapTexts(project.MapFile, *triggerStrings, added.TriggerStrings()); !same) {
            ProjectError error = same.error();
            // The check's error names the map, so it is changed to name the language's project
            // instead.
            error.Path = added.ProjectFile;
            return refuse(
                Refusal(LanguageErrorCode::OtherMap, std::string(locales[i].Code), std::move(error)));
        }
    }

    LanguageBuildReport report;
    std::vector<AddedMapFile> files;
    for (std::size_t i = 0; i < languages.size(); ++i) {
        const TKtrProject& added = *languages[i].Project;
        LanguageSkips skips{std::string(locales[i].Code), {}};
        // The same splice as the main file's: untranslated entries keep the map's bytes.
        std::optional<std::string> contents;
        // When the map has no war3map.wts, the file is written from the project's entries alone.
        if (*triggerStrings) {
            contents = SpliceTriggerStrings(**triggerStrings, added.TriggerStrings(), skips.Skipped, {});
        } else {
            contents = WriteTriggerStrings(added.TriggerStrings(), skips.Skipped, {});
        }
        if (!contents) {
            // The check above compared the same entries; a splice refusing them is a project of
            // another map all the same.
            return refuse(Refusal(LanguageErrorCode::OtherMap, skips.Locale,
                                  {ProjectErrorCode::MapTextsChanged, added.ProjectFile, {}, {}}));
        }
        if (options.ClassicLocales) {
            // Pushed before the move below, which empties contents.
            files.push_back({std::string(kTriggerStringsName), locales[i].Id, *contents});
        }
        // This copy is stored under locale id 0.
        files.push_back({LocaleTriggerStringsName(locales[i].Code), 0, std::move(*contents)});
        report.Languages.push_back(std::move(skips));
    }
    // The map's text is released before the build, so it is not held while the output is written.
    triggerStrings->reset();

    auto built = project.BuildLocalizedMap(progress, options.Protect, std::move(files));
    // Not passed through refuse, because BuildLocalizedMap counts its own runs.
    if (!built) {
        return std::unexpected(Refusal(LanguageErrorCode::None, {}, built.error()));
    }
    report.Main = std::move(*built);
    return report;
}

} // namespace verdanis
