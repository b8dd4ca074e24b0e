#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace verdanis {

// Why the last failing archive operation failed, for callers that must tell the user.
enum class ArchiveErrorCode
{
    None,
    NotOpen,          // no archive (or no file) is open
    OpenFailed,       // the file is missing or cannot be read
    NotAnArchive,     // the file holds no MPQ archive we can read
    FileNotFound,     // no file of that name or number in the archive
    ReadFailed,       // a file's contents could not be read whole
    SourceUnreadable, // the disk file to add could not be read
    WriteFailed,      // writing the new archive failed (System says why: disk full ...)
    ReadOnly,         // an update on an archive opened read-only
    AlreadyExists     // AddFile without replace, or RenameFile, onto a name the archive holds
};

struct ArchiveError
{
    ArchiveErrorCode Code = ArchiveErrorCode::None;
    std::error_code System;
    std::string Detail;
    std::uint64_t Size = 0; // ReadWholeFile past its limit (System file_too_large): the stated size
};

// One file of the archive as ListFiles sees it.
struct TArchiveEntry
{
    std::string Name;             // the archived name, or "File%08u.xxx" (its number) when nobody knows it
    bool NameKnown = false;       // false: Name is the numbered name, which OpenFile opens
    std::uint32_t Number = 0;     // what OpenFileByIndex takes for this file
    std::uint32_t Size = 0;       // its bytes
    std::uint32_t StoredSize = 0; // its bytes in the archive; a file added since counts unpacked
    std::uint16_t Locale = 0;
};

// Looks at a rewritten archive once it is complete on disk, before it takes its place.
using TWriteCheck = std::function<std::expected<void, ArchiveError>(const std::filesystem::path& written)>;

using TCompactCallback = void (*)(void* userData, std::uint32_t workType, std::uint64_t bytesDone,
                                  std::uint64_t totalBytes);

// One open map archive and at most one open file in it. The only code that touches an archive.
// Reading goes through StormLib; updates are recorded and written as one new archive by Compact or
// CloseArchive, next to the old one and renamed into place, so the archive on disk is always either
// the old one or the complete new one. A rewritten archive has no (attributes): its checksums would
// have to be made anew from every file's contents, and the game reads none of them.
class TMpqArchive
{
public:
    static constexpr std::uint32_t kFileInfoSize = 13;
    static constexpr std::uint32_t kAddCompressed = 0x00000200;
    static constexpr std::uint32_t kAddReplace = 0x80000000;

    TMpqArchive();
    ~TMpqArchive();
    TMpqArchive(const TMpqArchive&) = delete;
    TMpqArchive& operator=(const TMpqArchive&) = delete;

    void SetFolder(std::string_view folder);
    const std::string& Folder() const;

