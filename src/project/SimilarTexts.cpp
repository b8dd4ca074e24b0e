#include "project/SimilarTexts.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace verdanis {
namespace {

using Token = std::uint32_t;

constexpr char kStart = '\x02';
constexpr char kEnd = '\x03';

// The distinct trigrams of text, sorted by value.
std::vector<Token> Trigrams(std::string_view text)
{
    std::string padded;
    padded.reserve(text.size() + 4);
    padded.append(2, kStart).append(text).append(2, kEnd);
    std::vector<Token> tokens;
    tokens.reserve(padded.size() - 2);
    for (std::size_t i = 0; i + 2 < padded.size(); ++i) {
        tokens.push_back(static_cast<Token>(static_cast<unsigned char>(padded[i])) << 16 |
                         static_cast<Token>(static_cast<unsigned char>(padded[i + 1])) << 8 |
                         static_cast<Token>(static_cast<unsigned char>(padded[i + 2])));
    }
    std::ranges::sort(tokens);
    tokens.erase(std::ranges::unique(tokens).begin(), tokens.end());
    return tokens;
}

std::size_t Overlap(std::span<const Token> a, std::span<const Token> b)
{
    std::size_t shared = 0;
    for (auto i = a.begin(), j = b.begin(); i != a.end() && j != b.end();) {
        if (*i < *j) {
            ++i;
        } else if (*j < *i) {
            ++j;
        } else {
            ++shared;
            ++i;
            ++j;
        }
    }
    return shared;
}

// Overlap(a, b) when it reaches least; otherwise anything below least, found as soon as the
// trigrams left in the shorter remainder cannot make up the difference.
std::size_t OverlapOfAtLeast(std::span<const Token> a, std::span<const Token> b, std::size_t least)
{
    std::size_t shared = 0;
    for (auto i = a.begin(), j = b.begin(); i != a.end() && j != b.end();) {
        const auto left = static_cast<std::size_t>(std::min(a.end() - i, b.end() - j));
        if (shared + left < least) {
            return shared;
        }
        if (*i < *j) {
            ++i;
        } else if (*j < *i) {
            ++j;
        } else {
            ++shared;
            ++i;
            ++j;
        }
    }
    return shared;
}

double Dice(std::size_t shared, std::size_t a, std::size_t b)
{
    return 2.0 * static_cast<double>(shared) / static_cast<double>(a + b);
}

} // namespace

double TextSimilarity(std::string_view a, std::string_view b)
{
    const auto x = Trigrams(a);
    const auto y = Trigrams(b);
    return Dice(Overlap(x, y), x.size(), y.size());
}

TSimilarTextIndex::TSimilarTextIndex(std::vector<std::string_view> texts, double threshold)
    : m_threshold(threshold), m_found(texts.size())
{
    // Trigrams numbered as first met, with how many texts hold each.
    std::vector<Token> tokenOf;
    std::vector<std::uint32_t> frequency;
    m_starts.reserve(texts.size() + 1);
    m_starts.push_back(0);
    for (std::string_view text : texts) {
        for (Token token : Trigrams(text)) {
            auto [place, added] = m_rank.try_emplace(token, static_cast<Rank>(tokenOf.size()));
            if (added) {
                tokenOf.push_back(token);
                frequency.push_back(0);
            }
            ++frequency[place->second];
            m_ranks.push_back(place->second);
        }
        m_starts.push_back(static_cast<std::uint32_t>(m_ranks.size()));
    }

    // Renumbered in rarity order, so that each text's sorted run is its rarity order.
    std::vector<std::uint32_t> byRarity(tokenOf.size());
    for (std::uint32_t i = 0; i < byRarity.size(); ++i) {
        byRarity[i] = i;
    }
    std::ranges::sort(byRarity, [&](std::uint32_t a, std::uint32_t b) {
        return frequency[a] != frequency[b] ? frequency[a] < frequency[b] : tokenOf[a] < tokenOf[b];
    });
    std::vector<Rank> rankOf(tokenOf.size());
    for (std::uint32_t r = 0; r < byRarity.size(); ++r) {
        rankOf[byRarity[r]] = r;
    }
    for (auto& [token, rank] : m_rank) {
        rank = rankOf[rank];
    }
    for (Rank& rank : m_ranks) {
        rank = rankOf[rank];
    }
    for (std::size_t i = 0; i + 1 < m_starts.size(); ++i) {
        std::sort(m_ranks.begin() + m_starts[i], m_ranks.begin() + m_starts[i + 1]);
    }

    m_postingStarts.assign(tokenOf.size() + 1, 0);
    for (std::uint32_t i = 0; i + 1 < m_starts.size(); ++i) {
        const std::span<const Rank> ranks = RanksOf(i);
        for (Rank rank : ranks.first(PrefixLength(ranks.size()))) {
            ++m_postingStarts[rank + 1];
        }
    }
    for (std::size_t r = 1; r < m_postingStarts.size(); ++r) {
        m_postingStarts[r] += m_postingStarts[r - 1];
    }
    m_postings.resize(m_postingStarts.back());
    std::vector<std::uint32_t> filled(m_postingStarts.begin(), m_postingStarts.end() - 1);
    for (std::uint32_t i = 0; i + 1 < m_starts.size(); ++i) {
        const std::span<const Rank> ranks = RanksOf(i);
        const std::size_t prefix = PrefixLength(ranks.size());
        for (std::size_t k = 0; k < prefix; ++k) {
            m_postings[filled[ranks[k]]++] =
                Posting{i, static_cast<std::uint32_t>(k), static_cast<std::uint32_t>(ranks.size())};
        }
    }
    // Shortest first lets a search skip the texts too short or too long for the threshold.
    for (std::size_t r = 0; r + 1 < m_postingStarts.size(); ++r) {
        std::sort(m_postings.begin() + m_postingStarts[r], m_postings.begin() + m_postingStarts[r + 1],
                  [](const Posting& a, const Posting& b) {
                      return a.Size != b.Size ? a.Size < b.Size : a.Text < b.Text;
                  });
    }
}

