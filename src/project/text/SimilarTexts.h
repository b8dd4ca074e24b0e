#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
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
class SimilarTextIndex
{
public:
    // texts must outlive the index. threshold is in (0, 1].
    SimilarTextIndex(std::vector<std::string_view> texts, double threshold);

    // The place (in the texts given) of the text most like text whose similarity reaches the threshold;
    // of equally similar ones the first. None when no text is similar enough. Searches reuse buffers
    // held by the index, so one index serves one thread at a time; see Buffers for more.
    std::optional<std::size_t> MostSimilar(std::string_view text) const;
    class Buffers;
    // The same with buffers of the caller's: threads that each have their own search one index at
    // the same time.
    std::optional<std::size_t> MostSimilar(std::string_view text, Buffers& buffers) const;

    struct Found
    {
        std::size_t Text; // the place in the texts given
        double Score;     // TextSimilarity with the text searched for
    };
    // Up to count texts most like text whose similarity reaches threshold (at least the index's),
    // best first; of equally similar ones the first given first.
    std::vector<Found> MostSimilarTexts(std::string_view text, std::size_t count, double threshold) const;

private:
    // The score a first search asks for before the threshold's own.
    static constexpr double kCloseMatch = 0.9;

    using Token = std::uint32_t; // a trigram's three bytes
    using Rank = std::uint32_t;  // a trigram's place in rarity order among the indexed texts

    // A text whose prefix holds a trigram: its place there and the text's trigram count.
    struct Posting
    {
        std::uint32_t Text;
        std::uint32_t Place;
        std::uint32_t Size;
    };
    // A text found while probing: trigrams shared so far (−1 once it cannot reach the threshold) and
    // the most it can still share after them.
    struct Candidate
    {
        std::int32_t Shared = 0;
        std::uint32_t Left = 0;
    };
    // Trigram → number by open addressing: every trigram of every indexed text is looked up, and a
    // node-based map would allocate for each distinct one.
    class TrigramTable
    {
    public:
        // The number of token; a new token gets number next (added tells).
        std::uint32_t Insert(Token token, std::uint32_t next, bool& added);
        std::optional<std::uint32_t> Find(Token token) const;
        // Each number n becomes to[n].
        void Renumber(const std::vector<std::uint32_t>& to);

    private:
        std::size_t Home(Token token) const;
        void Grow();

        std::vector<std::uint64_t> m_slots = std::vector<std::uint64_t>(1024); // (token + 1) << 32 | number
        std::size_t m_used = 0;
    };
    struct Ranked
    {
        double Bound;
        std::uint32_t Text;
    };

    // Bitmaps of ranks, all clear between uses, for ArrangePrefix.
    struct RankMarks
    {
        std::vector<std::uint64_t> words; // a bit for each rank
        std::vector<std::uint64_t> used;  // a bit for each word of words
        // Sized for an index of rankCount ranks.
        void Size(std::size_t rankCount);
    };
    // The prefix smallest of ranks (distinct, each below the rank count marks are sized for) first
    // and sorted, the rest after them in any order. Small runs are selected and sorted; the others
    // are marked in bitmaps and read back in order, which costs no comparisons and so none of the
    // mispredicted branches that make a sort of a few hundred ranks slow.
    static void ArrangePrefix(std::span<Rank> ranks, std::size_t prefix, RankMarks& marks,
                              std::vector<Rank>& scratch);
    // Prepares buffers.ordered and buffers.marks for text; its trigram count.
    std::size_t Order(std::string_view text, Buffers& buffers) const;
    // The count closest texts reaching threshold, for the text whose ranks buffers.ordered holds.
    std::vector<Found> Search(std::size_t tokenCount, double threshold, std::size_t count,
                              Buffers& buffers) const;
    // How many trigrams of a text of size tokens form the prefix that must meet those of any text
    // reaching threshold with it.
    static std::size_t PrefixLength(std::size_t size, double threshold);
    // The trigrams other shares with the text marked in buffers.marks when that reaches least;
    // otherwise anything below least, found as soon as the trigrams left cannot make up the difference.
    static std::size_t CountShared(std::span<const Rank> other, std::size_t least, const Buffers& buffers);
    std::span<const Rank> RanksOf(std::uint32_t text) const
    {
        return {m_ranks.data() + m_starts[text], m_starts[text + 1] - m_starts[text]};
    }

    double m_threshold;
    // Rarity order: by how many texts hold a trigram, then as first met.
    TrigramTable m_rank;
    // The distinct trigrams of all texts as ranks, back to back, text i's run from m_starts[i]; each
    // run's prefix (PrefixLength) holds its rarest trigrams, sorted, the rest follow unsorted.
    std::vector<Rank> m_ranks;
    std::vector<std::uint32_t> m_starts;
    // For each rank, from m_postingStarts[rank]: the texts whose prefix holds it, shortest first.
    std::vector<Posting> m_postings;
    std::vector<std::uint32_t> m_postingStarts;

    // For each size a similar text can have (from the shortest): the overlap it needs and how much
    // of its prefix counts (all of it at the index's threshold).
    struct SizeBounds
    {
        std::uint32_t Needed;
        std::uint32_t Prefix;
    };

public:
    // What a search works in, kept between searches to save allocating it again.
    class Buffers
    {
        friend class SimilarTextIndex;
        std::vector<Candidate> found; // by text, all zero between searches
        std::vector<std::uint32_t> candidates;
        std::vector<Token> tokens;
        std::vector<Token> missing; // the text's trigrams no indexed text holds, repeats included
        std::vector<Rank> ordered;  // the others, each once: the prefix sorted, the rest after it
        std::vector<Ranked> ranked;
        std::vector<SizeBounds> bySize;
        std::vector<std::uint32_t> marks; // by rank: mark where the text searched for holds it
        std::uint32_t mark = 0;
        RankMarks arrange;
    };

private:
    std::vector<Found> MostSimilarTexts(std::string_view text, std::size_t count, double threshold,
                                        Buffers& buffers) const;

    mutable Buffers m_buffers;
};

} // namespace verdanis
