#include "archive/MpqArchiveImpl.h"
#include "archive/StormPath.h"

#include "platform/FileSystem.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

namespace verdanis {

ArchiveError MakeError(ArchiveErrorCode code, std::string detail, std::error_code system)
{
    return ArchiveError{code, system, std::move(detail)};
}

namespace {

// The decimal number of a numbered name: an optional sign, then digits up to the first non-digit.
std::int32_t NumberOf(std::string_view digits)
{
    bool negative = false;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    std::int64_t value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') {
            break;
        }
        value = value * 10 + (c - '0');
    }
    return static_cast<std::int32_t>(negative ? -value : value);
}

bool IsNumberedName(std::string_view name)
{
    if (name.size() != 16 || name.substr(0, 4) != "File") {
        return false;
    }
    const auto dot = name.rfind('.');
    return dot != std::string_view::npos && name.size() - dot == 4;
}

template <typename T> bool ArchiveInfo(HANDLE archive, SFileInfoClass kind, T& value)
{
    return SFileGetFileInfo(archive, kind, &value, sizeof(T), nullptr);
}

// Where the library finds file number index, by its numbered name; nothing for an unused number.
std::optional<mpq::BlockEntry> FileEntry(HANDLE archive, std::uint32_t index)
{
    HANDLE file = nullptr;
    if (!SFileOpenFileEx(archive, mpq::NumberedName(index).c_str(), SFILE_OPEN_FROM_MPQ, &file)) {
        return std::nullopt;
    }
    std::vector<char> buffer(sizeof(TFileEntry) + 1024);
    DWORD needed = 0;
    bool ok =
        SFileGetFileInfo(file, SFileInfoFileEntry, buffer.data(), static_cast<DWORD>(buffer.size()), &needed);
    if (!ok && needed > buffer.size()) {
        buffer.resize(needed);
        ok = SFileGetFileInfo(file, SFileInfoFileEntry, buffer.data(), static_cast<DWORD>(buffer.size()),
                              &needed);
    }
    std::uint32_t opened = 0;
    ok =
        ok && SFileGetFileInfo(file, SFileInfoFileIndex, &opened, sizeof(opened), nullptr) && opened == index;
    SFileCloseFile(file);
    if (!ok) {
        return std::nullopt;
    }
    TFileEntry entry;
    std::memcpy(&entry, buffer.data(), sizeof(entry));
    if (entry.ByteOffset > 0xFFFFFFFFull) {
        return std::nullopt; // beyond what a map's archive can address
    }
    return mpq::BlockEntry{static_cast<std::uint32_t>(entry.ByteOffset), entry.dwCmpSize, entry.dwFileSize,
                           entry.dwFlags};
}

} // namespace

// The library is handed only archives whose header and tables it can read without harm.
bool TMpqArchive::Impl::CheckTables(const std::filesystem::path& fileName, bool readOnly)
{
    // Never a plain open first: a FIFO would block it until a writer came, forever as a rule.
    auto regular = OpenRegularFileForReading(fileName);
    if (!regular) {
        return Fail(ArchiveErrorCode::OpenFailed, "the archive file cannot be opened", regular.error());
    }
    std::FILE* probe = *regular;
    if (!readOnly) {
        // Writable as well, as an update of the archive in place will need.
        std::FILE* writable = OpenFileStream(fileName, "r+b");
        if (writable == nullptr) {
            const std::error_code error = LastSystemError();
            std::fclose(probe);
            return Fail(ArchiveErrorCode::OpenFailed, "the archive file cannot be opened", error);
        }
        std::fclose(writable);
    }
    std::error_code sizeError;
    const std::uint64_t fileSize = std::filesystem::file_size(fileName, sizeError);
    std::expected<mpq::ArchiveTables, std::string> checked =
        std::unexpected(std::string("the archive's size cannot be read"));
    if (!sizeError) {
        checked = mpq::CheckArchiveTables(fileSize, mpq::ReadFromFile(probe));
    }
    std::fclose(probe);
    if (!checked) {
        return Fail(ArchiveErrorCode::NotAnArchive, checked.error());
    }
    tables = *checked;
    return true;
}