std::size_t TSimilarTextIndex::PrefixLength(std::size_t size) const
{
    // A text of n trigrams reaches the threshold t only with a text of at least t·n/(2−t) trigrams,
    // and then they share at least that many: all but the last overlap−1 of its trigrams (in any one
    // order) must hold a shared one. The small slack keeps rounding from cutting the prefix short.
    const double overlap = std::ceil(m_threshold * static_cast<double>(size) / (2.0 - m_threshold) - 1e-9);
    const auto least = static_cast<std::size_t>(std::max(overlap, 1.0));
    return least > size ? 0 : size - least + 1;
}

std::optional<std::size_t> TSimilarTextIndex::MostSimilar(std::string_view text) const
{
    const std::vector<Token> tokens = Trigrams(text);
    const double size = static_cast<double>(tokens.size());
    const double shortest = m_threshold * size / (2.0 - m_threshold) - 1e-9;
    const double longest = (2.0 - m_threshold) * size / m_threshold + 1e-9;

    // Only trigrams some indexed text holds can be shared; in rarity order they are the text's
    // side of every comparison. A similar text must share one among all but the last (least
    // overlap − 1): the overlap bound comes from the whole text.
    m_ordered.clear();
    for (Token token : tokens) {
        if (auto found = m_rank.find(token); found != m_rank.end()) {
            m_ordered.push_back(found->second);
        }
    }
    std::ranges::sort(m_ordered);
    const std::span<const Rank> ordered = m_ordered;
    const std::size_t wholePrefix = PrefixLength(tokens.size());
    const std::size_t dropped = tokens.size() - ordered.size();
    const std::size_t prefix = wholePrefix > dropped ? wholePrefix - dropped : 0;

    // Shared trigrams found so far per text, and what it can still share: the trigrams after the
    // current place, in both texts' rarity order (a shared trigram before it in either text would lie
    // in both prefixes and have been counted). A text that cannot reach the threshold is dropped.
    m_candidates.clear();
    for (std::size_t k = 0; k < prefix; ++k) {
        const auto first = m_postings.begin() + m_postingStarts[ordered[k]];
        const auto last = m_postings.begin() + m_postingStarts[ordered[k] + 1];
        for (auto posting = std::partition_point(
                 first, last, [&](const Posting& p) { return static_cast<double>(p.Size) < shortest; });
             posting != last && static_cast<double>(posting->Size) <= longest; ++posting) {
            Candidate& seen = m_found[posting->Text];
            if (seen.Shared < 0) {
                continue;
            }
            if (seen.Shared == 0) {
                m_candidates.push_back(posting->Text);
            }
            const double needed =
                std::ceil(m_threshold * (size + static_cast<double>(posting->Size)) / 2.0 - 1e-9);
            const std::size_t left =
                std::min(ordered.size() - k - 1, std::size_t{posting->Size} - posting->Place - 1);
            if (static_cast<double>(seen.Shared) + 1.0 + static_cast<double>(left) < needed) {
                seen.Shared = -1;
                continue;
            }
            ++seen.Shared;
            seen.Left = static_cast<std::uint32_t>(left);
        }
    }

    // The live candidates, most promising first: by the best score each can still reach, then in
    // text order. Once that bound falls below the best score found, no later one can beat it.
    m_ranked.clear();
    for (std::uint32_t candidate : m_candidates) {
        Candidate& seen = m_found[candidate];
        if (seen.Shared > 0) {
            m_ranked.push_back({Dice(static_cast<std::size_t>(seen.Shared) + seen.Left, tokens.size(),
                                     m_starts[candidate + 1] - m_starts[candidate]),
                                candidate});
        }
        seen = Candidate{};
    }
    std::ranges::sort(m_ranked, [](const Ranked& a, const Ranked& b) {
        return a.Bound != b.Bound ? a.Bound > b.Bound : a.Text < b.Text;
    });

    std::optional<std::size_t> best;
    double bestScore = 0.0;
    for (const Ranked& candidate : m_ranked) {
        // The bound is an upper limit of the score, computed the same way, so a tie can still come.
        if (best && candidate.Bound < bestScore) {
            break;
        }
        const std::span<const Rank> other = RanksOf(candidate.Text);
        // Below this overlap a text can neither reach the threshold nor tie the best; the slack errs
        // on the side of counting to the end.
        const double aim = std::max(m_threshold, bestScore) - 1e-9;
        const auto least = static_cast<std::size_t>(
            std::max(0.0, std::ceil(aim * (size + static_cast<double>(other.size())) / 2.0 - 1e-6)));
        const double score = Dice(OverlapOfAtLeast(ordered, other, least), tokens.size(), other.size());
        if (score < m_threshold - 1e-9) {
            continue;
        }
        if (!best || score > bestScore || (score == bestScore && candidate.Text < *best)) {
            best = candidate.Text;
            bestScore = score;
        }
    }
    return best;
}

} // namespace verdanis
