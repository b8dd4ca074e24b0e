#pragma once

#include "project/build/LocaleBuild.h"
#include "project/checks/TextChecks.h"
#include "project/model/KtrProject.h"

#include <cstdint>
#include <expected>
#include <string>
#include <vector>

namespace verdanis {

// What a multi-language build will do wrong with one added language.
struct LanguageFindings
{
    std::string Locale;
    // Trigger strings only, in list order. Errors: the entry is left out of the language's file, as
    // the builder leaves it out. Warnings: the colour codes, "|r" or "|n" breaks differ from the
    // main text, the one the map's own war3map.wts gets (the main project's marked translation, else
    // the source).
    std::vector<EntryFindings> Entries;
    std::int64_t LeftOut = 0;
    std::int64_t Warnings = 0;
};

// Checks the marked trigger strings of an added language against the main project. The added
// project must be of the same map: the same trigger-string numbers and sources in order, else
// OtherMap (Project.Path: the added project).
std::expected<LanguageFindings, LanguageError> CheckLanguage(const TKtrProject& main,
                                                             const AddedLanguage& added);

} // namespace verdanis
