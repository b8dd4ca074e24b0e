/*
 * Connects a project's entries with the translation memory. ProjectUnits gathers finished entries
 * as UTF-8 units to store, and UntranslatedEntries lists what still needs a translation.
 * PlanPretranslation looks each of those up without touching the project. ApplyPretranslation
 * later writes the plan back, rechecking each entry because it may have changed between the two
 * calls. Positions are indexes into each deque, which ApplyPretranslation resolves through
 * GetEntry.
 */
#include "memory/MemoryProject.h"

#include "project/text/Utf8.h"

#include <filesystem>

namespace verdanis {
namespace {

// The ids exports give, so a unit's origin can be found in an export of its project.
std::string EntryId(EntryList list, std::int32_t position, const TStrPair& pair)
{
    // Trigger strings are keyed by their place in the list and script literals by their line. For
    // example, the fifth trigger string with Index 7 gives "wts:4:7".
    if (list == EntryList::TriggerStrings) {
        return "wts:" + std::to_string(position) + ":" + std::to_string(pair.Index);
    }
    return "j:" + std::to_string(pair.LineNumber()) + ":" + std::to_string(pair.Index);
}

bool Untranslated(const TStrPair& pair)
{
    // An entry counts as untranslated only while it is unmarked and still holds the source as its
    // translation. An unmarked entry that someone edited is therefore neither filled nor stored.
    return !pair.Translated() && pair.Translation == pair.SourceText;
}

} // namespace

std::vector<MemoryUnit> ProjectUnits(const TKtrProject& project, const LanguagePair& languages)
{
    std::vector<MemoryUnit> units;
    const std::string map = std::filesystem::path(project.MapFile).filename().string();
    auto add = [&](const std::deque<TStrPair>& list, EntryList which) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            const TStrPair& pair = list[i];
            // Only marked entries with a real translation become units. Empty texts are skipped,
            // and a translation identical to its source would teach nothing.
            if (!pair.Translated() || pair.Translation == pair.SourceText || pair.SourceText.empty() ||
                pair.Translation.empty()) {
                continue;
            }
            units.push_back(MemoryUnit{AnsiToUtf8(pair.SourceText), AnsiToUtf8(pair.Translation),
                                       languages.Source, languages.Target, map,
                                       EntryId(which, static_cast<std::int32_t>(i), pair)});
        }
    };
    add(project.TriggerStrings(), EntryList::TriggerStrings);
    add(project.ScriptLiterals(), EntryList::ScriptLiterals);
    return units;
}

std::vector<FillEntry> UntranslatedEntries(const TKtrProject& project)
{
    std::vector<FillEntry> entries;
    auto add = [&](const std::deque<TStrPair>& list, EntryList which) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            const TStrPair& pair = list[i];
            if (Untranslated(pair) && !pair.SourceText.empty()) {
                entries.push_back({which, static_cast<std::int32_t>(i), pair.SourceText});
            }
        }
    };
    add(project.TriggerStrings(), EntryList::TriggerStrings);
    add(project.ScriptLiterals(), EntryList::ScriptLiterals);
    return entries;
}

std::expected<PretranslateResult, MemoryError> PlanPretranslation(TranslationMemory& memory,
                                                                  const std::vector<FillEntry>& entries,
                                                                  const PretranslateOptions& options,
                                                                  const TProgressProc& progress)
{
    PretranslateResult result;
    const auto total = static_cast<std::int64_t>(entries.size());
    std::int64_t done = 0;
    for (const FillEntry& entry : entries) {
        // Only the best match is asked for. Lookup lists exact matches before similar ones and
        // caps similar scores at 99, so a score of 100 means the sources were identical.
        auto matches = memory.Lookup(AnsiToUtf8(entry.Source), options.TargetLanguage, 1, options.MinScore);
        if (!matches) {
            return std::unexpected(matches.error());
        }
        if (!matches->empty()) {
            const MemoryMatch& best = matches->front();
            const FillKind kind =
                best.Score == 100 ? FillKind::Exact : (best.Adapted ? FillKind::Adapted : FillKind::Similar);
            std::string translation = Utf8ToAnsi(best.Translation);
            // A translation equal to the source would fill nothing and look untouched.
            if (translation != entry.Source) {
                ++(kind == FillKind::Exact     ? result.Exact
                   : kind == FillKind::Adapted ? result.Adapted
                                               : result.Similar);
                result.Changes.push_back({entry.List, entry.Position, kind, best.Score, entry.Source,
                                          std::move(translation), best.Unit});
            }
        }
        ++done;
        // Progress is reported every 256 entries and once at the end. For example, 600 entries
        // report at 256, 512 and 600.
        if (progress && (done % 256 == 0 || done == total)) {
            progress(done, total);
        }
    }
    return result;
}

std::int32_t ApplyPretranslation(TKtrProject& project, const PretranslateResult& plan,
                                 const PretranslateOptions& options)
{
    std::int32_t applied = 0;
    for (const FillChange& change : plan.Changes) {
        TStrPair* pair = project.GetEntry(change.List, change.Position);
        // The plan may be out of date. An entry that is gone, whose source changed, or that was
        // translated since planning is skipped rather than overwritten.
        if (pair == nullptr || pair->SourceText != change.Source || !Untranslated(*pair)) {
            continue;
        }
        pair->Translation = change.Translation;
        // An entry is marked only for an exact match with MarkExact set. So ProjectUnits does not
        // take an unmarked fill into the memory until someone marks it.
        pair->SetTranslated(change.Kind == FillKind::Exact && options.MarkExact);
        ++applied;
    }
    return applied;
}

} // namespace verdanis
