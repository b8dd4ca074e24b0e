/*
 * Keeps one language's sources searchable. The constructor slices the arena into views for a
 * SimilarTextIndex, AddToTail queues later units, and Find merges both. Stale tells the owner when
 * to rebuild.
 */
#include "memory/MemorySourceIndex.h"

#include <algorithm>

namespace verdanis {

MemorySourceIndex::MemorySourceIndex(std::vector<std::int64_t> units, std::string arena,
                                     std::vector<std::size_t> ends, double threshold)
    : m_threshold(threshold), m_units(std::move(units)), m_arena(std::move(arena))
{
    std::vector<std::string_view> texts;
    texts.reserve(ends.size());
    std::size_t start = 0;
    for (std::size_t end : ends) {
        // ends holds each text's end offset in the arena. With ends {3, 8}, the texts are bytes
        // [0,3) and [3,8).
        texts.push_back(std::string_view(m_arena).substr(start, end - start));
        start = end;
    }
    m_through = m_units.empty() ? 0 : m_units.back();
    m_index = std::make_unique<SimilarTextIndex>(std::move(texts), threshold);
}

bool MemorySourceIndex::Stale() const
{
    // Each lookup compares the whole tail; past this it costs more than a share of a new build.
    return m_tailUnits.size() > std::max<std::size_t>(512, m_units.size() / 64);
}

void MemorySourceIndex::AddToTail(std::int64_t unit, std::string source)
{
    m_tailUnits.push_back(unit);
    m_tailSources.push_back(std::move(source));
    m_through = std::max(m_through, unit);
}

std::vector<MemorySourceIndex::Hit> MemorySourceIndex::Find(std::string_view text, std::size_t count,
                                                            double threshold) const
{
    threshold = std::max(threshold, m_threshold);
    std::vector<Hit> hits;
    for (const SimilarTextIndex::Found& found : m_index->MostSimilarTexts(text, count, threshold)) {
        // An index hit gives a position among the built texts, which is mapped back to its unit
        // id.
        hits.push_back({m_units[found.Text], found.Score});
    }
    for (std::size_t i = 0; i < m_tailUnits.size(); ++i) {
        const double score = TextSimilarity(text, m_tailSources[i]);
        // The small allowance keeps a score equal to the threshold from failing on rounding.
        if (score >= threshold - 1e-9) {
            hits.push_back({m_tailUnits[i], score});
        }
    }
    // Best first; of equals the older unit, as the index orders them.
    std::ranges::stable_sort(hits, [](const Hit& a, const Hit& b) {
        return a.Score != b.Score ? a.Score > b.Score : a.Unit < b.Unit;
    });
    if (hits.size() > count) {
        hits.resize(count);
    }
    return hits;
}

} // namespace verdanis
