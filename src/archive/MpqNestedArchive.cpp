#include "archive/MpqArchiveImpl.h"
#include "archive/MpqLayout.h"

#include "platform/FileSystem.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace verdanis {
namespace {

using FilePtr = std::unique_ptr<std::FILE, decltype(&std::fclose)>;

// What the library unpacks at a time into the scratch copy: a file is never whole in memory.
constexpr DWORD kChunk = 1 << 20;

// Stored files smaller than this are copied out with the tables rather than compared where they lie:
// the lists and texts a reader opens first are among them, and comparing saves nothing on so few bytes.
constexpr std::uint64_t kCompareAtLeast = 64u << 10;

// Whether a block holds the file's bytes as they are, one after another: nothing packed, nothing
// encrypted, no flag this layer does not know.
bool StoredAsIs(const mpq::BlockEntry& block)
{
    return (block.Flags & ~(mpq::kFileExists | mpq::kFileSingleUnit)) == 0 &&
           (block.Flags & mpq::kFileExists) != 0 && block.CompressedSize >= block.FileSize;
}

// A packed file whose sectors may be copied by the kernel where they are kept as they are: compressed
// in sectors, neither encrypted (the table and the sectors would need the key) nor with checksums.
bool InSectors(const mpq::BlockEntry& block)
{
    return (block.Flags & mpq::kFileExists) != 0 && (block.Flags & mpq::kFileCompress) != 0 &&
           (block.Flags &
            (mpq::kFileEncrypted | mpq::kFileSingleUnit | mpq::kFileSectorCrc | mpq::kFileImplode)) == 0 &&
           block.FileSize > 0;
}

// The sector offset table of a file in sectors, read from the archive's file; nothing when it cannot
// be read whole.
std::optional<std::vector<std::uint32_t>>
ReadSectorTable(std::FILE* file, std::uint64_t start, const mpq::BlockEntry& block, std::uint32_t sectorSize)
{
    if (sectorSize == 0) {
        return std::nullopt;
    }
    const std::uint64_t sectors = (static_cast<std::uint64_t>(block.FileSize) - 1) / sectorSize + 1;
    if ((sectors + 1) * 4 > block.CompressedSize) {
        return std::nullopt;
    }
    std::vector<std::uint32_t> offsets(static_cast<std::size_t>(sectors + 1));
    if (SeekFile(file, start) != 0 || std::fread(offsets.data(), 4, offsets.size(), file) != offsets.size()) {
        return std::nullopt;
    }
    return offsets;
}

// Why a copy out of source into a scratch file failed: a short source is the archive's fault, anything
// else the copy's.
ArchiveError CopyFailure(std::FILE* source, std::error_code error)
{
    return std::ferror(source) != 0 || std::feof(source) != 0
               ? MakeError(ArchiveErrorCode::ReadFailed, "a file could not be read whole", error)
               : MakeError(ArchiveErrorCode::WriteFailed, "the scratch file cannot be written", error);
}

// A scratch file for size bytes of a stored archive, open for writing.
struct ScratchOut
{
    std::shared_ptr<MpqScratchFile> File;
    FilePtr Out{nullptr, std::fclose};
};

std::expected<ScratchOut, ArchiveError> MakeScratchOut(std::uint64_t size)
{
    auto path = MakeScratchFile("mpq", size);
    if (!path) {
        return std::unexpected(
            MakeError(ArchiveErrorCode::WriteFailed, "no scratch file for the archive", path.error()));
    }
    ScratchOut made{std::make_shared<MpqScratchFile>(*path),
                    FilePtr(OpenFileStream(*path, "wb"), std::fclose)};
    if (!made.Out) {
        return std::unexpected(MakeError(ArchiveErrorCode::WriteFailed, "the scratch file cannot be written",
                                         LastSystemError()));
    }
    return made;
}

// Stretches of a stored archive at least this long that are the outer archive's bytes as they are
// stay gaps in its scratch copy (MpqScratchFile): a map's large imports, which only the rewrite reads.
constexpr std::uint64_t kLeaveAtLeast = 256u << 10;

// Gaps left only inside the copy's large stored files, where nothing but a read of that very file
// looks: the header, the tables and each file's sector table are filled in, and so is every gap
// elsewhere. False when the copy's layout is not the plain one of files apart from each other and
// from the tables (a protector's, or not an archive): the caller then fills the whole copy.
bool NarrowGaps(MpqScratchFile& copy, std::uint64_t fileSize)
{
    FilePtr stream(OpenFileStream(copy.Path, "rb"), std::fclose);
    if (!stream) {
        return false;
    }
    // Unbuffered: a buffer could keep bytes of a gap from before it was filled.
    std::setvbuf(stream.get(), nullptr, _IONBF, 0);
    const mpq::ReadAt plain = mpq::ReadFromFile(stream.get());
    const mpq::ReadAt read = [&](std::uint64_t offset, void* buffer, std::size_t size) {
        return copy.Fill(offset, size) && plain(offset, buffer, size);
    };
    const auto tables = mpq::CheckArchiveTables(fileSize, read);
    if (!tables || tables->BlockTableInFile == 0) {
        return false;
    }
    std::vector<mpq::BlockEntry> blocks(tables->BlockTableInFile);
    if (!read(tables->BlockTableOffset, blocks.data(), blocks.size() * sizeof(mpq::BlockEntry))) {
        return false;
    }
    mpq::DecryptBlock(blocks.data(), blocks.size() * sizeof(mpq::BlockEntry),
                      mpq::HashString("(block table)", mpq::kHashFileKey));
    const std::uint32_t sectorSize = 512u << tables->SectorSizeShift;

    struct Range
    {
        std::uint64_t Begin;
        std::uint64_t End;
    };
    std::vector<Range> taken = {
        {tables->ArchiveOffset, tables->ArchiveOffset + sizeof(mpq::Header)},
        {tables->HashTableOffset,
         tables->HashTableOffset + std::uint64_t{tables->HashTableSize} * sizeof(mpq::HashEntry)},
        {tables->BlockTableOffset,
         tables->BlockTableOffset + std::uint64_t{tables->BlockTableInFile} * sizeof(mpq::BlockEntry)}};
    std::vector<Range> inside;
    for (const mpq::BlockEntry& block : blocks) {
        if ((block.Flags & mpq::kFileExists) == 0 || block.CompressedSize == 0) {
            continue;
        }
        const std::uint64_t begin = tables->ArchiveOffset + block.Position;
        const std::uint64_t end = begin + block.CompressedSize;
        if (end > fileSize) {
            return false;
        }
        taken.push_back({begin, end});
        const bool packed = (block.Flags & (mpq::kFileCompress | mpq::kFileImplode)) != 0 &&
                            (block.Flags & mpq::kFileSingleUnit) == 0 && block.FileSize > 0;
        const std::uint64_t head = packed ? mpq::SectorTableBytes(block, sectorSize) : 0;
        if ((block.Flags & mpq::kFileEncrypted) == 0 && block.CompressedSize >= kLeaveAtLeast + head) {
            inside.push_back({begin + head, end});
        }
    }
    std::ranges::sort(taken, {}, &Range::Begin);
    for (std::size_t i = 1; i < taken.size(); ++i) {
        if (taken[i].Begin < taken[i - 1].End) {
            return false;
        }
    }
    // Everything of a gap outside the insides of large files is filled in.
    std::ranges::sort(inside, {}, &Range::Begin);
    std::vector<Range> fill;
    for (const MpqScratchFile::Gap& gap : copy.Gaps) {
        std::uint64_t at = gap.Offset;
        const std::uint64_t end = gap.Offset + gap.Size;
        for (const Range& range : inside) {
            if (range.End <= at || range.Begin >= end) {
                continue;
            }
            if (range.Begin > at) {
                fill.push_back({at, range.Begin});
            }
            at = std::min(range.End, end);
        }
        if (at < end) {
            fill.push_back({at, end});
        }
    }
    return std::ranges::all_of(
        fill, [&](const Range& range) { return copy.Fill(range.Begin, range.End - range.Begin); });
}

} // namespace

