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

std::size_t Overlap(const std::vector<Token>& a, const std::vector<Token>& b)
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
    : m_threshold(threshold)
{
    m_tokens.reserve(texts.size());
    for (std::string_view text : texts) {
        m_tokens.push_back(Trigrams(text));
        for (Token token : m_tokens.back()) {
            ++m_frequency[token];
        }
    }
    for (std::size_t i = 0; i < m_tokens.size(); ++i) {
        const std::vector<Token> ordered = ByRarity(m_tokens[i]);
        const std::size_t prefix = PrefixLength(ordered.size());
        for (std::size_t k = 0; k < prefix; ++k) {
            m_postings[ordered[k]].emplace_back(static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(k));
        }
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

std::vector<TSimilarTextIndex::Token> TSimilarTextIndex::ByRarity(const std::vector<Token>& tokens) const
{
    std::vector<std::pair<std::uint32_t, Token>> ranked;
    ranked.reserve(tokens.size());
    for (Token token : tokens) {
        auto found = m_frequency.find(token);
        ranked.emplace_back(found == m_frequency.end() ? 0 : found->second, token);
    }
    std::ranges::sort(ranked);
    std::vector<Token> ordered;
    ordered.reserve(ranked.size());
    for (const auto& [frequency, token] : ranked) {
        ordered.push_back(token);
    }
    return ordered;
}

std::optional<std::size_t> TSimilarTextIndex::MostSimilar(std::string_view text) const
{
    const std::vector<Token> tokens = Trigrams(text);
    const double size = static_cast<double>(tokens.size());
    const double shortest = m_threshold * size / (2.0 - m_threshold) - 1e-9;
    const double longest = (2.0 - m_threshold) * size / m_threshold + 1e-9;

    // Only trigrams some indexed text holds can be shared. Of those, a similar text must share one
    // among all but the last (least overlap − 1): the overlap bound comes from the whole text.
    std::vector<Token> known;
    known.reserve(tokens.size());
    for (Token token : tokens) {
        if (m_frequency.contains(token)) {
            known.push_back(token);
        }
    }
    const std::vector<Token> ordered = ByRarity(known);
    const std::size_t wholePrefix = PrefixLength(tokens.size());
    const std::size_t dropped = tokens.size() - known.size();
    const std::size_t prefix = wholePrefix > dropped ? wholePrefix - dropped : 0;

    // Shared trigrams found so far per text; −1 once a text cannot reach the threshold any more: the
    // trigrams after the current place, in both texts, are all it has left to share.
    std::vector<std::int32_t> shared(m_tokens.size(), 0);
    std::vector<std::uint32_t> candidates;
    for (std::size_t k = 0; k < prefix; ++k) {
        auto found = m_postings.find(ordered[k]);
        if (found == m_postings.end()) {
            continue;
        }
        for (const auto& [candidate, place] : found->second) {
            std::int32_t& count = shared[candidate];
            const std::size_t otherSize = m_tokens[candidate].size();
            if (count < 0 || static_cast<double>(otherSize) < shortest ||
                static_cast<double>(otherSize) > longest) {
                continue;
            }
            const double needed =
                std::ceil(m_threshold * (size + static_cast<double>(otherSize)) / 2.0 - 1e-9);
            const std::size_t left = std::min(ordered.size() - k - 1, otherSize - place - 1);
            if (static_cast<double>(count) + 1.0 + static_cast<double>(left) < needed) {
                count = -1;
                continue;
            }
            if (count == 0) {
                candidates.push_back(candidate);
            }
            ++count;
        }
    }
    std::erase_if(candidates, [&](std::uint32_t candidate) { return shared[candidate] < 0; });
    std::ranges::sort(candidates);

    std::optional<std::size_t> best;
    double bestScore = 0.0;
    for (std::uint32_t candidate : candidates) {
        const std::vector<Token>& other = m_tokens[candidate];
        const double score = Dice(Overlap(tokens, other), tokens.size(), other.size());
        // Candidates come in text order, so a tie keeps the earlier text.
        if (score >= m_threshold - 1e-9 && score > bestScore) {
            best = candidate;
            bestScore = score;
        }
    }
    return best;
}

} // namespace verdanis
