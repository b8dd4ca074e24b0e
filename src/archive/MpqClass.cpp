/*
 * The public operations of TMpqArchive, each handing its work to the Impl it owns and leaving the
 * reason for a failure in Impl's error, which LastError returns. Opening checks the archive's
 * tables before StormLib sees the file, then loads a model of its files; listing, reading by name
 * and the edits go through that model. Nothing reaches the disk until Compact or CloseArchive
 * calls Impl::Write, which writes the archive itself or, after OpenArchiveCopy, the destination it
 * set. At most one file is open at a time: a StormLib handle, or the bytes of a file added since
 * opening, read on from memoryPosition.
 */
#include "archive/MpqArchiveImpl.h"
#include "archive/StormPath.h"

#include "platform/FileSystem.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <vector>

namespace verdanis {

TMpqArchive::TMpqArchive() : m_impl(std::make_unique<Impl>()) {}

TMpqArchive::~TMpqArchive()
{
    // An archive let go of without Compact or CloseArchive was given up half-way (its owner
    // returned early on a failure): neither the archive nor a copy's destination may change, and
    // with nothing written there is no failure for nobody to hear of.
    m_impl->model.Dirty = false;
    m_impl->destination.clear();
    // With Dirty false and destination empty, CloseArchive's write condition fails, so it only
    // forgets the open file, closes the library's handle and resets the model.
    CloseArchive();
}

// Bytes at or below 32 (space and control characters) are trimmed from both ends, and the folder
// is kept with exactly one trailing backslash: "  Units " becomes "Units\", "Units\" stays as it
// is, and a blank text or a lone "\" clears it. Prefixed puts it before every name.
void TMpqArchive::SetFolder(std::string_view folder)
{
    while (!folder.empty() && static_cast<unsigned char>(folder.front()) <= 32) {
        folder.remove_prefix(1);
    }
    while (!folder.empty() && static_cast<unsigned char>(folder.back()) <= 32) {
        folder.remove_suffix(1);
    }
    if (folder.empty() || folder == "\\") {
        m_impl->folder.clear();
        return;
    }
    m_impl->folder = folder;
    if (m_impl->folder.back() != '\\') {
        m_impl->folder.push_back('\\');
    }
}

const std::string& TMpqArchive::Folder() const
{
    return m_impl->folder;
}

bool TMpqArchive::OpenArchive(const std::string& fileName, bool readOnly)
{
    auto& impl = *m_impl;
    // Closing first writes any pending updates of the archive open before, to its own file or its
    // copy's destination.
    CloseArchive();
    // CloseArchive returns early without clearing destination when no archive was open, so it is
    // cleared here as well; otherwise the new archive could be written to an earlier copy's
    // destination.
    impl.destination.clear();
    impl.error = {};
    const std::filesystem::path path = PathFromText(fileName);
    if (!impl.CheckTables(path, readOnly)) {
        return false;
    }
    HANDLE archive = nullptr;
    // A copy made in part has its gaps filled while the library reads it, which Windows allows only
    // when the library shares the file for writing.
    const DWORD flags = kOpenFlags | (impl.opening ? STREAM_FLAG_WRITE_SHARE : 0);
    if (!OpenStormArchive(path, flags, &archive)) {
        return impl.Fail(ArchiveErrorCode::NotAnArchive, "the file holds no readable archive");
    }
    impl.archive = archive;
    impl.readOnly = readOnly;
    // If the model cannot be loaded, the handle is closed and the model reset, so IsArchiveOpen
    // stays false and no half-loaded model remains.
    if (!impl.LoadModel(path)) {
        SFileCloseArchive(impl.archive);
        impl.archive = nullptr;
        impl.model = MpqModel{};
        return false;
    }
    return true;
}

bool TMpqArchive::OpenArchiveCopy(const std::string& source, const std::string& destination)
{
    auto& impl = *m_impl;
    CloseArchive();
    impl.error = {};
    if (destination.empty()) {
        return impl.Fail(ArchiveErrorCode::OpenFailed, "no destination for the copy",
                         std::make_error_code(std::errc::invalid_argument));
    }
    // Writing the copy over its own source would change the archive this promises only to read.
    std::error_code ignored;
    // equivalent reports false and sets ignored when either path does not exist, as a new
    // destination usually does, so the copy goes ahead.
    if (std::filesystem::equivalent(PathFromText(source), PathFromText(destination), ignored)) {
        return impl.Fail(ArchiveErrorCode::OpenFailed, "the destination is the source archive itself",
                         std::make_error_code(std::errc::file_exists));
    }
    // The source is opened read-only; readOnly is lifted only after it opens, and destination is
    // set after OpenArchive because OpenArchive clears it.
    if (!OpenArchive(source, true)) {
        return false;
    }
    impl.readOnly = false;
    impl.destination = PathFromText(destination);
    return true;
}

bool TMpqArchive::OpenFile(std::string_view name)
{
    return m_impl->OpenByName(name);
}

bool TMpqArchive::OpenFileByIndex(std::int32_t index)
{
    return m_impl->OpenByNumber(index);
}

// Only kFileInfoSize is answered. Any other kind, no open file, or a size the library cannot give
// all yield 0, the same as an empty file.
std::uint32_t TMpqArchive::GetFileInfo(std::uint32_t kind)
{
    auto& impl = *m_impl;
    if (!impl.FileOpen() || kind != kFileInfoSize) {
        return 0;
    }
    if (impl.memoryFile) {
        return static_cast<std::uint32_t>(impl.memoryFile->size());
    }
    const DWORD size = SFileGetFileSize(impl.file, nullptr);
    return size == SFILE_INVALID_SIZE ? 0 : size;
}

bool TMpqArchive::Read(void* buffer, std::int32_t count, std::uint32_t& bytesRead)
{
    auto& impl = *m_impl;
    if (impl.archive == nullptr || !impl.FileOpen()) {
        return impl.Fail(ArchiveErrorCode::NotOpen, "no file is open");
    }
    bytesRead = 0;
    if (count < 0) {
        return impl.Fail(ArchiveErrorCode::ReadFailed, "a negative count");
    }
    // A short read from memory copies what is left and still fails: with 10 bytes at position 8
    // and count 5, 2 bytes are copied, the position becomes 10, bytesRead is 2 and the result is
    // ReadFailed.
    if (impl.memoryFile) {
        const auto& data = *impl.memoryFile;
        const std::size_t available = data.size() - impl.memoryPosition;
        const std::size_t n = std::min<std::size_t>(available, static_cast<std::size_t>(count));
        if (n != 0) {
            std::memcpy(buffer, data.data() + impl.memoryPosition, n);
        }
        impl.memoryPosition += n;
        bytesRead = static_cast<std::uint32_t>(n);
        return n == static_cast<std::size_t>(count) ||
               impl.Fail(ArchiveErrorCode::ReadFailed, "fewer bytes than asked for");
    }
    DWORD read = 0;
    // On failure, bytesRead still tells how many bytes the library delivered.
    const bool ok = SFileReadFile(impl.file, buffer, static_cast<DWORD>(count), &read, nullptr);
    bytesRead = read;
    return ok || impl.Fail(ArchiveErrorCode::ReadFailed, "the file could not be read whole");
}

bool TMpqArchive::CloseFile()
{
    auto& impl = *m_impl;
    if (impl.archive == nullptr || !impl.FileOpen()) {
        return impl.Fail(ArchiveErrorCode::NotOpen, "no file is open");
    }
    if (impl.file != nullptr && !SFileCloseFile(impl.file)) {
        return impl.Fail(ArchiveErrorCode::ReadFailed, "the file could not be closed");
    }
    impl.file = nullptr;
    impl.memoryFile.reset();
    impl.memoryPosition = 0;
    return true;
}

namespace {

// The size the archive's own tables state for name, read from the file rather than through the
// library: it leaves a file out of its table altogether when the stated size is 2 GB or more.
std::optional<std::uint64_t> RawStatedSize(const std::filesystem::path& archive,
                                           const mpq::ArchiveTables& tables, std::string_view name)
{
    // With no hash table or no block table in the file there is nothing to look the name up in.
    if (tables.HashTableSize == 0 || tables.BlockTableInFile == 0) {
        return std::nullopt;
    }
    std::unique_ptr<std::FILE, decltype(&std::fclose)> file(OpenFileStream(archive, "rb"), std::fclose);
    if (!file) {
        return std::nullopt;
    }
    std::vector<mpq::HashEntry> hash(tables.HashTableSize);
    std::vector<mpq::BlockEntry> blocks(tables.BlockTableInFile);
    const auto read = mpq::ReadFromFile(file.get());
    if (!read(tables.HashTableOffset, hash.data(), hash.size() * sizeof(mpq::HashEntry)) ||
        !read(tables.BlockTableOffset, blocks.data(), blocks.size() * sizeof(mpq::BlockEntry))) {
        return std::nullopt;
    }
    // Both tables are stored encrypted, each with the key made by hashing its own name.
    mpq::DecryptBlock(hash.data(), hash.size() * sizeof(mpq::HashEntry),
                      mpq::HashString("(hash table)", mpq::kHashFileKey));
    mpq::DecryptBlock(blocks.data(), blocks.size() * sizeof(mpq::BlockEntry),
                      mpq::HashString("(block table)", mpq::kHashFileKey));
    const std::uint32_t nameA = mpq::HashString(name, mpq::kHashNameA);
    const std::uint32_t nameB = mpq::HashString(name, mpq::kHashNameB);
    // Every hash entry is scanned in order rather than probed from the name's position. The first
    // one whose two name hashes match and whose block lies inside the block table decides,
    // whatever its locale; FileSize is the unpacked size.
    for (const mpq::HashEntry& entry : hash) {
        if (entry.Name1 == nameA && entry.Name2 == nameB && entry.Block < blocks.size()) {
            return blocks[entry.Block].FileSize;
        }
    }
    return std::nullopt;
}

} // namespace

std::expected<std::string, ArchiveError> TMpqArchive::ReadWholeFile(std::string_view name,
                                                                    std::uint64_t limit)
{
    auto& impl = *m_impl;
    // The size the tables state is weighed before the library sees the file: it may refuse a stated
    // size of 2 GB or more outright, which would make the file look absent rather than too large.
    if (impl.archive != nullptr) {
        const std::string full = impl.Prefixed(name);
        // The name is learnt first so that Preferred can find a record whose name was not yet
        // known.
        impl.model.Learn(full);
        std::optional<std::uint64_t> stated;
        // For a file in the model, the stated size is that of contents added since opening, of an
        // archive added whole, or else the block table's unpacked FileSize.
        if (const auto record = impl.model.Preferred(full); record >= 0) {
            const auto& block = impl.model.Blocks[impl.model.Files[static_cast<std::size_t>(record)].Block];
            stated = block.Contents ? block.Contents->size()
                     : block.Nested ? block.Nested->Size
                                    : block.Source.FileSize;
        } else if (limit != UINT64_MAX) {
            stated = RawStatedSize(impl.model.Path, impl.tables, full);
        }
        // With a 1 MB limit and a stated size of 3 GB, the open file is forgotten and ReadFailed
        // is returned carrying Size 3 GB; nothing is unpacked.
        if (stated && *stated > limit) {
            impl.ForgetFile();
            impl.Fail(ArchiveErrorCode::ReadFailed, "the file is larger than its reader takes",
                      std::make_error_code(std::errc::file_too_large));
            impl.error.Size = *stated;
            return std::unexpected(impl.error);
        }
    }
    if (!impl.OpenByName(name)) {
        return std::unexpected(impl.error);
    }
    // A stated size weighed against a limit may be reserved whole; it is no larger than the caller
    // is ready to hold.
    return impl.ReadOpenFile(limit != UINT64_MAX ? std::max(limit, Impl::kReadReserve) : Impl::kReadReserve);
}

std::expected<std::vector<TArchiveEntry>, ArchiveError>
TMpqArchive::ListFiles(std::span<const std::string_view> candidates)
{
    auto& impl = *m_impl;
    if (impl.archive == nullptr) {
        impl.Fail(ArchiveErrorCode::NotOpen, "no archive is open");
        return std::unexpected(impl.error);
    }
    auto& model = impl.model;
    // A candidate whose hash matches is remembered as OpenFile remembers a name the caller knows:
    // the file then opens by its number even when the library cannot read it without its name.
    for (std::string_view candidate : candidates) {
        model.Learn(candidate);
    }
    std::vector<TArchiveEntry> entries;
    // Records come in model order; removed ones are skipped, so the numbers listed may have gaps.
    for (std::size_t record = 0; record < model.Files.size(); ++record) {
        const auto& file = model.Files[record];
        if (file.Removed) {
            continue;
        }
        const auto& block = model.Blocks[file.Block];
        TArchiveEntry entry;
        // The block's place in the model is the number OpenFileByIndex and the numbered names
        // take, so a numbered name listed here opens this very file.
        entry.Number = static_cast<std::uint32_t>(file.Block);
        entry.NameKnown = file.NameKnown;
        entry.Name = file.NameKnown ? file.Name : mpq::NumberedName(entry.Number);
        // Contents added since opening and archives added whole are held unpacked, so their stored
        // size is counted as their size.
        if (block.Contents) {
            entry.Size = static_cast<std::uint32_t>(block.Contents->size());
            entry.StoredSize = entry.Size;
        } else if (block.Nested) {
            entry.Size = static_cast<std::uint32_t>(block.Nested->Size);
            entry.StoredSize = entry.Size;
        } else {
            // A block read from the archive reports the sizes its block table states.
            entry.Size = block.Source.FileSize;
            entry.StoredSize = block.Source.CompressedSize;
        }
        entry.Locale = file.Locale;
        entries.push_back(std::move(entry));
    }
    return entries;
}

int TMpqArchive::AddFile(const std::string& sourceFileName, std::string_view archivedName,
                         std::uint32_t flags)
{
    auto& impl = *m_impl;
    if (!impl.Updatable()) {
        return 0;
    }
    std::ifstream in(SystemPath(PathFromText(sourceFileName)), std::ios::binary);
    if (!in) {
        impl.Fail(ArchiveErrorCode::SourceUnreadable, "cannot open " + sourceFileName, LastSystemError());
        return 0;
    }
    std::string contents{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Reaching the end of the file is not a failure here; only a read error sets bad.
    if (in.bad()) {
        impl.Fail(ArchiveErrorCode::SourceUnreadable, "cannot read " + sourceFileName, LastSystemError());
        return 0;
    }
    return AddFileFromMemory(std::move(contents), archivedName, flags);
}

int TMpqArchive::AddFileFromMemory(std::string contents, std::string_view archivedName, std::uint32_t flags)
{
    auto& impl = *m_impl;
    if (!impl.TakesContents(contents)) {
        return 0;
    }
    return impl.Add(std::make_shared<const std::string>(std::move(contents)), archivedName, flags);
}

bool TMpqArchive::RemoveFile(std::string_view name)
{
    auto& impl = *m_impl;
    if (!impl.Updatable()) {
        return false;
    }
    const std::string full = impl.Prefixed(name);
    // Missing is the only result treated as failure; every other result counts as done.
    if (impl.model.Remove(full) == MpqEdit::Missing) {
        return impl.Fail(ArchiveErrorCode::FileNotFound, "no file of that name: " + full);
    }
    return true;
}

bool TMpqArchive::RenameFile(std::string_view oldName, std::string_view newName)
{
    auto& impl = *m_impl;
    if (!impl.Updatable()) {
        return false;
    }
    const std::string from = impl.Prefixed(oldName);
    const std::string to = impl.Prefixed(newName);
    // Any result besides Missing and Taken counts as a rename done.
    switch (impl.model.Rename(from, to)) {
    case MpqEdit::Missing:
        return impl.Fail(ArchiveErrorCode::FileNotFound, "no file of that name: " + from);
    case MpqEdit::Taken:
        return impl.Fail(ArchiveErrorCode::AlreadyExists, "the archive already holds " + to);
    default:
        return true;
    }
}

bool TMpqArchive::Compact(TCompactCallback callback, void* userData)
{
    auto& impl = *m_impl;
    if (impl.archive == nullptr) {
        return impl.Fail(ArchiveErrorCode::NotOpen, "no archive is open");
    }
    // The callback lives for this call only, whatever the rewrite gives.
    return impl.Write(callback, userData, true);
}

void TMpqArchive::SetWriteCheck(TWriteCheck check)
{
    m_impl->writeCheck = std::move(check);
}

bool TMpqArchive::CloseArchive()
{
    auto& impl = *m_impl;
    impl.ForgetFile();
    if (impl.archive == nullptr) {
        return true;
    }
    bool ok = true;
    // A read-only archive is never written; otherwise a write happens when the model changed or
    // when a copy is pending, even an unchanged one.
    if ((impl.model.Dirty || !impl.destination.empty()) && !impl.readOnly) {
        ok = impl.Write(nullptr, nullptr, false);
    }
    // A close failure is recorded only when the write succeeded, so the write's error is the one
    // kept.
    if (impl.archive != nullptr && !SFileCloseArchive(impl.archive) && ok) {
        ok = impl.Fail(ArchiveErrorCode::WriteFailed, "the archive could not be closed");
    }
    // Everything tied to this archive is dropped, including the scratch copy an OpenNestedArchive
    // made, so the next open starts from nothing.
    impl.archive = nullptr;
    impl.model = MpqModel{};
    impl.destination.clear();
    impl.scratch.reset();
    impl.sameAsWritten.clear();
    return ok;
}

bool TMpqArchive::IsArchiveOpen() const
{
    return m_impl->archive != nullptr;
}

bool TMpqArchive::IsFileOpen() const
{
    return m_impl->FileOpen();
}

const ArchiveError& TMpqArchive::LastError() const
{
    return m_impl->error;
}

} // namespace verdanis
