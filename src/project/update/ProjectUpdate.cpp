#include "project/update/ProjectUpdate.h"

#include "platform/WorkAside.h"
#include "project/text/SimilarTexts.h"
#include "project/text/TextAdaptation.h"

#include <algorithm>
#include <chrono>
#include <future>
#include <iterator>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>

namespace verdanis {
namespace {

// Where each text stands in one old list: its entries in list order, and how many new entries
// have taken work from them so far.
struct Occurrences
{
    // The first entry apart from the rest: most texts have no other, and need no allocation.
    const TStrPair* First = nullptr;
    std::vector<const TStrPair*> Later;
    std::size_t Taken = 0;
    bool Worked = false;  // one of the entries was worked on
    bool Present = false; // the new map holds the text (in either list)

    void Add(const TStrPair* entry)
    {
        if (First == nullptr) {
            First = entry;
        } else {
            Later.push_back(entry);
        }
    }

    // The n-th call gives the n-th entry, then the last one again.
    const TStrPair* Next()
    {
        const std::size_t place = std::min(Taken, Later.size());
        ++Taken;
        return place == 0 ? First : Later[place - 1];
    }
};

// An entry the translator worked on: marked, or given a text of its own. Only such an entry can
// offer a similar text its translation; an untouched one would hand over its old source text.
bool Worked(const TStrPair& pair)
{
    return pair.Translated() || pair.Translation != pair.SourceText;
}

// One old list by text, and each text once as its first worked entry (in list order): of equally
// similar texts the search gives the first, so a later entry with the same text could never be the
// answer, and maps repeat many texts (the largest fixture holds 22,774 entries of 14,718 texts).
// Made once per list: the list's own carrier and the other list's use the same one.
struct ListIndex
{
    explicit ListIndex(const std::deque<TStrPair>& list) : list(list)
    {
        byText.reserve(list.size());
        ofEntry.reserve(list.size());
        for (const TStrPair& pair : list) {
            Occurrences& occurrences = byText[pair.SourceText];
            ofEntry.push_back(&occurrences);
            // A text whose first entries were untouched is offered by its first worked one.
            if (!occurrences.Worked && Worked(pair)) {
                occurrences.Worked = true;
                worked.push_back(&pair);
            }
            occurrences.Add(&pair);
        }
    }

    // Every text's work untaken again, for the next list's carrier.
    void Rewind()
    {
        for (auto& [text, occurrences] : byText) {
            occurrences.Taken = 0;
        }
    }

    const std::deque<TStrPair>& list;
    std::unordered_map<std::string_view, Occurrences> byText;
    std::vector<Occurrences*> ofEntry;   // each entry's text, in list order
    std::vector<const TStrPair*> worked; // handed over to WorkedTexts
};

// The worked texts of one old list, the only ones the similar-text search offers, indexed for it.
struct WorkedTexts
{
    explicit WorkedTexts(std::vector<const TStrPair*> worked)
        : entries(std::move(worked)), index(TextsOf(entries), kSimilarTextThreshold)
    {
    }

    static std::vector<std::string_view> TextsOf(const std::vector<const TStrPair*>& entries)
    {
        std::vector<std::string_view> texts;
        texts.reserve(entries.size());
        for (const TStrPair* pair : entries) {
            texts.emplace_back(pair->SourceText);
        }
        return texts;
    }

    std::vector<const TStrPair*> entries;
    SimilarTextIndex index; // over the texts of entries, in their order
};

// Both old lists by text, what carrying needs first.
struct OldLists
{
    explicit OldLists(const TKtrProject& old)
        : triggerStrings(old.TriggerStrings()), scriptLiterals(old.ScriptLiterals())
    {
    }

    ListIndex triggerStrings;
    ListIndex scriptLiterals;
};

// Both old lists' worked texts indexed, what the search needs.
struct OldIndexes
{
    WorkedTexts triggerStrings;
    WorkedTexts scriptLiterals;
};

// All an update needs of the old project, made on a second thread where one can be started, so
// that the caller extracts the new map meanwhile: first the lists by text, then, while the caller
// carries what they hold, the index, which takes the longest. Where no thread can be had, the whole
// is made on the calling thread when the lists are first asked for.
class OldSide
{
public:
    explicit OldSide(const TKtrProject& old)
        : m_old(old), m_listsReady(m_listsMade.get_future()), m_work(StartAside([this] { Make(); }))
    {
    }
    OldSide(const OldSide&) = delete;
    OldSide& operator=(const OldSide&) = delete;