    // An archive opened for update (readOnly false) is written by Compact or CloseArchive only: one
    // dropped without either is left as it was, as a dropped copy is.
    bool OpenArchive(const std::string& fileName, bool readOnly);
    // Reads source and records updates as OpenArchive does, but Compact and CloseArchive write the
    // result to destination (beside it, renamed into place) instead: source is only ever read, so
    // a map is copied and changed in a single write. CloseArchive writes the copy even when nothing
    // was changed; a copy dropped without either is never written. After Compact the archive open
    // is destination's, as if opened for writing.
    bool OpenArchiveCopy(const std::string& source, const std::string& destination);
    // Opens the archive stored as the file name of outer (its folder put before the name), as
    // OpenArchive would open it from a file of its own: the library reads archives from files only,
    // so the stored archive is copied out once, into a scratch file this archive removes when it
    // closes. A file stored as it is (neither packed nor encrypted, as AddArchive stores one) is
    // copied by the system without passing through here; any other is read through the library.
    // outer is only read. FileNotFound when outer has no such file, ReadFailed when it cannot be read
    // whole, WriteFailed when the copy cannot be made, else what OpenArchive says of the copy.
    bool OpenNestedArchive(TMpqArchive& outer, std::string_view name, bool readOnly);
    // For a check of writer's rewrite (SetWriteCheck): opens, read-only, the archive writer's
    // AddArchive stored as name, from written (that rewrite, opened read-only) where the rewrite put
    // it, as OpenNestedArchive would. The large stored files the rewrite copied unchanged from the
    // added archive's own file are compared with that file where they lie instead of being copied
    // out and unpacked: ReadFailed when one differs. They then read as they read there, and
    // ReadsWhole answers for them unread. An archive writer did not add whole, or one that is not
    // where writer put it, opens as OpenNestedArchive opens it.
    bool OpenWrittenNested(TMpqArchive& written, std::string_view name, const TMpqArchive& writer);
    bool OpenFile(std::string_view name);
    // The number is the file's place in the archive's block table as on disk; files added since
    // count on from its end, and a rewrite numbers the files afresh.
    bool OpenFileByIndex(std::int32_t index);
    std::uint32_t GetFileInfo(std::uint32_t kind);
    bool Read(void* buffer, std::int32_t count, std::uint32_t& bytesRead);
    bool CloseFile();
    // The whole of the named file (the folder put before the name, as OpenFile does), or why not:
    // FileNotFound when the archive holds no such file, ReadFailed when it cannot be read whole. The
    // file open before is closed. A file whose table states more than limit bytes is not unpacked:
    // ReadFailed with System file_too_large and its stated Size, so that a small archive cannot make
    // the reader unpack gigabytes.
    std::expected<std::string, ArchiveError> ReadWholeFile(std::string_view name,
                                                           std::uint64_t limit = UINT64_MAX);
    // The same for the name's file of one locale id (0 the neutral one), never another locale's as
    // OpenFile falls back to: FileNotFound when the name has no file of that locale.
    std::expected<std::string, ArchiveError> ReadLocaleFile(std::string_view name, std::uint16_t locale);
    // Whether the file ListFiles gave reads whole: as ReadWholeFile(file.Name) answers, but for a
    // file OpenWrittenNested found the same as the file it was written from, which is not read again.
    bool ReadsWhole(const TArchiveEntry& file);

    // Every file the archive holds now, each locale of a name on its own, in hash table order
    // (added files last). Names come from the archive's (listfile), from updates and earlier opens,
    // and from candidates whose hash matches a file not named otherwise, remembered as OpenFile
    // remembers a name. The folder is not put before the candidates, and the numbered names open
    // their files only while the folder is empty.
    std::expected<std::vector<TArchiveEntry>, ArchiveError>
    ListFiles(std::span<const std::string_view> candidates = {});

    // 0 failed, 1 stored under a new name, 2 stored in place of a file of that name.
    int AddFile(const std::string& sourceFileName, std::string_view archivedName, std::uint32_t flags);
    // As AddFile, with the file's bytes given instead of a disk file holding them.
    int AddFileFromMemory(std::string contents, std::string_view archivedName, std::uint32_t flags);
    // As AddFileFromMemory, for the name's file of one locale id: stored under that id, and with
    // kAddReplace in place of that locale's file alone; the name's other locales stay as they are.
    int AddLocaleFileFromMemory(std::string contents, std::string_view archivedName, std::uint16_t locale,
                                std::uint32_t flags);
    // Stores the archive open in nested, with the updates recorded in it, as the file archivedName:
    // its rewrite is written straight into this archive's, in its place, never to a file of its own
    // (nested's destination and write check, if any, go unused). Stored as it is, since an archive's
    // own files are packed already; only kAddReplace counts in flags. nested is closed by it, on
    // success or not; the file it was read from (its scratch copy, for OpenNestedArchive) must stay
    // as it is until this archive is written, and the file reads as ReadFailed until then.
    int AddArchive(TMpqArchive&& nested, std::string_view archivedName, std::uint32_t flags);
    // Both act on every locale of the name. RenameFile refuses a new name the archive holds.
    bool RemoveFile(std::string_view name);
    bool RenameFile(std::string_view oldName, std::string_view newName);
    bool Compact(TCompactCallback callback = nullptr, void* userData = nullptr);
    // Every later rewrite (Compact, CloseArchive) is handed to check once complete on disk and
    // before it replaces anything; a failure of the check is the rewrite's failure, and the archive
    // (or a copy's destination) stays as it was.
    void SetWriteCheck(TWriteCheck check);
    bool CloseArchive();

    bool IsArchiveOpen() const;
    bool IsFileOpen() const;
    const ArchiveError& LastError() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace verdanis
