#include "project/text/SimilarTexts.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <string>

namespace verdanis {
namespace {

using Token = std::uint32_t;

constexpr char kStart = '\x02';
constexpr char kEnd = '\x03';

// The trigrams of text in text order, repeats included, into tokens (emptied first): a window of
// three bytes slid over the text padded with two start and two end marks.
void AllTrigrams(std::string_view text, std::vector<Token>& tokens)
{
    tokens.resize(text.size() + 2);
    Token window =
        static_cast<Token>(static_cast<unsigned char>(kStart)) << 8 | static_cast<unsigned char>(kStart);
    std::size_t next = 0;
    auto slide = [&](char byte) {
        window = (window << 8 | static_cast<unsigned char>(byte)) & 0xFFFFFFU;
        tokens[next++] = window;
    };
    for (const char byte : text) {
        slide(byte);
    }
    slide(kEnd);
    slide(kEnd);
}

// The distinct trigrams of text, sorted by value.
std::vector<Token> Trigrams(std::string_view text)
{
    std::vector<Token> tokens;
    AllTrigrams(text, tokens);
    std::ranges::sort(tokens);
    tokens.erase(std::ranges::unique(tokens).begin(), tokens.end());
    return tokens;
}

// The trigrams two sorted sets share, when that reaches least; otherwise anything below least, found
// as soon as the trigrams left in the shorter remainder cannot make up the difference.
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
    return Dice(OverlapOfAtLeast(x, y, 0), x.size(), y.size());
}

std::size_t SimilarTextIndex::TrigramTable::Home(Token token) const
{
    return (static_cast<std::uint64_t>(token) * 0x9E3779B97F4A7C15ULL >> 32) & (m_slots.size() - 1);
}

std::uint32_t SimilarTextIndex::TrigramTable::Insert(Token token, std::uint32_t next, bool& added)
{
    const std::uint64_t key = static_cast<std::uint64_t>(token) + 1;
    for (std::size_t i = Home(token);; i = (i + 1) & (m_slots.size() - 1)) {
        if (m_slots[i] >> 32 == key) {
            added = false;
            return static_cast<std::uint32_t>(m_slots[i]);
        }
        if (m_slots[i] == 0) {
            m_slots[i] = key << 32 | next;
            added = true;
            if (++m_used * 2 > m_slots.size()) {
                Grow();
            }
            return next;
        }
    }
}

std::optional<std::uint32_t> SimilarTextIndex::TrigramTable::Find(Token token) const
{
    const std::uint64_t key = static_cast<std::uint64_t>(token) + 1;
    for (std::size_t i = Home(token);; i = (i + 1) & (m_slots.size() - 1)) {
        if (m_slots[i] >> 32 == key) {
            return static_cast<std::uint32_t>(m_slots[i]);
        }
        if (m_slots[i] == 0) {
            return std::nullopt;
        }
    }
}

void SimilarTextIndex::TrigramTable::Renumber(const std::vector<std::uint32_t>& to)
{
    for (std::uint64_t& slot : m_slots) {
        if (slot != 0) {
            slot = slot >> 32 << 32 | to[static_cast<std::uint32_t>(slot)];
        }
    }
}

void SimilarTextIndex::TrigramTable::Grow()
{
    std::vector<std::uint64_t> old(m_slots.size() * 2);
    old.swap(m_slots);
    for (std::uint64_t slot : old) {
        if (slot != 0) {
            std::size_t i = Home(static_cast<Token>((slot >> 32) - 1));
            while (m_slots[i] != 0) {
                i = (i + 1) & (m_slots.size() - 1);
            }
            m_slots[i] = slot;
        }
    }
}

SimilarTextIndex::SimilarTextIndex(std::vector<std::string_view> texts, double threshold)
    : m_threshold(threshold)
{
    // Trigrams numbered as first met, with how many texts hold each. A repeat within one text is told
    // by the last text that held the trigram; it is written and then written over, which costs less
    // than a branch that guesses wrong about every fifth trigram.
    struct Held
    {
        std::uint32_t Texts = 0;
        std::uint32_t LastText = std::numeric_limits<std::uint32_t>::max();
    };
    std::vector<Held> held;
    std::vector<Token> all;
    std::size_t bytes = 0;
    for (std::string_view text : texts) {
        bytes += text.size() + 2;
    }
    m_ranks.reserve(bytes);
    m_starts.reserve(texts.size() + 1);
    m_starts.push_back(0);
    for (std::uint32_t i = 0; i < texts.size(); ++i) {
        AllTrigrams(texts[i], all);
        // Each text's numbers take the place of its trigrams, repeats written over.
        std::size_t distinct = 0;
        for (const Token token : all) {
            bool added = false;
            const std::uint32_t number = m_rank.Insert(token, static_cast<std::uint32_t>(held.size()), added);
            if (added) {
                held.emplace_back();
            }
            Held& trigram = held[number];
            const std::uint32_t first = trigram.LastText != i ? 1 : 0;
            trigram.Texts += first;
            trigram.LastText = i;
            all[distinct] = number;
            distinct += first;
        }
        m_ranks.insert(m_ranks.end(), all.begin(), all.begin() + static_cast<std::ptrdiff_t>(distinct));
        m_starts.push_back(static_cast<std::uint32_t>(m_ranks.size()));
    }

    // Renumbered in rarity order, so that each text's sorted run is its rarity order: by a count of
    // the trigrams of each frequency, which is cheaper than a sort of all of them, equally rare ones
    // as first met (any one order finds the same texts, only rarer first finds them sooner).
    std::vector<std::uint32_t> ofFrequency(texts.size() + 2, 0);
    for (const Held& trigram : held) {
        ++ofFrequency[trigram.Texts + 1];
    }
    for (std::size_t f = 1; f < ofFrequency.size(); ++f) {
        ofFrequency[f] += ofFrequency[f - 1];
    }
    std::vector<Rank> rankOf(held.size());
    for (std::uint32_t t = 0; t < rankOf.size(); ++t) {
        rankOf[t] = ofFrequency[held[t].Texts]++;
    }
    m_rank.Renumber(rankOf);
    for (Rank& rank : m_ranks) {
        rank = rankOf[rank];
    }
    // Only a text's prefix is probed in order; its other trigrams are only counted (CountShared), so
    // they need not be sorted, which saves most of sorting every text.
    RankMarks marks;
    marks.Size(rankOf.size());
    std::vector<Rank> scratch;
    for (std::size_t i = 0; i + 1 < m_starts.size(); ++i) {
        const std::span<Rank> ranks(m_ranks.data() + m_starts[i], m_starts[i + 1] - m_starts[i]);
        ArrangePrefix(ranks, PrefixLength(ranks.size(), m_threshold), marks, scratch);
    }

    m_postingStarts.assign(held.size() + 1, 0);
    for (std::uint32_t i = 0; i + 1 < m_starts.size(); ++i) {
        const std::span<const Rank> ranks = RanksOf(i);
        for (Rank rank : ranks.first(PrefixLength(ranks.size(), m_threshold))) {
            ++m_postingStarts[rank + 1];
        }
    }
    for (std::size_t r = 1; r < m_postingStarts.size(); ++r) {
        m_postingStarts[r] += m_postingStarts[r - 1];
    }
    m_postings.resize(m_postingStarts.back());
    // Filled shortest text first (then in text order), so each list comes out in that order, which
    // lets a search skip the texts too short or too long for the threshold.
    std::vector<std::uint32_t> bySize(texts.size());
    for (std::uint32_t i = 0; i < bySize.size(); ++i) {
        bySize[i] = i;
    }
    std::ranges::stable_sort(bySize, {}, [this](std::uint32_t i) { return m_starts[i + 1] - m_starts[i]; });
    std::vector<std::uint32_t> filled(m_postingStarts.begin(), m_postingStarts.end() - 1);
    for (std::uint32_t i : bySize) {
        const std::span<const Rank> ranks = RanksOf(i);
        const std::size_t prefix = PrefixLength(ranks.size(), m_threshold);
        for (std::size_t k = 0; k < prefix; ++k) {
            m_postings[filled[ranks[k]]++] =
                Posting{i, static_cast<std::uint32_t>(k), static_cast<std::uint32_t>(ranks.size())};
        }
    }
}

void SimilarTextIndex::RankMarks::Size(std::size_t rankCount)
{
    if (words.size() != (rankCount + 63) / 64) {
        words.assign((rankCount + 63) / 64, 0);
        used.assign((words.size() + 63) / 64, 0);
    }
}

void SimilarTextIndex::ArrangePrefix(std::span<Rank> ranks, std::size_t prefix, RankMarks& marks,
                                     std::vector<Rank>& scratch)
{
    // Marks read back cost a read of every word of the used bitmap; below that many ranks a selection
    // and a sort cost less.
    if (ranks.size() < marks.used.size()) {
        const auto prefixEnd = ranks.begin() + static_cast<std::ptrdiff_t>(prefix);
        if (prefixEnd != ranks.end()) {
            std::nth_element(ranks.begin(), prefixEnd, ranks.end());
        }
        std::sort(ranks.begin(), prefixEnd);
        return;
    }
    if (prefix == 0) {
        return;
    }
    scratch.assign(ranks.begin(), ranks.end());
    for (const Rank rank : scratch) {
        marks.words[rank / 64] |= std::uint64_t{1} << (rank % 64);
        marks.used[rank / 4096] |= std::uint64_t{1} << (rank / 64 % 64);
    }
    std::size_t taken = 0;
    for (std::size_t used = 0; taken < prefix; ++used) {
        for (std::uint64_t words = marks.used[used]; words != 0 && taken < prefix; words &= words - 1) {
            const std::size_t word = used * 64 + static_cast<std::size_t>(std::countr_zero(words));
            for (std::uint64_t bits = marks.words[word]; bits != 0 && taken < prefix; bits &= bits - 1) {
                ranks[taken++] =
                    static_cast<Rank>(word * 64 + static_cast<std::size_t>(std::countr_zero(bits)));
            }
        }
    }
    for (const Rank rank : scratch) {
        marks.words[rank / 64] = 0;
        marks.used[rank / 4096] = 0;
    }
    // The rest after the prefix: the ranks above its last, gathered without a branch.
    const Rank highest = ranks[prefix - 1];
    std::size_t rest = 0;
    for (const Rank rank : scratch) {
        scratch[rest] = rank;
        rest += rank > highest ? 1 : 0;
    }
    std::copy_n(scratch.begin(), rest, ranks.begin() + static_cast<std::ptrdiff_t>(prefix));
}

std::size_t SimilarTextIndex::PrefixLength(std::size_t size, double threshold)
{
    // A text of n trigrams reaches the threshold t only with a text of at least t·n/(2−t) trigrams,
    // and then they share at least that many: all but the last overlap−1 of its trigrams (in any one
    // order) must hold a shared one. The small slack keeps rounding from cutting the prefix short.
    const double overlap = std::ceil(threshold * static_cast<double>(size) / (2.0 - threshold) - 1e-9);
    const auto least = static_cast<std::size_t>(std::max(overlap, 1.0));
    return least > size ? 0 : size - least + 1;
}

std::size_t SimilarTextIndex::Order(std::string_view text, Buffers& buffers) const
{
    // Only trigrams some indexed text holds can be shared; in rarity order they are the text's side of
    // every comparison. Marking them tells a repeat and serves the counting of each candidate's; the
    // others are only counted.
    AllTrigrams(text, buffers.tokens);
    if (++buffers.mark == 0) {
        std::ranges::fill(buffers.marks, 0);
        buffers.mark = 1;
    }
    buffers.ordered.clear();
    buffers.missing.clear();
    for (const Token token : buffers.tokens) {
        if (const std::optional<Rank> rank = m_rank.Find(token)) {
            if (buffers.marks[*rank] != buffers.mark) {
                buffers.marks[*rank] = buffers.mark;
                buffers.ordered.push_back(*rank);
            }
        } else {
            buffers.missing.push_back(token);
        }
    }
    std::ranges::sort(buffers.missing);
    const auto missing =
        static_cast<std::size_t>(std::ranges::unique(buffers.missing).begin() - buffers.missing.begin());
    const std::size_t tokenCount = buffers.ordered.size() + missing;
    // As in the index, only the prefix is probed in order (the longest any search asks for is the
    // index's own threshold's); the rest are only counted.
    const std::size_t wholePrefix = PrefixLength(tokenCount, m_threshold);
    const std::size_t prefix = wholePrefix > missing ? wholePrefix - missing : 0;
    ArrangePrefix(buffers.ordered, prefix, buffers.arrange, buffers.tokens);
    return tokenCount;
}

std::optional<std::size_t> SimilarTextIndex::MostSimilar(std::string_view text) const
{
    return MostSimilar(text, m_buffers);
}

std::optional<std::size_t> SimilarTextIndex::MostSimilar(std::string_view text, Buffers& buffers) const
{
    const std::vector<Found> found = MostSimilarTexts(text, 1, m_threshold, buffers);
    return found.empty() ? std::nullopt : std::optional(found.front().Text);
}

std::vector<SimilarTextIndex::Found>
SimilarTextIndex::MostSimilarTexts(std::string_view text, std::size_t count, double threshold) const
{
    return MostSimilarTexts(text, count, threshold, m_buffers);
}

std::vector<SimilarTextIndex::Found> SimilarTextIndex::MostSimilarTexts(std::string_view text,
                                                                        std::size_t count, double threshold,
                                                                        Buffers& buffers) const
{
    if (count == 0) {
        return {};
    }
    // Buffers are sized for the index at their first search on it.
    if (buffers.found.size() != m_starts.size() - 1) {
        buffers.found.assign(m_starts.size() - 1, Candidate{});
    }
    if (buffers.marks.size() != m_postingStarts.size() - 1) {
        buffers.marks.assign(m_postingStarts.size() - 1, 0);
        buffers.mark = 0;
    }
    buffers.arrange.Size(m_postingStarts.size() - 1);
    threshold = std::max(threshold, m_threshold);
    const std::size_t tokenCount = Order(text, buffers);
    // An edited text mostly has a far closer match than the threshold asks, and a search for a
    // higher one probes shorter prefixes among fewer lengths. When it finds count texts they are also
    // the best at the threshold, since any better or equal text reaches it too.
    if (threshold < kCloseMatch) {
        if (auto close = Search(tokenCount, kCloseMatch, count, buffers); close.size() == count) {
            return close;
        }
    }
    return Search(tokenCount, threshold, count, buffers);
}

std::vector<SimilarTextIndex::Found> SimilarTextIndex::Search(std::size_t tokenCount, double threshold,
                                                              std::size_t count, Buffers& buffers) const
{
    const double size = static_cast<double>(tokenCount);
    // The sizes of texts that can reach the threshold, and for each the overlap it needs and (for a
    // threshold above the index's) the part of its prefix that counts, worked out once per search
    // rather than for every posting.
    const auto shortest =
        static_cast<std::uint32_t>(std::max(0.0, std::ceil(threshold * size / (2.0 - threshold) - 1e-9)));
    const auto longest = static_cast<std::uint32_t>(std::floor((2.0 - threshold) * size / threshold + 1e-9));
    const bool ownThreshold = threshold == m_threshold;
    buffers.bySize.clear();
    for (std::uint32_t other = shortest; other <= longest; ++other) {
        buffers.bySize.push_back(
            {static_cast<std::uint32_t>(
                 std::ceil(threshold * (size + static_cast<double>(other)) / 2.0 - 1e-9)),
             ownThreshold ? other : static_cast<std::uint32_t>(PrefixLength(other, threshold))});
    }

    // A similar text must share one trigram among all but the last (least overlap − 1): the overlap
    // bound comes from the whole text, including the trigrams no indexed text holds.
    const std::span<const Rank> ordered = buffers.ordered;
    const std::size_t wholePrefix = PrefixLength(tokenCount, threshold);
    const std::size_t dropped = tokenCount - ordered.size();
    const std::size_t prefix = wholePrefix > dropped ? wholePrefix - dropped : 0;

    // Shared trigrams found so far per text, and what it can still share: the trigrams after the
    // current place, in both texts' rarity order (a shared trigram before it in either text would lie
    // in both prefixes and have been counted). A text that cannot reach the threshold is dropped.
    buffers.candidates.clear();
    for (std::size_t k = 0; k < prefix; ++k) {
        const Posting* posting = m_postings.data() + m_postingStarts[ordered[k]];
        const Posting* const last = m_postings.data() + m_postingStarts[ordered[k] + 1];
        posting =
            std::partition_point(posting, last, [shortest](const Posting& p) { return p.Size < shortest; });
        const std::size_t orderedLeft = ordered.size() - k - 1;
        for (; posting != last && posting->Size <= longest; ++posting) {
            Candidate& seen = buffers.found[posting->Text];
            const SizeBounds& bounds = buffers.bySize[posting->Size - shortest];
            // The index holds each text's prefix for its own threshold; a higher one needs less.
            if (seen.Shared < 0 || posting->Place >= bounds.Prefix) {
                continue;
            }
            if (seen.Shared == 0) {
                buffers.candidates.push_back(posting->Text);
            }
            const std::size_t left = std::min(orderedLeft, std::size_t{posting->Size} - posting->Place - 1);
            if (static_cast<std::size_t>(seen.Shared) + 1 + left < bounds.Needed) {
                seen.Shared = -1;
                continue;
            }
            ++seen.Shared;
            seen.Left = static_cast<std::uint32_t>(left);
        }
    }

    // The live candidates, most promising first: by the best score each can still reach, then in
    // text order. Once that bound falls below the best score found, no later one can beat it.
    buffers.ranked.clear();
    for (std::uint32_t candidate : buffers.candidates) {
        Candidate& seen = buffers.found[candidate];
        if (seen.Shared > 0) {
            buffers.ranked.push_back({Dice(static_cast<std::size_t>(seen.Shared) + seen.Left, tokenCount,
                                           m_starts[candidate + 1] - m_starts[candidate]),
                                      candidate});
        }
        seen = Candidate{};
    }
    std::ranges::sort(buffers.ranked, [](const Ranked& a, const Ranked& b) {
        return a.Bound != b.Bound ? a.Bound > b.Bound : a.Text < b.Text;
    });

    // The best so far, best first; once count are found, the last one's score is the one to beat.
    std::vector<Found> best;
    auto beaten = [](const Found& a, const Found& b) {
        return a.Score != b.Score ? a.Score > b.Score : a.Text < b.Text;
    };
    for (const Ranked& candidate : buffers.ranked) {
        const double bar = best.size() == count ? best.back().Score : 0.0;
        // The bound is an upper limit of the score, computed the same way, so a tie can still come.
        if (best.size() == count && candidate.Bound < bar) {
            break;
        }
        const std::span<const Rank> other = RanksOf(candidate.Text);
        // Below this overlap a text can neither reach the threshold nor tie the last kept; the slack
        // errs on the side of counting to the end.
        const double aim = std::max(threshold, bar) - 1e-9;
        const auto least = static_cast<std::size_t>(
            std::max(0.0, std::ceil(aim * (size + static_cast<double>(other.size())) / 2.0 - 1e-6)));
        const double score = Dice(CountShared(other, least, buffers), tokenCount, other.size());
        if (score < threshold - 1e-9) {
            continue;
        }
        const Found found{candidate.Text, score};
        if (best.size() == count && !beaten(found, best.back())) {
            continue;
        }
        best.insert(std::ranges::upper_bound(best, found, beaten), found);
        if (best.size() > count) {
            best.pop_back();
        }
    }
    return best;
}

std::size_t SimilarTextIndex::CountShared(std::span<const Rank> other, std::size_t least,
                                          const Buffers& buffers)
{
    std::size_t shared = 0;
    for (std::size_t k = 0; k < other.size(); ++k) {
        if (shared + (other.size() - k) < least) {
            break;
        }
        shared += buffers.marks[other[k]] == buffers.mark ? 1 : 0;
    }
    return shared;
}

} // namespace verdanis
