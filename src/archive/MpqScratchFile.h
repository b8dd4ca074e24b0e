#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace verdanis {

// A copy the archive layer made of a file (an archive stored inside another, taken out so that the
// library can open it), removed when the last holder lets go of it.
//
// A copy may be made in part: the large stretches that are the origin's bytes as they are (the
// inside of a map's big imports, stored as they are in a campaign) stay gaps until something reads
// them, and a rewrite takes them from the origin instead. Their bytes are then copied once, into the
// rewrite, rather than into the copy first. The origin must stay as it is while the copy has gaps.
struct MpqScratchFile
{
    // Size bytes of the copy from Offset on, not written yet: the origin's bytes from OriginOffset on.
    struct Gap
    {
        std::uint64_t Offset = 0;
        std::uint64_t Size = 0;
        std::uint64_t OriginOffset = 0;
    };
    // A stretch of the copy's bytes, and where they are now: in the copy, or still in the origin.
    struct Piece
    {
        bool InOrigin = false;
        std::uint64_t Offset = 0; // in the copy, or in the origin when InOrigin
        std::uint64_t Size = 0;
    };

    explicit MpqScratchFile(std::filesystem::path path) : Path(std::move(path)) {}
    ~MpqScratchFile();
    MpqScratchFile(const MpqScratchFile&) = delete;
    MpqScratchFile& operator=(const MpqScratchFile&) = delete;

    bool HasGaps() const { return !Gaps.empty(); }
    // Whether size bytes from offset on are all in the copy.
    bool Complete(std::uint64_t offset, std::uint64_t size) const;
    // Writes into the copy whatever of size bytes from offset on is still a gap; false when it cannot
    // (errno says why).
    bool Fill(std::uint64_t offset, std::uint64_t size);
    bool FillAll() { return Fill(0, UINT64_MAX); }
    // Size bytes of the copy from offset on, piece by piece, in order.
    std::vector<Piece> Pieces(std::uint64_t offset, std::uint64_t size) const;

    std::filesystem::path Path;
    std::filesystem::path Origin;
    std::vector<Gap> Gaps; // in order, none touching another
};

} // namespace verdanis
