#pragma once

#include "project/text/SimilarTexts.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace verdanis {

// The sources of one target language's units, searched for similar texts. The units read when it was
// built are in a SimilarTextIndex; units added since (by this or another program) wait in a short
// tail compared one by one, until the tail is long enough that the owner builds the index again.
class MemorySourceIndex
{
public:
    struct Hit
    {
        std::int64_t Unit;
        double Score;
    };

    // units and sources side by side, in unit order.
    MemorySourceIndex(std::vector<std::int64_t> units, std::string arena, std::vector<std::size_t> ends,
                      double threshold);

    double Threshold() const { return m_threshold; }
    std::int64_t Through() const { return m_through; }
    // Whether the tail has grown enough that a new build pays.
    bool Stale() const;

    void AddToTail(std::int64_t unit, std::string source);
    // Up to count units most like text reaching threshold (not below the index's), best first.
    std::vector<Hit> Find(std::string_view text, std::size_t count, double threshold) const;

private:
    double m_threshold;
    std::int64_t m_through = 0; // the highest unit read
    std::vector<std::int64_t> m_units;
    std::string m_arena; // the sources back to back; never changed once the index is built on it
    std::unique_ptr<SimilarTextIndex> m_index;
    std::vector<std::int64_t> m_tailUnits;
    std::vector<std::string> m_tailSources;
};

} // namespace verdanis