bool TMpqArchive::OpenNestedArchive(TMpqArchive& outer, std::string_view name, bool readOnly)
{
    auto& impl = *m_impl;
    if (&outer == this) {
        return impl.Fail(ArchiveErrorCode::OpenFailed, "an archive cannot be opened out of itself",
                         std::make_error_code(std::errc::invalid_argument));
    }
    CloseArchive();
    impl.destination.clear();
    impl.error = {};
    auto& from = *outer.m_impl;
    if (from.archive == nullptr) {
        return impl.Fail(ArchiveErrorCode::NotOpen, "no archive is open");
    }
    from.ForgetFile();
    const std::string full = from.Prefixed(name);
    from.model.Learn(full);
    const auto record = from.model.Preferred(full);
    if (record < 0) {
        return impl.Fail(ArchiveErrorCode::FileNotFound, "no file of that name: " + full);
    }
    const MpqBlockRecord& block = from.model.Blocks[from.model.Files[static_cast<std::size_t>(record)].Block];
    if (block.Nested) {
        return impl.OpenNested();
    }
    // An archive inside one read from a copy made in part: the copy made whole first.
    if (from.model.Gapped && !from.model.Gapped->FillAll()) {
        return impl.Fail(ArchiveErrorCode::ReadFailed, "the archive file cannot be read", LastSystemError());
    }
    const std::uint64_t size = block.Contents ? block.Contents->size() : block.Source.FileSize;
    auto made = MakeScratchOut(size);
    if (!made) {
        impl.error = made.error();
        return false;
    }
    auto& [scratch, out] = *made;
    const std::filesystem::path path = scratch->Path;
    scratch->Origin = from.model.Path;
    // A stretch that is the outer's bytes as they are, left out for now: a gap of the copy.
    auto leave = [&](std::uint64_t offset, std::uint64_t length, std::uint64_t originOffset) {
        if (length < kLeaveAtLeast || SeekFile(out.get(), offset + length) != 0) {
            return false;
        }
        scratch->Gaps.push_back({offset, length, originOffset});
        return true;
    };
    errno = 0;
    bool written = true;
    const std::uint64_t start = from.model.ArchiveOffset + block.Source.Position;
    FilePtr source(nullptr, std::fclose);
    std::optional<std::vector<mpq::SectorStretch>> stretches;
    if (!block.Contents && !StoredAsIs(block.Source) && InSectors(block.Source) &&
        start + block.Source.CompressedSize <= from.model.FileSize) {
        source.reset(OpenFileStream(from.model.Path, "rb"));
        if (source) {
            if (auto table = ReadSectorTable(source.get(), start, block.Source, from.model.SectorSize)) {
                stretches = mpq::SectorStretches(*table, block.Source.FileSize, from.model.SectorSize,
                                                 block.Source.CompressedSize);
            }
        }
    }
    if (block.Contents) {
        written = std::fwrite(block.Contents->data(), 1, block.Contents->size(), out.get()) ==
                  block.Contents->size();
    } else if (StoredAsIs(block.Source) && start + size <= from.model.FileSize) {
        // Where the library would read it: the block's bytes are the file.
        source.reset(OpenFileStream(from.model.Path, "rb"));
        if (!source) {
            return impl.Fail(ArchiveErrorCode::ReadFailed, "the archive file cannot be opened",
                             LastSystemError());
        }
        if (!leave(0, size, start) && !CopyFileRange(source.get(), start, size, out.get())) {
            impl.error = CopyFailure(source.get(), LastSystemError());
            return false;
        }
    } else if (stretches) {
        // The sectors kept as they are (most of a map's bytes: its own files are packed already) go
        // from the archive's file to the copy in the kernel; only the packed ones pass through the
        // library, unpacked as it would unpack them in a read of the whole file.
        std::vector<char> buffer;
        for (const mpq::SectorStretch& stretch : *stretches) {
            if (stretch.AsIs) {
                if (!leave(stretch.Offset, stretch.Length, start + stretch.Stored) &&
                    !CopyFileRange(source.get(), start + stretch.Stored, stretch.Length, out.get())) {
                    const std::error_code error = LastSystemError();
                    from.ForgetFile();
                    impl.error = CopyFailure(source.get(), error);
                    return false;
                }
                continue;
            }
            if (from.file == nullptr && !from.OpenRecord(static_cast<std::size_t>(record))) {
                impl.error = from.error;
                return false;
            }
            if (SFileSetFilePointer(from.file, static_cast<LONG>(stretch.Offset), nullptr, FILE_BEGIN) !=
                stretch.Offset) {
                from.ForgetFile();
                return impl.Fail(ArchiveErrorCode::ReadFailed, "a file could not be read whole");
            }
            buffer.resize(std::min<std::size_t>(stretch.Length, kChunk));
            for (std::uint32_t done = 0; written && done < stretch.Length;) {
                const DWORD want = std::min<DWORD>(kChunk, stretch.Length - done);
                DWORD got = 0;
                if (!SFileReadFile(from.file, buffer.data(), want, &got, nullptr) || got != want) {
                    from.ForgetFile();
                    return impl.Fail(ArchiveErrorCode::ReadFailed, "a file could not be read whole");
                }
                written = std::fwrite(buffer.data(), 1, want, out.get()) == want;
                done += want;
            }
            if (!written) {
                break;
            }
        }
        from.ForgetFile();
    } else {
        // Unpacked by the library a piece at a time, so that the file is never whole in memory.
        if (!from.OpenRecord(static_cast<std::size_t>(record))) {
            impl.error = from.error;
            return false;
        }
        const DWORD stated = SFileGetFileSize(from.file, nullptr);
        bool read = stated != SFILE_INVALID_SIZE;
        std::vector<char> buffer(read ? std::min(stated, kChunk) : 0);
        for (DWORD done = 0; read && written && done < stated;) {
            const DWORD want = std::min<DWORD>(kChunk, stated - done);
            DWORD got = 0;
            read = SFileReadFile(from.file, buffer.data(), want, &got, nullptr) && got == want;
            written = read && std::fwrite(buffer.data(), 1, want, out.get()) == want;
            done += want;
        }
        from.ForgetFile();
        if (!read) {
            return impl.Fail(ArchiveErrorCode::ReadFailed, "a file could not be read whole");
        }
    }
    if (!written || std::fclose(out.release()) != 0) {
        return impl.Fail(ArchiveErrorCode::WriteFailed, "the scratch file cannot be written",
                         LastSystemError());
    }
    if (scratch->HasGaps()) {
        std::error_code sized;
        std::filesystem::resize_file(path, size, sized);
        if (sized) {
            return impl.Fail(ArchiveErrorCode::WriteFailed, "the scratch file cannot be written", sized);
        }
        if (!NarrowGaps(*scratch, size) && !scratch->FillAll()) {
            return impl.Fail(ArchiveErrorCode::ReadFailed, "the archive file cannot be read",
                             LastSystemError());
        }
    }
    impl.opening = scratch->HasGaps() ? scratch : nullptr;
    const bool opened = OpenArchive(PathToText(path), readOnly);
    impl.opening.reset();
    if (!opened) {
        return false;
    }
    impl.scratch = std::move(scratch);
    return true;
}

