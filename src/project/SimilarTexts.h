#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace verdanis {

// How alike two texts are: the Dice coefficient of their sets of byte trigrams, 2|A∩B| / (|A|+|B|),
// each text padded with two start and two end marks so that its first and last bytes weigh like the
// rest and a short text still has trigrams. 1 for equal texts, 0 for texts sharing no trigram. One
// changed number in a tooltip of 60 bytes scores about 0.9; "Level 1" against "Level 2" about 0.7.
double TextSimilarity(std::string_view a, std::string_view b);

// A fixed set of texts searched for the one most like a given text. Each search looks only at the
// texts that share one of the given text's rarest trigrams (prefix filtering: a text reaching the
// threshold must share a trigram with that prefix), and only at texts whose trigram count the
// threshold allows, so a search costs far less than a comparison with every text.
class TSimilarTextIndex
{
public:
    // texts must outlive the index. threshold is in (0, 1].
    TSimilarTextIndex(std::vector<std::string_view> texts, double threshold);

    // The place (in the texts given) of the text most like text whose similarity reaches the threshold;
    // of equally similar ones the first. None when no text is similar enough.
    std::optional<std::size_t> MostSimilar(std::string_view text) const;

private:
    using Token = std::uint32_t;

    // How many trigrams of a text of size tokens form the prefix that must meet any similar text's.
    std::size_t PrefixLength(std::size_t size) const;
    // The tokens sorted rarest first (by frequency among the indexed texts, then value).
    std::vector<Token> ByRarity(const std::vector<Token>& tokens) const;

    double m_threshold;
    std::vector<std::vector<Token>> m_tokens;
    std::unordered_map<Token, std::uint32_t> m_frequency;
    // For each trigram, the texts whose prefix holds it and its place in that text's rarity order.
    std::unordered_map<Token, std::vector<std::pair<std::uint32_t, std::uint32_t>>> m_postings;
};

} // namespace verdanis
