/*
 * Checks one added language's translated trigger strings before a multi-language build. It first
 * requires that the added project comes from the same map as the main project: the same count,
 * numbers and sources, in order. Each translated entry is then checked against its source, keeping
 * only errors; such an entry is counted as left out. An entry that is not left out is checked
 * against the main text, keeping only markup differences as warnings.
 */
#include "project/checks/LanguageChecks.h"

#include "archive/MpqLocale.h"

#include <algorithm>

namespace verdanis {
namespace {

// The markup a player sees in every language alike; the rest of the main text's warnings are the
// main project's own check's to give.
bool MarkupDiffers(FindingKind kind)
{
    // Only these four markup kinds are reported here; other differences from the main text are
    // left to the main project's own check.
    return kind == FindingKind::ColourCodes || kind == FindingKind::MalformedColourCode ||
           kind == FindingKind::ColourEnds || kind == FindingKind::LineCodes;
}

} // namespace

std::expected<LanguageFindings, LanguageError> CheckLanguage(const TKtrProject& main,
                                                             const AddedLanguage& added)
{
    const auto locale = FindGameLocale(added.Locale);
    // A missing project is reported as an unknown locale too, carrying the added locale text.
    if (!locale || added.Project == nullptr) {
        return std::unexpected(LanguageError{LanguageErrorCode::UnknownLocale, added.Locale, {}});
    }
    const std::string code(locale->Code);
    const auto& ours = main.TriggerStrings();
    const auto& theirs = added.Project->TriggerStrings();
    // Builds the OtherMap error, naming the added project's file and the first difference found.
    const auto other = [&](std::string detail) {
        return std::unexpected(LanguageError{
            LanguageErrorCode::OtherMap, code,
            ProjectError{
                ProjectErrorCode::MapTextsChanged, added.Project->ProjectFile, {}, std::move(detail)}});
    };
    if (ours.size() != theirs.size()) {
        return other("the project has " + std::to_string(theirs.size()) +
                     " trigger strings, the main project " + std::to_string(ours.size()));
    }
    for (std::size_t i = 0; i < ours.size(); ++i) {
        // The detail numbers entries from 1: a mismatch at index 0 with STRING 5 reads "trigger
        // string 1 (STRING 5) differs".
        if (ours[i].Index != theirs[i].Index || ours[i].SourceText != theirs[i].SourceText) {
            return other("trigger string " + std::to_string(i + 1) + " (STRING " +
                         std::to_string(ours[i].Index) + ") differs");
        }
    }

    LanguageFindings found;
    found.Locale = code;
    for (std::size_t i = 0; i < theirs.size(); ++i) {
        const TStrPair& entry = theirs[i];
        // Untranslated entries, and translations equal to their source, are skipped because they
        // add nothing to the language's file.
        if (!entry.Translated() || entry.Translation == entry.SourceText) {
            continue;
        }
        EntryFindings findings{EntryList::TriggerStrings, static_cast<std::int32_t>(i), {}};
        for (Finding& finding :
             CheckEntry(EntryList::TriggerStrings, entry.SourceText, entry.Translation, true)) {
            // Only errors matter against the source, because these are what make the builder leave
            // the entry out.
            if (finding.Level == Severity::Error) {
                findings.Findings.push_back(std::move(finding));
            }
        }
        const bool leftOut = !findings.Findings.empty();
        const TStrPair& mainEntry = ours[i];
        // This is the text the map's own war3map.wts gets: the main project's marked translation,
        // or else its source.
        const std::string& mainText = mainEntry.Translated() ? mainEntry.Translation : mainEntry.SourceText;
        // A left-out entry never reaches the language's file, so its markup is not compared with
        // the main text.
        if (!leftOut) {
            for (Finding& finding :
                 CheckEntry(EntryList::TriggerStrings, mainText, entry.Translation, true)) {
                if (MarkupDiffers(finding.Kind)) {
                    findings.Findings.push_back(std::move(finding));
                    ++found.Warnings;
                }
            }
        }
        // Entries without findings are not listed; LeftOut counts listed entries that carry
        // errors.
        if (!findings.Findings.empty()) {
            found.LeftOut += leftOut ? 1 : 0;
            found.Entries.push_back(std::move(findings));
        }
    }
    return found;
}

} // namespace verdanis
