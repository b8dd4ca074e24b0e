#include "archive/MpqArchiveImpl.h"

#include "platform/FileSystem.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <vector>

namespace verdanis {
namespace {

using FilePtr = std::unique_ptr<std::FILE, decltype(&std::fclose)>;

// Whether a block holds the file's bytes as they are, one after another: nothing packed, nothing
// encrypted, no flag this layer does not know.
bool StoredAsIs(const mpq::BlockEntry& block)
{
    return (block.Flags & ~(mpq::kFileExists | mpq::kFileSingleUnit)) == 0 &&
           (block.Flags & mpq::kFileExists) != 0 && block.CompressedSize >= block.FileSize;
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
    const std::uint64_t size = block.Contents ? block.Contents->size() : block.Source.FileSize;
    auto path = MakeScratchFile("mpq", size);
    if (!path) {
        return impl.Fail(ArchiveErrorCode::WriteFailed, "no scratch file for the archive", path.error());
    }
    auto scratch = std::make_shared<MpqScratchFile>(*path);
    FilePtr out(OpenFileStream(*path, "wb"), std::fclose);
    if (!out) {
        return impl.Fail(ArchiveErrorCode::WriteFailed, "the scratch file cannot be written",
                         LastSystemError());
    }
    errno = 0;
    bool written = true;
    const std::uint64_t start = from.model.ArchiveOffset + block.Source.Position;
    if (block.Contents) {
        written = std::fwrite(block.Contents->data(), 1, block.Contents->size(), out.get()) ==
                  block.Contents->size();
    } else if (StoredAsIs(block.Source) && start + size <= from.model.FileSize) {
        // Where the library would read it: the block's bytes are the file.
        FilePtr source(OpenFileStream(from.model.Path, "rb"), std::fclose);
        if (!source) {
            return impl.Fail(ArchiveErrorCode::ReadFailed, "the archive file cannot be opened",
                             LastSystemError());
        }
        if (!CopyFileRange(source.get(), start, size, out.get())) {
            const std::error_code error = LastSystemError();
            // A short source is the archive's fault; anything else the copy's.
            return std::ferror(source.get()) != 0 || std::feof(source.get()) != 0
                       ? impl.Fail(ArchiveErrorCode::ReadFailed, "a file could not be read whole", error)
                       : impl.Fail(ArchiveErrorCode::WriteFailed, "the scratch file cannot be written",
                                   error);
        }
    } else {
        // Unpacked by the library a piece at a time, so that the file is never whole in memory.
        if (!from.OpenRecord(static_cast<std::size_t>(record))) {
            impl.error = from.error;
            return false;
        }
        const DWORD stated = SFileGetFileSize(from.file, nullptr);
        bool read = stated != SFILE_INVALID_SIZE;
        constexpr DWORD kChunk = 1 << 20;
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
    if (!OpenArchive(PathToText(*path), readOnly)) {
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
    auto size = MpqArchiveSize(piece->Model);
    if (!size) {
        impl.error = size.error();
        return 0;
    }
    if (*size > 0xFFFFFFFFull) {
        impl.Fail(ArchiveErrorCode::SourceUnreadable, "more bytes than an archive's file can hold",
                  std::make_error_code(std::errc::file_too_large));
        return 0;
    }
    piece->Size = *size;
    const std::string full = impl.Prefixed(archivedName);
    const auto edit = impl.model.AddNested(full, std::move(piece), (flags & kAddReplace) != 0);
    if (edit == MpqEdit::Taken) {
        impl.Fail(ArchiveErrorCode::AlreadyExists, "the archive already holds " + full);
        return 0;
    }
    return edit == MpqEdit::Replaced ? 2 : 1;
}

} // namespace verdanis
