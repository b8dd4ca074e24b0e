/*
 * Keeps a partial scratch copy whose unwritten stretches (Gaps) still live in the origin file, and
 * deletes the copy when the object is destroyed. Complete checks that a byte range overlaps no
 * gap. Fill copies the overlapping parts from the origin and keeps each gap's untouched
 * remainders. Pieces splits a range into in-order stretches read from the copy or the origin,
 * relying on Gaps being sorted.
 */
#include "archive/MpqScratchFile.h"

#include "platform/FileSystem.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace verdanis {

MpqScratchFile::~MpqScratchFile()
{
    std::error_code ignored;
    // The error_code overload keeps the destructor from throwing; a file already gone is ignored.
    std::filesystem::remove(Path, ignored);
}

namespace {

std::uint64_t End(std::uint64_t offset, std::uint64_t size)
{
    // Clamps instead of wrapping, so FillAll's (0, UINT64_MAX) reaches the end of every gap.
    return size > UINT64_MAX - offset ? UINT64_MAX : offset + size;
}

} // namespace

bool MpqScratchFile::Complete(std::uint64_t offset, std::uint64_t size) const
{
    const std::uint64_t end = End(offset, size);
    return std::ranges::none_of(
        Gaps, [&](const Gap& gap) { return gap.Offset < end && gap.Offset + gap.Size > offset; });
}

bool MpqScratchFile::Fill(std::uint64_t offset, std::uint64_t size)
{
    if (Complete(offset, size)) {
        return true;
    }
    const std::uint64_t end = End(offset, size);
    auto touched = [&](const Gap& gap) { return gap.Offset < end && gap.Offset + gap.Size > offset; };
    using FilePtr = std::unique_ptr<std::FILE, decltype(&std::fclose)>;
    FilePtr copy(OpenFileStream(Path, "r+b"), std::fclose);
    FilePtr origin(OpenFileStream(Origin, "rb"), std::fclose);
    if (!copy || !origin) {
        return false;
    }
    // The remaining gaps are built aside and assigned only on success, so any failure leaves Gaps
    // unchanged.
    std::vector<Gap> left;
    for (const Gap& gap : Gaps) {
        if (!touched(gap)) {
            left.push_back(gap);
            continue;
        }
        // Example: gap {100, 50, origin 1000} and range 120..130 copy origin 1020..1030 to 120,
        // leaving gaps {100, 20, 1000} and {130, 20, 1030}.
        const std::uint64_t from = std::max(gap.Offset, offset);
        const std::uint64_t to = std::min(gap.Offset + gap.Size, end);
        if (SeekFile(copy.get(), from) != 0 ||
            !CopyFileRange(origin.get(), gap.OriginOffset + (from - gap.Offset), to - from, copy.get())) {
            return false; // the gaps stay as they were: what was written is written again next time
        }
        if (from > gap.Offset) {
            left.push_back({gap.Offset, from - gap.Offset, gap.OriginOffset});
        }
        if (to < gap.Offset + gap.Size) {
            left.push_back({to, gap.Offset + gap.Size - to, gap.OriginOffset + (to - gap.Offset)});
        }
    }
    // Closing flushes the writes; if that fails the bytes may not be there, so Gaps is not
    // updated.
    if (std::fclose(copy.release()) != 0) {
        return false;
    }
    Gaps = std::move(left);
    return true;
}

std::vector<MpqScratchFile::Piece> MpqScratchFile::Pieces(std::uint64_t offset, std::uint64_t size) const
{
    std::vector<Piece> pieces;
    const std::uint64_t end = End(offset, size);
    std::uint64_t at = offset;
    for (const Gap& gap : Gaps) {
        if (gap.Offset + gap.Size <= at) {
            continue;
        }
        if (gap.Offset >= end) {
            break;
        }
        if (gap.Offset > at) {
            pieces.push_back({false, at, gap.Offset - at});
            at = gap.Offset;
        }
        const std::uint64_t to = std::min(gap.Offset + gap.Size, end);
        // The origin offset advances by how far the stretch starts inside the gap.
        pieces.push_back({true, gap.OriginOffset + (at - gap.Offset), to - at});
        at = to;
    }
    if (at < end) {
        pieces.push_back({false, at, end - at});
    }
    return pieces;
}

} // namespace verdanis