bool TMpqArchive::Impl::LoadModel(const std::filesystem::path& fileName)
{
    model = MpqModel{};
    model.Path = fileName;
    model.Gapped = std::move(opening);
    std::uint32_t hashSize = 0;
    std::uint32_t blockSize = 0;
    std::uint32_t sectorSize = 0;
    std::uint64_t offset = 0;
    if (!ArchiveInfo(archive, SFileMpqHashTableSize, hashSize) ||
        !ArchiveInfo(archive, SFileMpqBlockTableSize, blockSize) ||
        !ArchiveInfo(archive, SFileMpqSectorSize, sectorSize) ||
        !ArchiveInfo(archive, SFileMpqHeaderOffset, offset)) {
        return Fail(ArchiveErrorCode::NotAnArchive, "the archive's tables cannot be read");
    }
    std::error_code sizeError;
    model.FileSize = std::filesystem::file_size(model.Path, sizeError);
    if (sizeError) {
        return Fail(ArchiveErrorCode::OpenFailed, "the archive's size cannot be read", sizeError);
    }
    model.ArchiveOffset = offset;
    model.SectorSize = sectorSize;

    std::vector<mpq::HashEntry> hash(hashSize);
    if (hashSize != 0 &&
        !SFileGetFileInfo(archive, SFileMpqHashTable, hash.data(),
                          static_cast<DWORD>(hash.size() * sizeof(mpq::HashEntry)), nullptr)) {
        return Fail(ArchiveErrorCode::NotAnArchive, "the archive's hash table cannot be read");
    }
    // The library's own file table, not the raw block table: for a malformed archive it cuts and
    // reorders the tables, and its hash table's block numbers point into the file table it made.
    std::uint32_t fileTableSize = 0;
    ArchiveInfo(archive, SFileMpqFileTableSize, fileTableSize);
    // The entries the file holds: a protector's count may claim millions more.
    const std::uint32_t blockCount = std::min({blockSize, fileTableSize, tables.BlockTableInFile});
    for (std::uint32_t i = 0; i < blockCount; ++i) {
        MpqBlockRecord block;
        block.SourceIndex = i;
        block.Removed = true;
        if (auto entry = FileEntry(archive, i)) {
            block.Source = *entry;
            block.Removed = (entry->Flags & mpq::kFileExists) == 0;
        }
        model.Blocks.push_back(std::move(block));
    }
    for (std::uint32_t slot = 0; slot < hash.size(); ++slot) {
        const auto& entry = hash[slot];
        if (entry.Block == mpq::kHashEntryEmpty || entry.Block == mpq::kHashEntryDeleted) {
            continue;
        }
        // The bits above the mask are a protector's; the library (and the game) ignore them.
        const std::uint32_t blockIndex = entry.Block & mpq::kBlockIndexMask;
        if (blockIndex >= blockCount || model.Blocks[blockIndex].Removed) {
            continue;
        }
        MpqFileRecord record;
        record.SourceSlot = slot;
        record.Name1 = entry.Name1;
        record.Name2 = entry.Name2;
        record.Locale = entry.Locale;
        record.Platform = entry.Platform;
        record.HashFlags = entry.Flags;
        record.Block = blockIndex;
        model.Files.push_back(std::move(record));
        model.Index(model.Files.size() - 1);
    }
    model.SourceHash = std::move(hash);
    LoadListfile();
    return true;
}

void TMpqArchive::Impl::LoadListfile()
{
    for (const char* special : {"(listfile)", "(attributes)", "(signature)"}) {
        model.Learn(special);
    }
    const auto listfile = model.Preferred("(listfile)");
    model.HadListfile = listfile >= 0;
    if (listfile < 0) {
        return;
    }
    auto contents = ReadWhole(static_cast<std::size_t>(listfile));
    if (!contents) {
        return; // an unreadable list names nothing; the files stay reachable by number
    }
    model.ListfileReadable = true;
    std::string_view rest = *contents;
    while (!rest.empty()) {
        const auto end = rest.find_first_of("\r\n;");
        auto name = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        while (!name.empty() && static_cast<unsigned char>(name.front()) <= 32) {
            name.remove_prefix(1);
        }
        while (!name.empty() && static_cast<unsigned char>(name.back()) <= 32) {
            name.remove_suffix(1);
        }
        if (!name.empty()) {
            model.Learn(name, true);
        }
    }
}

bool TMpqArchive::Impl::FillBlock(const mpq::BlockEntry& block)
{
    MpqScratchFile& copy = *model.Gapped;
    // An encrypted file's sector table tells where its sectors are only once decrypted, with a key
    // that may have to be found by reading them: the whole copy is made instead.
    if ((block.Flags & mpq::kFileEncrypted) != 0) {
        return copy.FillAll();
    }
    const std::uint64_t start = model.ArchiveOffset + block.Position;
    if (!copy.Fill(start, block.CompressedSize)) {
        return false;
    }
    const bool packed = (block.Flags & (mpq::kFileCompress | mpq::kFileImplode)) != 0;
    if (!packed || (block.Flags & mpq::kFileSingleUnit) != 0 || block.FileSize == 0) {
        return true;
    }
    // The library reads a file in sectors to the end of its sectors, whatever size the block states.
    const bool crc = (block.Flags & mpq::kFileSectorCrc) != 0;
    const std::uint64_t words = mpq::SectorTableBytes(block, model.SectorSize) / 4;
    const std::uint64_t available = model.FileSize > start ? model.FileSize - start : 0;
    if (words * 4 > available) {
        return copy.FillAll();
    }
    std::vector<std::uint32_t> table(static_cast<std::size_t>(words));
    std::FILE* stream = OpenFileStream(model.Path, "rb");
    const bool read = stream != nullptr && copy.Fill(start, words * 4) &&
                      mpq::ReadFromFile(stream)(start, table.data(), table.size() * 4);
    if (stream != nullptr) {
        std::fclose(stream);
    }
    const std::uint64_t extent =
        read ? mpq::SectorTableExtent(table, block.FileSize, model.SectorSize, crc, available) : 0;
    if (extent == 0) {
        return copy.FillAll();
    }
    return extent <= block.CompressedSize || copy.Fill(start, extent);
}

