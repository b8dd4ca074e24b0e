/*
 * Checks and opens the projects named by "--add-language", and turns a failed build with other
 * languages into a printed message and exit code. OpenAddedLanguages checks every value first (its
 * form, a known locale, no repeat) and only then opens each project with the map check skipped. It
 * fills two lists paired by position: the owning projects and the languages holding pointers to
 * them. FailLanguage maps each LanguageErrorCode to an exit code and text, listing the known codes
 * for an unknown locale in the same way OpenAddedLanguages does.
 */
#include "cli/AddedLanguages.h"

#include "archive/MpqLocale.h"
#include "cli/CliMessages.h"

namespace verdanis {
namespace {

// Joins the codes of GameLocales with single spaces and no leading space, so codes A and B give "A
// B".
std::string KnownCodes()
{
    std::string codes;
    for (const GameLocale& locale : GameLocales()) {
        codes += (codes.empty() ? "" : " ") + std::string(locale.Code);
    }
    return codes;
}

} // namespace

std::expected<OpenedLanguages, int> OpenAddedLanguages(CommandContext& context, const Invocation& call,
                                                       const std::string& command)
{
    // Every value is checked before any project is read: a mistyped argument is told as one.
    std::vector<std::pair<std::string, std::string>> choices;
    for (const std::string& value : call.All("--add-language")) {
        const auto choice = ParseLanguageChoice(value);
        if (!choice) {
            return std::unexpected(
                context.Usage("--add-language takes LOCALE=PROJECT.ktr, not \"" + value + "\"", command));
        }
        // The choice is stored under the table's Code rather than the text as typed, so any two
        // values that FindGameLocale resolves to one locale are caught as a repeat below.
        const auto locale = FindGameLocale(choice->first);
        if (!locale) {
            return std::unexpected(context.Usage(
                "unknown language \"" + choice->first + "\"; the game's are " + KnownCodes(), command));
        }
        // A linear scan of the choices kept so far; the first repeat ends the call as a usage
        // error.
        for (const auto& seen : choices) {
            if (seen.first == locale->Code) {
                return std::unexpected(
                    context.Usage("the language " + std::string(locale->Code) + " is given twice", command));
            }
        }
        choices.emplace_back(std::string(locale->Code), choice->second);
    }
    OpenedLanguages opened;
    // Projects are opened only once every value has passed. The first one that fails to open ends
    // the call, and the projects already opened are released along with opened.
    for (const auto& [code, file] : choices) {
        auto project = TKtrProject::OpenProject(file, MapCheck::Skipped);
        if (!project) {
            return std::unexpected(context.Fail(project.error()));
        }
        // The pointer is taken before the unique_ptr moves into Projects. Moving the owner does
        // not move the project, so the pointer stays valid while opened.Projects holds it.
        opened.Languages.push_back({code, project->get()});
        opened.Projects.push_back(std::move(*project));
    }
    return opened;
}

int FailLanguage(CommandContext& context, const LanguageError& error)
{
    switch (error.Code) {
    case LanguageErrorCode::None:
        // None carries the project's own error, as from a single-language build, so it is printed
        // as that error.
        return context.Fail(error.Project);
    case LanguageErrorCode::UnknownLocale:
        return context.Fail(kExitUsage,
                            "unknown language \"" + error.Locale + "\"; the game's are " + KnownCodes());
    case LanguageErrorCode::RepeatedLocale:
        return context.Fail(kExitUsage, "the language " + error.Locale + " is given twice");
    case LanguageErrorCode::OtherMap:
        return context.Fail(kExitRefused,
                            error.Project.Path + " (" + error.Locale + ") is not a project of this map" +
                                (error.Project.Detail.empty() ? "" : ": " + error.Project.Detail));
    case LanguageErrorCode::LocaleMissing:
        return context.Fail(kExitRefused, "the map holds no trigger strings for " + error.Locale);
    }
    // Reached only for a code value outside the cases above.
    return context.Fail(kExitUnexpected, "unknown failure");
}

} // namespace verdanis
