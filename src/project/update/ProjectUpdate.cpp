#include "project/update/ProjectUpdate.h"

#include "project/text/SimilarTexts.h"
#include "project/text/TextAdaptation.h"

#include <future>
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
                workedTexts.push_back(pair.SourceText);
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

    // The worked texts indexed for the similar-text search, made on first use.
    const SimilarTextIndex& Similar()
    {
        if (!similar) {
            similar.emplace(workedTexts, kSimilarTextThreshold);
        }
        return *similar;
    }

    const std::deque<TStrPair>& list;
    std::unordered_map<std::string_view, Occurrences> byText;
    std::vector<Occurrences*> ofEntry; // each entry's text, in list order
    std::vector<const TStrPair*> worked;
    std::vector<std::string_view> workedTexts;
    std::optional<SimilarTextIndex> similar;
};

// Both old lists: all an update needs of the old project.
struct OldLists
{
    explicit OldLists(const TKtrProject& old)
        : triggerStrings(old.TriggerStrings()), scriptLiterals(old.ScriptLiterals())
    {
    }

    ListIndex triggerStrings;
    ListIndex scriptLiterals;
};

std::int32_t LineOf(const TStrPair& pair)
{
    return pair.Line < 0 ? -pair.Line : pair.Line;
}

// Below this many texts to search a second thread would cost more than it saves.
constexpr std::size_t kSearchesForTwoThreads = 64;

class ListCarrier
{
public:
    // fresh: the new list to carry to.
    ListCarrier(ListIndex& oldList, ListIndex& oldOther, const std::deque<TStrPair>& fresh)
        : m_same(oldList.byText), m_other(oldOther.byText), m_worked(oldList.worked),
          m_similar(oldList.Similar())
    {
        // Each new text looked up in both old lists once, which also marks the old texts present.
        // Only the texts neither old list holds are searched, each once (maps repeat texts), and all
        // before carrying, so that two threads can share them.
        std::vector<std::string_view> searched;
        m_lookups.reserve(fresh.size());
        for (const TStrPair& pair : fresh) {
            Lookup& lookup = m_lookups.emplace_back();
            if (auto same = m_same.find(pair.SourceText); same != m_same.end()) {
                lookup.Same = &same->second;
                lookup.Same->Present = true;
            }
            if (!m_other.empty()) {
                if (auto other = m_other.find(pair.SourceText); other != m_other.end()) {
                    lookup.Other = &other->second;
                    lookup.Other->Present = true;
                }
            }
            if (lookup.Same == nullptr && lookup.Other == nullptr &&
                m_searched.emplace(pair.SourceText, std::nullopt).second) {
                searched.push_back(pair.SourceText);
            }
        }
        std::vector<std::optional<std::size_t>> similar(searched.size());
        auto search = [&](std::size_t first, SimilarTextIndex::Buffers& buffers) {
            // Every other text, so that both threads get as many long and short ones.
            for (std::size_t i = first; i < searched.size(); i += 2) {
                similar[i] = m_similar.MostSimilar(searched[i], buffers);
            }
        };
        SimilarTextIndex::Buffers buffers;
        if (searched.size() < kSearchesForTwoThreads) {
            search(0, buffers);
            search(1, buffers);
        } else {
            std::future<void> second = std::async(std::launch::async, [&search] {
                SimilarTextIndex::Buffers own;
                search(1, own);
            });
            search(0, buffers);
            second.get();
        }
        for (std::size_t i = 0; i < searched.size(); ++i) {
            m_searched[searched[i]] = similar[i];
        }
    }

    void Carry(EntryList list, std::int32_t position, TStrPair& entry, UpdateCounts& counts,
               std::vector<UpdateRow>& report)
    {
        const Lookup& lookup = m_lookups[static_cast<std::size_t>(position)];
        if (lookup.Same != nullptr) {
            const TStrPair* old = lookup.Same->Next();
            entry.Translation = old->Translation;
            entry.SetTranslated(old->Translated());
            ++counts.Kept;
            return;
        }
        if (lookup.Other != nullptr) {
            const TStrPair* old = lookup.Other->Next();
            entry.Translation = old->Translation;
            entry.SetTranslated(false);
            ++counts.Moved;
            report.push_back(Row(UpdateChange::Moved, list, position, entry, *old));
            return;
        }
        if (const std::optional<std::size_t> similar = m_searched.at(entry.SourceText)) {
            const TStrPair* old = m_worked[*similar];
            auto adapted = AdaptTranslation(old->SourceText, old->Translation, entry.SourceText);
            entry.Translation = adapted ? std::move(*adapted) : old->Translation;
            entry.SetTranslated(false);
            ++counts.Similar;
            report.push_back(Row(UpdateChange::Similar, list, position, entry, *old));
            if (adapted) {
                ++counts.Adapted;
                report.back().Adapted = true;
            }
            return;
        }
        ++counts.New;
    }

private:
    static UpdateRow Row(UpdateChange change, EntryList list, std::int32_t position, const TStrPair& entry,
                         const TStrPair& old)
    {
        return UpdateRow{change,      list,           position,         LineOf(entry),
                         entry.Index, old.SourceText, entry.SourceText, entry.Translation};
    }

