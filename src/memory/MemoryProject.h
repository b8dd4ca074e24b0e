#pragma once

#include "memory/TranslationMemory.h"
#include "project/model/KtrProject.h"

#include <cstdint>
#include <expected>
#include <string>
#include <vector>

namespace verdanis {

// The units a project gives the memory: its marked entries whose translation differs from the
// source, in UTF-8, with the map's file name and each entry's id as exports write it.
std::vector<MemoryUnit> ProjectUnits(const TKtrProject& project, const LanguagePair& languages);

// What "Fill from Memory" and `pretranslate` do.
struct PretranslateOptions
{
    std::string TargetLanguage;
    int MinScore = kDefaultMinScore; // for similar and adapted matches
    bool MarkExact = false;          // exact matches are marked; every other fill is left for review
};

enum class FillKind
{
    Exact,   // the same source: filled, marked when asked
    Adapted, // a similar source differing only in numbers or colour codes: adapted, unmarked
    Similar  // a similar source: its translation as it is, unmarked
};

// One untranslated entry to fill: where it is and its source in the project's code page.
struct FillEntry
{
    EntryList List;
    std::int32_t Position;
    std::string Source;
};

struct FillChange
{
    EntryList List;
    std::int32_t Position;
    FillKind Kind;
    int Score;
    std::string Source;      // the entry's source when planned (project code page)
    std::string Translation; // project code page
    std::int64_t Unit;       // the memory unit it came from
};

struct PretranslateResult
{
    std::int32_t Exact = 0;
    std::int32_t Adapted = 0;
    std::int32_t Similar = 0;
    std::vector<FillChange> Changes;
};

// The untranslated entries of a project: unmarked, the translation still the source, a source to
// translate (a trigger string with an empty source has no row). Read on the project's own thread.
std::vector<FillEntry> UntranslatedEntries(const TKtrProject& project);

// The fill of entries from memory: the best match of each, when it is exact or reaches MinScore.
// Touches no project, so a window may run it off its own thread on copies of the sources.
std::expected<PretranslateResult, MemoryError> PlanPretranslation(TranslationMemory& memory,
                                                                  const std::vector<FillEntry>& entries,
                                                                  const PretranslateOptions& options,
                                                                  const TProgressProc& progress = {});

// Puts the planned changes into the project: an entry that is no longer untranslated with the same
// source (edited meanwhile) is left alone. Gives how many were applied.
std::int32_t ApplyPretranslation(TKtrProject& project, const PretranslateResult& plan,
                                 const PretranslateOptions& options);

} // namespace verdanis