int TMpqArchive::AddArchive(TMpqArchive&& nested, std::string_view archivedName, std::uint32_t flags)
{
    auto& impl = *m_impl;
    if (&nested == this) {
        impl.Fail(ArchiveErrorCode::SourceUnreadable, "an archive cannot be added to itself",
                  std::make_error_code(std::errc::invalid_argument));
        return 0;
    }
    auto& inner = *nested.m_impl;
    auto piece = std::make_shared<MpqNestedArchive>();
    if (inner.archive != nullptr) {
        inner.ForgetFile();
        SFileCloseArchive(inner.archive);
        inner.archive = nullptr;
        piece->Model = std::move(inner.model);
        piece->Scratch = std::move(inner.scratch);
    } else {
        impl.Fail(ArchiveErrorCode::NotOpen, "the archive to add is not open");
    }
    nested.CloseArchive();
    inner.destination.clear();
    if (piece->Model.Path.empty() || !impl.Updatable()) {
        return 0;
    }
    auto plan = PlanMpqArchive(piece->Model);
    if (!plan) {
        impl.error = plan.error();
        return 0;
    }
    const std::uint64_t size = PlannedSize(**plan);
    if (size > 0xFFFFFFFFull) {
        impl.Fail(ArchiveErrorCode::SourceUnreadable, "more bytes than an archive's file can hold",
                  std::make_error_code(std::errc::file_too_large));
        return 0;
    }
    piece->Size = size;
    piece->Plan = std::move(*plan);
    const std::string full = impl.Prefixed(archivedName);
    const auto edit = impl.model.AddNested(full, std::move(piece), (flags & kAddReplace) != 0);
    if (edit == MpqEdit::Taken) {
        impl.Fail(ArchiveErrorCode::AlreadyExists, "the archive already holds " + full);
        return 0;
    }
    return edit == MpqEdit::Replaced ? 2 : 1;
}