    // A new entry's text in the old lists.
    struct Lookup
    {
        Occurrences* Same = nullptr;
        Occurrences* Other = nullptr;
    };

    std::unordered_map<std::string_view, Occurrences>& m_same;
    std::unordered_map<std::string_view, Occurrences>& m_other;
    std::vector<Lookup> m_lookups; // by position in the new list
    const std::vector<const TStrPair*>& m_worked;
    const SimilarTextIndex& m_similar;
    std::unordered_map<std::string_view, std::optional<std::size_t>> m_searched;
};

void Carry(OldLists& oldLists, TKtrProject& fresh, UpdateResult& result, const TProgressProc& progress)
{
    const std::int64_t total =
        static_cast<std::int64_t>(fresh.TriggerStringCount()) + fresh.ScriptLiteralCount();
    std::int64_t done = 0;
    auto step = [&] {
        ++done;
        if (progress && (done % 256 == 0 || done == total)) {
            progress(done, total);
        }
    };

    ListIndex& oldTriggerStrings = oldLists.triggerStrings;
    ListIndex& oldScriptLiterals = oldLists.scriptLiterals;
    if (fresh.TriggerStringCount() > 0) {
        ListCarrier carrier(oldTriggerStrings, oldScriptLiterals, fresh.TriggerStrings());
        for (std::int32_t i = 0; i < fresh.TriggerStringCount(); ++i) {
            carrier.Carry(EntryList::TriggerStrings, i, *fresh.GetTriggerString(i), result.TriggerStrings,
                          result.Report);
            step();
        }
    }
    if (fresh.ScriptLiteralCount() > 0) {
        // The script's literals take the work of each text from its first entry again, as the
        // trigger strings did.
        oldTriggerStrings.Rewind();
        oldScriptLiterals.Rewind();
        ListCarrier carrier(oldScriptLiterals, oldTriggerStrings, fresh.ScriptLiterals());
        for (std::int32_t i = 0; i < fresh.ScriptLiteralCount(); ++i) {
            carrier.Carry(EntryList::ScriptLiterals, i, *fresh.GetScriptLiteral(i), result.ScriptLiterals,
                          result.Report);
            step();
        }
    }

    // Gone: the old texts the new map holds in neither list (carrying marked the others present).
    auto gone = [&](const ListIndex& index, EntryList which, UpdateCounts& counts) {
        const std::deque<TStrPair>& list = index.list;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const TStrPair& pair = list[i];
            if (!index.ofEntry[i]->Present) {
                ++counts.Gone;
                result.Report.push_back(UpdateRow{UpdateChange::Gone,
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
    gone(oldLists.triggerStrings, EntryList::TriggerStrings, result.TriggerStrings);
    gone(oldLists.scriptLiterals, EntryList::ScriptLiterals, result.ScriptLiterals);
}

} // namespace

void CarryTranslations(const TKtrProject& old, TKtrProject& fresh, UpdateResult& result,
                       const TProgressProc& progress)
{
    OldLists oldLists(old);
    Carry(oldLists, fresh, result, progress);
}

std::expected<UpdateResult, ProjectError> UpdateProject(const TKtrProject& old, const std::string& newMap,
                                                        const std::string& projectFile,
                                                        const TProgressProc& progress)
{
    // The old lists need only the old project: they are indexed on a second thread while the new
    // map is extracted, which takes about as long.
    std::future<std::unique_ptr<OldLists>> oldLists = std::async(std::launch::async, [&old] {
        auto lists = std::make_unique<OldLists>(old);
        (void)lists->triggerStrings.Similar();
        (void)lists->scriptLiterals.Similar();
        return lists;
    });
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
    Carry(*oldLists.get(), *result.Project, result, second);
    return result;
}

} // namespace verdanis
