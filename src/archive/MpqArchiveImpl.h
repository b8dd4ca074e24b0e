#pragma once

// The inside of TMpqArchive, shared by the file of its public operations (MpqClass.cpp) and the file
// that opens, checks and reads archives through the library (MpqArchiveImpl.cpp).
#include "archive/MpqClass.h"
#include "archive/MpqLayout.h"
#include "archive/MpqModel.h"
#include "archive/MpqWriter.h"

#include <StormLib.h>

#include <cstddef>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

namespace verdanis {

ArchiveError MakeError(ArchiveErrorCode code, std::string detail, std::error_code system = {});

// The library is kept from reading "(listfile)" and "(attributes)" itself as it opens an archive:
// they are read, and names learnt, through the same checked reads as every other file.
inline constexpr DWORD kOpenFlags =
    MPQ_OPEN_READ_ONLY | MPQ_OPEN_FORCE_MPQ_V1 | MPQ_OPEN_NO_LISTFILE | MPQ_OPEN_NO_ATTRIBUTES;

struct TMpqArchive::Impl
{
    std::string folder;
    ArchiveError error;
    HANDLE archive = nullptr;
    bool readOnly = true;
    MpqModel model;
    mpq::ArchiveTables tables; // of the archive open, as checked before the library saw it
    // Where the next write goes when that is not the archive read (OpenArchiveCopy); empty otherwise.
    std::filesystem::path destination;
    TWriteCheck writeCheck;
    // The file opened when it is a copy of this layer's own (OpenNestedArchive), removed on close.
    std::shared_ptr<MpqScratchFile> scratch;
    // The scratch copy the next open is of when it was made in part; the model takes it.
    std::shared_ptr<MpqScratchFile> opening;
    // Blocks (position, stored size) found byte for byte the same as the blocks they were copied from
    // (OpenWrittenNested): they read as those did.
    std::vector<std::pair<std::uint64_t, std::uint64_t>> sameAsWritten;

    // The open file: a StormLib handle, or the contents of a file added since the archive was opened.
    HANDLE file = nullptr;
    std::shared_ptr<const std::string> memoryFile;
    std::size_t memoryPosition = 0;

    bool Fail(ArchiveErrorCode code, std::string detail, std::error_code system = {})
    {
        error = MakeError(code, std::move(detail), system);
        return false;
    }
    bool FileOpen() const { return file != nullptr || memoryFile != nullptr; }
    // An archive is open and takes updates; otherwise the error says which is not so.
    bool Updatable()
    {
        if (archive == nullptr) {
            return Fail(ArchiveErrorCode::NotOpen, "no archive is open");
        }
        return !readOnly || Fail(ArchiveErrorCode::ReadOnly, "the archive was opened read-only");
    }
    // Updatable, and the contents fit the 32-bit sizes of an archive's file.
    bool TakesContents(const std::string& contents)
    {
        if (!Updatable()) {
            return false;
        }
        return contents.size() <= 0xFFFFFFFFu ||
               Fail(ArchiveErrorCode::SourceUnreadable, "more bytes than an archive's file can hold",
                    std::make_error_code(std::errc::file_too_large));
    }
    void ForgetFile()
    {
        if (file != nullptr) {
            SFileCloseFile(file);
        }
        file = nullptr;
        memoryFile.reset();
        memoryPosition = 0;
    }
    std::string Prefixed(std::string_view name) const { return folder + std::string(name); }

    bool CheckTables(const std::filesystem::path& fileName, bool readOnly);
    bool LoadModel(const std::filesystem::path& fileName);
    void LoadListfile();
    bool OpenRecord(std::size_t record);
    // A file added as a whole archive exists only once this archive is written.
    bool OpenNested()
    {
        return Fail(ArchiveErrorCode::ReadFailed, "an archive added whole is read once written");
    }
    bool OpenBlock(std::size_t block);
    bool OpenStormFile(const char* name, std::uint16_t locale, std::uint32_t expectedIndex);
    // What the library reads of the block written into a copy made in part; false when it cannot be.
    bool FillBlock(const mpq::BlockEntry& block);
    bool StoredFileHarmless(const MpqBlockRecord& block, const std::string* name);
    std::expected<std::string, ArchiveError> ReadWhole(std::size_t record);
    // reserve: the most room taken at once for the stated size; a caller that weighed the stated
    // size against its own limit may give that limit.
    std::expected<std::string, ArchiveError> ReadOpenFile(std::uint64_t reserve = kReadReserve);
    // Room for a map's largest texts at once, so that reading them copies nothing twice; only
    // address space until read into, should the stated size be a damaged one.
    static constexpr std::uint64_t kReadReserve = 64u << 20;
    bool OpenByName(std::string_view name);
    bool OpenByNumber(std::int32_t index);
    int Add(std::shared_ptr<const std::string> contents, std::string_view archivedName, std::uint32_t flags);
    bool Write(TCompactCallback callback, void* userData, bool reopen);
    bool Reopen();
};

} // namespace verdanis