    // Waits for the lists; asked for once.
    OldLists& Lists()
    {
        if (m_work.wait_for(std::chrono::seconds(0)) == std::future_status::deferred) {
            m_work.wait();
        }
        m_listsReady.get();
        return *m_lists;
    }

    // Waits for the index; asked for once, after the lists.
    const OldIndexes& Indexes()
    {
        m_work.get();
        return *m_indexes;
    }

private:
    void Make()
    {
        std::vector<const TStrPair*> triggerStrings;
        std::vector<const TStrPair*> scriptLiterals;
        try {
            m_lists.emplace(m_old);
            // Handed over before the lists are, since the caller then changes them.
            triggerStrings = std::move(m_lists->triggerStrings.worked);
            scriptLiterals = std::move(m_lists->scriptLiterals.worked);
        } catch (...) {
            m_listsMade.set_exception(std::current_exception());
            throw;
        }
        m_listsMade.set_value();
        m_indexes.emplace(
            OldIndexes{WorkedTexts(std::move(triggerStrings)), WorkedTexts(std::move(scriptLiterals))});
    }

    const TKtrProject& m_old;
    std::optional<OldLists> m_lists;
    std::optional<OldIndexes> m_indexes;
    std::promise<void> m_listsMade;
    std::future<void> m_listsReady;
    // Last, so that it is the first to go and waits for the thread before the rest goes.
    std::future<void> m_work;
};

std::int32_t LineOf(const TStrPair& pair)
{
    return pair.Line < 0 ? -pair.Line : pair.Line;
}

// Progress over the entries of both new lists, told every 256 entries and at the last.
class CarryProgress
{
public:
    CarryProgress(const TProgressProc& progress, std::int64_t total) : m_progress(progress), m_total(total) {}

    void Step()
    {
        ++m_done;
        if (m_progress && (m_done % 256 == 0 || m_done == m_total)) {
            m_progress(m_done, m_total);
        }
    }

private:
    const TProgressProc& m_progress;
    std::int64_t m_total;
    std::int64_t m_done = 0;
};

// What the search found for one text: the place among the worked entries of the most similar one
// (none where none is similar enough), and its translation adapted to the text where that can be
// done (AdaptTranslation).
struct SimilarFound
{
    std::optional<std::size_t> Worked;
    std::optional<std::string> Adapted;
};

// One new list carried in two passes: first every entry whose text an old list holds, which needs
// only the old lists and so goes on while the old texts are still being indexed; then, once the
// texts neither old list holds have been searched, the rest.
class ListCarrier
{
public:
    ListCarrier(EntryList which, ListIndex& oldList, ListIndex& oldOther, TKtrProject& fresh,
                UpdateCounts& counts)
        : m_which(which), m_same(oldList.byText), m_other(oldOther.byText), m_fresh(fresh), m_counts(counts)
    {
    }

    // The first pass, in list order (the n-th new entry of a text takes the n-th old one's work).
    // Each new text is looked up in both old lists, which also marks the old texts present; the texts
    // neither holds are kept for the search, each once (maps repeat texts).
    void CarryHeld(CarryProgress& progress)
    {
        const std::int32_t count = EntryCount();
        for (std::int32_t position = 0; position < count; ++position) {
            TStrPair& entry = *m_fresh.GetEntry(m_which, position);
            Occurrences* same = nullptr;
            Occurrences* other = nullptr;
            if (auto found = m_same.find(entry.SourceText); found != m_same.end()) {
                same = &found->second;
                same->Present = true;
            }
            if (!m_other.empty()) {
                if (auto found = m_other.find(entry.SourceText); found != m_other.end()) {
                    other = &found->second;
                    other->Present = true;
                }
            }
            if (same != nullptr) {
                const TStrPair* old = same->Next();
                entry.Translation = old->Translation;
                entry.SetTranslated(old->Translated());
                ++m_counts.Kept;
            } else if (other != nullptr) {
                const TStrPair* old = other->Next();
                entry.Translation = old->Translation;
                entry.SetTranslated(false);
                ++m_counts.Moved;
                m_rows.push_back(Row(UpdateChange::Moved, position, entry, *old));
            } else {
                const auto [searched, added] = m_searchedPlace.emplace(entry.SourceText, m_searched.size());
                if (added) {
                    m_searched.push_back(entry.SourceText);
                }
                m_unheld.push_back({position, searched->second});
                continue;
            }
            progress.Step();
        }
    }

