#pragma once

#include "cli/CommandContext.h"
#include "cli/CommandLine.h"
#include "project/build/LocaleBuild.h"

#include <expected>
#include <memory>
#include <string>
#include <vector>

namespace verdanis {

// The projects named by "--add-language LOCALE=OTHER.ktr", opened, and the languages pointing at them.
struct OpenedLanguages
{
    std::vector<std::unique_ptr<TKtrProject>> Projects;
    std::vector<AddedLanguage> Languages;
};

// Reads every "--add-language" of the call. An added project's own map need not be at hand (only its
// trigger strings are used, and they are compared with the main map's); a wrong value, an unknown or
// repeated language and a project that cannot be opened are refused and printed, the exit code
// being the error.
std::expected<OpenedLanguages, int> OpenAddedLanguages(CommandContext& context, const Invocation& call,
                                                       const std::string& command);

// Prints a refusal of another language and returns its exit code.
int FailLanguage(CommandContext& context, const LanguageError& error);

} // namespace verdanis