// Whether the library may read the block: some damaged ones crash it instead of failing. name: the
// file's name when known, which gives an encrypted file's key.
bool TMpqArchive::Impl::StoredFileHarmless(const MpqBlockRecord& block, const std::string* name)
{
    const auto& source = block.Source;
    if (model.Gapped && model.Gapped->HasGaps() && !FillBlock(source)) {
        return Fail(ArchiveErrorCode::ReadFailed, "the file's bytes cannot be copied out", LastSystemError());
    }
    std::optional<std::uint32_t> key;
    if (name != nullptr && (source.Flags & mpq::kFileEncrypted) != 0) {
        key = mpq::FileKey(*name, source.Position, source.FileSize, source.Flags);
    }
    std::FILE* stream = OpenFileStream(model.Path, "rb");
    if (stream == nullptr) {
        return Fail(ArchiveErrorCode::ReadFailed, "the archive file cannot be opened", LastSystemError());
    }
    const auto checked =
        mpq::CheckStoredFile(mpq::ReadFromFile(stream), model.ArchiveOffset, source, model.SectorSize, key);
    std::fclose(stream);
    return checked || Fail(ArchiveErrorCode::ReadFailed, checked.error());
}

bool TMpqArchive::Impl::OpenStormFile(const char* name, std::uint16_t locale, std::uint32_t expectedIndex)
{
    const LCID previous = SFileSetLocale(locale);
    HANDLE handle = nullptr;
    const bool opened = SFileOpenFileEx(archive, name, SFILE_OPEN_FROM_MPQ, &handle);
    SFileSetLocale(previous);
    if (!opened) {
        return false;
    }
    std::uint32_t index = 0;
    if (!SFileGetFileInfo(handle, SFileInfoFileIndex, &index, sizeof(index), nullptr) ||
        index != expectedIndex) {
        SFileCloseFile(handle);
        return false;
    }
    file = handle;
    return true;
}

bool TMpqArchive::Impl::OpenRecord(std::size_t record)
{
    const auto& entry = model.Files[record];
    const auto& block = model.Blocks[entry.Block];
    if (block.Contents) {
        memoryFile = block.Contents;
        memoryPosition = 0;
        return true;
    }
    if (block.Nested) {
        return OpenNested();
    }
    if (!StoredFileHarmless(block, entry.SourceNameKnown ? &entry.SourceName : nullptr)) {
        return false;
    }
    if (entry.SourceNameKnown && OpenStormFile(entry.SourceName.c_str(), entry.Locale, block.SourceIndex)) {
        return true;
    }
    if (OpenStormFile(mpq::NumberedName(block.SourceIndex).c_str(), 0, block.SourceIndex)) {
        return true;
    }
    return Fail(ArchiveErrorCode::ReadFailed, "the file cannot be opened");
}

bool TMpqArchive::Impl::OpenBlock(std::size_t block)
{
    for (std::size_t record = 0; record < model.Files.size(); ++record) {
        if (!model.Files[record].Removed && model.Files[record].Block == block) {
            return OpenRecord(record);
        }
    }
    const auto& entry = model.Blocks[block];
    if (entry.Contents) {
        memoryFile = entry.Contents;
        memoryPosition = 0;
        return true;
    }
    if (entry.Nested) {
        return OpenNested();
    }
    if (!StoredFileHarmless(entry, nullptr)) {
        return false;
    }
    if (OpenStormFile(mpq::NumberedName(entry.SourceIndex).c_str(), 0, entry.SourceIndex)) {
        return true;
    }
    return Fail(ArchiveErrorCode::ReadFailed, "the file cannot be opened");
}

std::expected<std::string, ArchiveError> TMpqArchive::Impl::ReadWhole(std::size_t record)
{
    ForgetFile();
    if (!OpenRecord(record)) {
        return std::unexpected(error);
    }
    return ReadOpenFile();
}