    // The texts the first pass left for the search.
    const std::vector<std::string_view>& Searched() const { return m_searched; }

    // The second pass, given what the search found for each searched text; then the list's rows of
    // both passes, in list order, go to report.
    void CarrySimilar(const WorkedTexts& worked, const std::vector<SimilarFound>& similar,
                      CarryProgress& progress, std::vector<UpdateRow>& report)
    {
        std::vector<UpdateRow> rows;
        for (const auto& [position, searched] : m_unheld) {
            if (const SimilarFound& found = similar[searched]; found.Worked) {
                TStrPair& entry = *m_fresh.GetEntry(m_which, position);
                const TStrPair* old = worked.entries[*found.Worked];
                entry.Translation = found.Adapted ? *found.Adapted : old->Translation;
                entry.SetTranslated(false);
                ++m_counts.Similar;
                rows.push_back(Row(UpdateChange::Similar, position, entry, *old));
                if (found.Adapted) {
                    ++m_counts.Adapted;
                    rows.back().Adapted = true;
                }
            } else {
                ++m_counts.New;
            }
            progress.Step();
        }
        std::merge(std::make_move_iterator(m_rows.begin()), std::make_move_iterator(m_rows.end()),
                   std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()),
                   std::back_inserter(report),
                   [](const UpdateRow& a, const UpdateRow& b) { return a.Position < b.Position; });
        m_rows.clear();
    }

private:
    std::int32_t EntryCount() const
    {
        return m_which == EntryList::TriggerStrings ? m_fresh.TriggerStringCount()
                                                    : m_fresh.ScriptLiteralCount();
    }

    UpdateRow Row(UpdateChange change, std::int32_t position, const TStrPair& entry,
                  const TStrPair& old) const
    {
        return UpdateRow{change,      m_which,        position,         LineOf(entry),
                         entry.Index, old.SourceText, entry.SourceText, entry.Translation};
    }

    // A new entry neither old list holds: its place and its text's among the searched.
    struct Unheld
    {
        std::int32_t Position;
        std::size_t Searched;
    };