bool TMpqArchive::OpenWrittenNested(TMpqArchive& written, std::string_view name, const TMpqArchive& writer)
{
    auto& impl = *m_impl;
    const auto& mine = *writer.m_impl;
    const std::string added = mine.Prefixed(name);
    const auto addedRecord = mine.model.Preferred(added);
    const MpqNestedArchive* piece =
        addedRecord < 0
            ? nullptr
            : mine.model.Blocks[mine.model.Files[static_cast<std::size_t>(addedRecord)].Block].Nested.get();
    auto& from = *written.m_impl;
    if (piece == nullptr || !piece->Plan || &written == this || &writer == this || from.archive == nullptr) {
        return OpenNestedArchive(written, name, true);
    }
    from.ForgetFile();
    const std::string full = from.Prefixed(name);
    from.model.Learn(full);
    const auto record = from.model.Preferred(full);
    if (record < 0) {
        return OpenNestedArchive(written, name, true);
    }
    const MpqBlockRecord& block = from.model.Blocks[from.model.Files[static_cast<std::size_t>(record)].Block];
    const std::uint64_t size = PlannedSize(*piece->Plan);
    const std::uint64_t start = from.model.ArchiveOffset + block.Source.Position;
    if (block.Contents || block.Nested || !StoredAsIs(block.Source) || block.Source.FileSize != size ||
        start + size > from.model.FileSize) {
        return OpenNestedArchive(written, name, true);
    }

    CloseArchive();
    impl.destination.clear();
    impl.error = {};
    FilePtr archive(OpenFileStream(from.model.Path, "rb"), std::fclose);
    FilePtr source(OpenFileStream(PlannedSource(*piece->Plan), "rb"), std::fclose);
    FilePtr origin(nullptr, std::fclose);
    if (!archive || !source) {
        return impl.Fail(ArchiveErrorCode::ReadFailed, "the archive file cannot be opened",
                         LastSystemError());
    }
    auto made = MakeScratchOut(size);
    if (!made) {
        impl.error = made.error();
        return false;
    }
    auto& [scratch, out] = *made;
    auto copyFailed = [&] {
        impl.error = CopyFailure(archive.get(), LastSystemError());
        return false;
    };
    // Everything but the large copies goes to the scratch file, for the library to read; each large
    // copy is compared where the rewrite put it and left out, a hole the library never reads.
    std::vector<std::pair<std::uint64_t, std::uint64_t>> compared;
    std::uint64_t done = 0;
    for (const MpqCopiedStretch& copy : PlannedCopies(*piece->Plan)) {
        if (copy.Size < kCompareAtLeast || copy.Offset < done || copy.Offset + copy.Size > size) {
            continue;
        }
        if (!CopyFileRange(archive.get(), start + done, copy.Offset - done, out.get())) {
            return copyFailed();
        }
        // Against the bytes the rewrite copied: from the copy, or from its origin where it had gaps.
        const auto& gapped = piece->Model.Gapped;
        const std::vector<MpqScratchFile::Piece> pieces =
            gapped ? gapped->Pieces(copy.SourceOffset, copy.Size)
                   : std::vector<MpqScratchFile::Piece>{{false, copy.SourceOffset, copy.Size}};
        std::uint64_t at = start + copy.Offset;
        for (const MpqScratchFile::Piece& part : pieces) {
            if (part.InOrigin && !origin) {
                origin.reset(OpenFileStream(gapped->Origin, "rb"));
                if (!origin) {
                    return impl.Fail(ArchiveErrorCode::ReadFailed, "the archive file cannot be opened",
                                     LastSystemError());
                }
            }
            auto same = SameFileBytes(archive.get(), at, part.InOrigin ? origin.get() : source.get(),
                                      part.Offset, part.Size);
            if (!same) {
                return impl.Fail(ArchiveErrorCode::ReadFailed, "a file could not be read whole",
                                 same.error());
            }
            if (!*same) {
                return impl.Fail(ArchiveErrorCode::ReadFailed, "a file is not as it was written");
            }
            at += part.Size;
        }
        compared.emplace_back(copy.Offset, copy.Size);
        done = copy.Offset + copy.Size;
        if (SeekFile(out.get(), done) != 0) {
            return impl.Fail(ArchiveErrorCode::WriteFailed, "the scratch file cannot be written",
                             LastSystemError());
        }
    }
    if (!CopyFileRange(archive.get(), start + done, size - done, out.get())) {
        return copyFailed();
    }
    if (std::fclose(out.release()) != 0) {
        return impl.Fail(ArchiveErrorCode::WriteFailed, "the scratch file cannot be written",
                         LastSystemError());
    }
    if (!OpenArchive(PathToText(scratch->Path), true)) {
        return false;
    }
    impl.scratch = std::move(scratch);
    for (const auto& [offset, length] : compared) {
        if (offset >= impl.model.ArchiveOffset) {
            impl.sameAsWritten.emplace_back(offset - impl.model.ArchiveOffset, length);
        }
    }
    return true;
}

bool TMpqArchive::ReadsWhole(const TArchiveEntry& file)
{
    auto& impl = *m_impl;
    if (impl.archive != nullptr && file.Number < impl.model.Blocks.size()) {
        const MpqBlockRecord& block = impl.model.Blocks[file.Number];
        const std::pair<std::uint64_t, std::uint64_t> stored{block.Source.Position,
                                                             block.Source.CompressedSize};
        if (block.FromSource && !block.Contents && !block.Nested &&
            std::ranges::find(impl.sameAsWritten, stored) != impl.sameAsWritten.end()) {
            return true;
        }
    }
    return ReadWholeFile(file.Name).has_value();
}

} // namespace verdanis
