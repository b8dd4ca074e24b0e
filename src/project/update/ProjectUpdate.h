#pragma once

#include "project/model/KtrProject.h"

#include <cstdint>
#include <expected>
#include <memory>
#include <string>
#include <vector>

namespace verdanis {

// How alike an old and a new text must be (TextSimilarity) for the old translation to be offered.
inline constexpr double kSimilarTextThreshold = 0.8;

// What became of the entries of one list.
struct UpdateCounts
{
    std::int32_t Kept = 0;    // new entries whose text the old list held: translation and mark carried
    std::int32_t Moved = 0;   // new entries whose text the other old list held: translation carried, unmarked
    std::int32_t Similar = 0; // new entries given the translation of a similar old text, unmarked
    std::int32_t Adapted =
        0;                // of the similar ones, those whose translation took the new numbers or colour codes
    std::int32_t New = 0; // new entries left as a new project has them
    std::int32_t Gone = 0; // old entries whose text the new map no longer holds anywhere
};

enum class UpdateChange
{
    Moved,
    Similar,
    Gone
};

// One line of the update's report: every moved, similar and gone entry.
struct UpdateRow
{
    UpdateChange Change;
    EntryList List;        // the new entry's list; for a gone entry the old one's
    std::int32_t Position; // its 0-based place in that list (new project; old project for a gone entry)
    std::int32_t Line;     // its line (without the translated mark) and index, as the list keeps them
    std::int32_t Index;
    std::string OldSource;   // the old entry's text
    std::string NewSource;   // the new entry's text; empty for a gone entry
    std::string Translation; // the translation carried (for a gone entry: the one left behind)
    bool Adapted = false; // a similar entry's translation with the new text's numbers or colour codes put in
};

struct UpdateResult
{
    std::unique_ptr<TKtrProject> Project;
    UpdateCounts TriggerStrings;
    UpdateCounts ScriptLiterals;
    std::vector<UpdateRow> Report; // new entries in list order, then the gone ones
};

// A project for newMap made as Create makes it (saved as nothing yet; named projectFile), given the
// translator's work of old entry by entry, by text rather than by number or line, since a new version
// of a map renumbers its trigger strings and moves its script lines:
// - a text the old project's same list holds gets its translation and mark; where that text had
//   several entries, the n-th new one gets the n-th old one's work (the last's beyond);
// - a text only the other list held gets its translation, unmarked;
// - otherwise the most similar translated text of the same list (TextSimilarity at least
//   kSimilarTextThreshold) gives its translation, unmarked, for the translator to review; where the
//   two texts differ only in numbers or colour codes, with the new ones put in (AdaptTranslation).
// The new project keeps old's BuildCount. Fails only when newMap cannot be extracted.
std::expected<UpdateResult, ProjectError> UpdateProject(const TKtrProject& old, const std::string& newMap,
                                                        const std::string& projectFile,
                                                        const TProgressProc& progress);

// The carrying step alone, onto a project already extracted (fresh is changed in place).
void CarryTranslations(const TKtrProject& old, TKtrProject& fresh, UpdateResult& result,
                       const TProgressProc& progress = {});

} // namespace verdanis