    EntryList m_which;
    std::unordered_map<std::string_view, Occurrences>& m_same;
    std::unordered_map<std::string_view, Occurrences>& m_other;
    TKtrProject& m_fresh;
    UpdateCounts& m_counts;
    std::vector<UpdateRow> m_rows; // of the first pass (moved entries), in list order
    std::vector<Unheld> m_unheld;  // in list order
    std::vector<std::string_view> m_searched;
    std::unordered_map<std::string_view, std::size_t> m_searchedPlace;
};

// Below this many texts to search a second thread would cost more than it saves.
constexpr std::size_t kSearchesForTwoThreads = 64;

// What the search finds for each text searched, one list's searches after the other's (a search's
// buffers are sized for one index), every other search on a second thread so that both threads get
// as many long and short texts. The threads also adapt the translations found, which needs nothing
// but the two texts and the translation.
void SearchSimilar(const OldIndexes& indexes, const ListCarrier& triggerStrings,
                   const ListCarrier& scriptLiterals, std::vector<SimilarFound>& similarTriggerStrings,
                   std::vector<SimilarFound>& similarScriptLiterals)
{
    const std::vector<std::string_view>& first = triggerStrings.Searched();
    const std::vector<std::string_view>& second = scriptLiterals.Searched();
    similarTriggerStrings.assign(first.size(), {});
    similarScriptLiterals.assign(second.size(), {});
    const std::size_t total = first.size() + second.size();
    auto search = [&](std::size_t start) {
        SimilarTextIndex::Buffers buffers;
        for (std::size_t i = start; i < total; i += 2) {
            const bool inFirst = i < first.size();
            const std::size_t place = inFirst ? i : i - first.size();
            const WorkedTexts& worked = inFirst ? indexes.triggerStrings : indexes.scriptLiterals;
            const std::string_view text = inFirst ? first[place] : second[place];
            SimilarFound& found = inFirst ? similarTriggerStrings[place] : similarScriptLiterals[place];
            found.Worked = worked.index.MostSimilar(text, buffers);
            if (found.Worked) {
                const TStrPair* old = worked.entries[*found.Worked];
                found.Adapted = AdaptTranslation(old->SourceText, old->Translation, text);
            }
        }
    };
    if (total < kSearchesForTwoThreads) {
        search(0);
        search(1);
        return;
    }
    std::future<void> aside = StartAside([&search] { search(1); });
    search(0);
    aside.get();
}

// The old project's work carried onto fresh; oldSide started by the caller as early as it can.
void Carry(OldSide& oldSide, TKtrProject& fresh, UpdateResult& result, const TProgressProc& progress)
{
    OldLists& oldLists = oldSide.Lists();
    ListIndex& oldTriggerStrings = oldLists.triggerStrings;
    ListIndex& oldScriptLiterals = oldLists.scriptLiterals;
    CarryProgress steps(progress,
                        static_cast<std::int64_t>(fresh.TriggerStringCount()) + fresh.ScriptLiteralCount());
    ListCarrier triggerStrings(EntryList::TriggerStrings, oldTriggerStrings, oldScriptLiterals, fresh,
                               result.TriggerStrings);
    ListCarrier scriptLiterals(EntryList::ScriptLiterals, oldScriptLiterals, oldTriggerStrings, fresh,
                               result.ScriptLiterals);
    triggerStrings.CarryHeld(steps);
    // The script's literals take the work of each text from its first entry again, as the trigger
    // strings did.
    oldTriggerStrings.Rewind();
    oldScriptLiterals.Rewind();
    scriptLiterals.CarryHeld(steps);

    // Gone: the old texts the new map holds in neither list (the first pass marked the others
    // present). Listed last, but found now, while the index may still be in the making.
    std::vector<UpdateRow> gone;
    auto findGone = [&gone](const ListIndex& index, EntryList which, UpdateCounts& counts) {
        const std::deque<TStrPair>& list = index.list;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const TStrPair& pair = list[i];
            if (!index.ofEntry[i]->Present) {
                ++counts.Gone;
                gone.push_back(UpdateRow{UpdateChange::Gone,
                                         which,
                                         static_cast<std::int32_t>(i),
                                         LineOf(pair),
                                         pair.Index,
                                         pair.SourceText,
                                         {},
                                         pair.Translation});
            }
        }
    };
    findGone(oldTriggerStrings, EntryList::TriggerStrings, result.TriggerStrings);
    findGone(oldScriptLiterals, EntryList::ScriptLiterals, result.ScriptLiterals);

    const OldIndexes& indexes = oldSide.Indexes();
    std::vector<SimilarFound> similarTriggerStrings;
    std::vector<SimilarFound> similarScriptLiterals;
    SearchSimilar(indexes, triggerStrings, scriptLiterals, similarTriggerStrings, similarScriptLiterals);
    triggerStrings.CarrySimilar(indexes.triggerStrings, similarTriggerStrings, steps, result.Report);
    scriptLiterals.CarrySimilar(indexes.scriptLiterals, similarScriptLiterals, steps, result.Report);
    result.Report.insert(result.Report.end(), std::make_move_iterator(gone.begin()),
                         std::make_move_iterator(gone.end()));
}

} // namespace

void CarryTranslations(const TKtrProject& old, TKtrProject& fresh, UpdateResult& result,
                       const TProgressProc& progress)
{
    OldSide oldSide(old);
    Carry(oldSide, fresh, result, progress);
}

std::expected<UpdateResult, ProjectError> UpdateProject(const TKtrProject& old, const std::string& newMap,
                                                        const std::string& projectFile,
                                                        const TProgressProc& progress)
{
    // The old lists are indexed on a second thread while the new map is extracted.
    OldSide oldSide(old);
    UpdateResult result;
    result.Project = TKtrProject::NewProject(projectFile, newMap);
    // Extraction fills the first half of the bar, carrying the work the second.
    TProgressProc half;
    if (progress) {
        half = [&progress](std::int64_t position, std::int64_t total) { progress(position, 2 * total); };
    }
    if (auto extracted = result.Project->ExtractStrings(half); !extracted) {
        return std::unexpected(extracted.error());
    }
    result.Project->BuildCount = old.BuildCount;
    TProgressProc second;
    if (progress) {
        second = [&progress](std::int64_t position, std::int64_t total) {
            progress(total + position, 2 * total);
        };
    }
    Carry(oldSide, *result.Project, result, second);
    return result;
}

} // namespace verdanis