// The open file whole, then closed whatever the outcome.
std::expected<std::string, ArchiveError> TMpqArchive::Impl::ReadOpenFile(std::uint64_t reserve)
{
    std::string contents;
    bool ok = true;
    if (memoryFile) {
        contents = *memoryFile;
    } else {
        // The buffer grows with what is read rather than with the size the table states: a damaged
        // table may state up to 2 GB for a file of a few bytes.
        const DWORD size = SFileGetFileSize(file, nullptr);
        ok = size != SFILE_INVALID_SIZE;
        constexpr DWORD kChunk = 1 << 20;
        // Growing past the room reserved copies the whole text into a buffer twice as large, and the
        // old one and the new are both held while it does.
        if (ok) {
            contents.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(size, reserve)));
        }
        while (ok && contents.size() < size) {
            const DWORD want = std::min<DWORD>(kChunk, size - static_cast<DWORD>(contents.size()));
            const std::size_t done = contents.size();
            contents.resize(done + want);
            DWORD read = 0;
            ok = SFileReadFile(file, contents.data() + done, want, &read, nullptr) && read == want;
        }
    }
    ForgetFile();
    if (!ok) {
        Fail(ArchiveErrorCode::ReadFailed, "a file could not be read whole");
        return std::unexpected(error);
    }
    return contents;
}

bool TMpqArchive::Impl::OpenByName(std::string_view name)
{
    if (archive == nullptr) {
        return Fail(ArchiveErrorCode::NotOpen, "no archive is open");
    }
    ForgetFile();
    const std::string full = Prefixed(name);
    // The caller may know a name the archive's list left out.
    model.Learn(full);
    const auto record = model.Preferred(full);
    if (record >= 0) {
        return OpenRecord(static_cast<std::size_t>(record));
    }
    if (folder.empty() && IsNumberedName(name)) {
        return OpenByNumber(NumberOf(name.substr(4, 8)));
    }
    return Fail(ArchiveErrorCode::FileNotFound, "no file of that name: " + full);
}

bool TMpqArchive::Impl::OpenByNumber(std::int32_t index)
{
    if (archive == nullptr) {
        return Fail(ArchiveErrorCode::NotOpen, "no archive is open");
    }
    ForgetFile();
    if (index < 0 || static_cast<std::size_t>(index) >= model.Blocks.size() ||
        model.Blocks[static_cast<std::size_t>(index)].Removed) {
        return Fail(ArchiveErrorCode::FileNotFound, "no file of number " + std::to_string(index));
    }
    return OpenBlock(static_cast<std::size_t>(index));
}

bool TMpqArchive::Impl::Write(TCompactCallback callback, void* userData, bool reopen)
{
    if (readOnly) {
        return Fail(ArchiveErrorCode::ReadOnly, "the archive was opened read-only");
    }
    ForgetFile();
    // A rewrite over a copy made in part would leave gaps that no longer stand for the origin's bytes.
    if (model.Gapped && model.Gapped->HasGaps() && !model.Gapped->FillAll()) {
        return Fail(ArchiveErrorCode::ReadFailed, "the archive's bytes cannot be copied out",
                    LastSystemError());
    }
    // The library lets go of the file while it is replaced, which some systems insist on.
    SFileCloseArchive(archive);
    archive = nullptr;
    const std::filesystem::path target = destination.empty() ? model.Path : destination;
    auto written = WriteMpqArchive(model, target, callback, userData, writeCheck);
    if (!written) {
        error = written.error();
        // The old archive is untouched and the recorded updates are kept for a later try.
        if (!OpenStormArchive(model.Path, kOpenFlags, &archive)) {
            archive = nullptr;
            model = MpqModel{};
            destination.clear();
        }
        return false;
    }
    // From here on the archive is the one written: a copy, once made, is what later updates change.
    model.Path = target;
    destination.clear();
    return !reopen || Reopen();
}

// After a rewrite the library still reads the replaced file; it must read the new one.
bool TMpqArchive::Impl::Reopen()
{
    const std::filesystem::path path = model.Path;
    if (!CheckTables(path, true) || !OpenStormArchive(path, kOpenFlags, &archive)) {
        archive = nullptr;
        model = MpqModel{};
        return Fail(ArchiveErrorCode::NotAnArchive, "the rewritten archive cannot be opened again");
    }
    if (!LoadModel(path)) {
        SFileCloseArchive(archive);
        archive = nullptr;
        model = MpqModel{};
        return false;
    }
    return true;
}

int TMpqArchive::Impl::Add(std::shared_ptr<const std::string> contents, std::string_view archivedName,
                           std::uint32_t flags)
{
    const std::string name = Prefixed(archivedName);
    const auto edit =
        model.Add(name, std::move(contents), (flags & kAddCompressed) != 0, (flags & kAddReplace) != 0);
    if (edit == MpqEdit::Taken) {
        Fail(ArchiveErrorCode::AlreadyExists, "the archive already holds " + name);
        return 0;
    }
    return edit == MpqEdit::Replaced ? 2 : 1;
}

} // namespace verdanis
