#include "TestArchive.h"

#include "TestSupport.h"
#include "archive/MpqFormat.h"

#include <StormLib.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace verdanis::test {
namespace {

constexpr const char* kListfileStandIn = "verdanis-listfile.tmp";

// Every StormLib failure here becomes a std::runtime_error naming the step, with the library's
// last error code.
[[noreturn]] void Refused(const std::string& what)
{
    throw std::runtime_error("StormLib refused to " + what + " (error " + std::to_string(GetLastError()) +
                             ")");
}

// Stored gets no packing flag and Implode its own flag; every other packing sets the compress flag
// and leaves the method to Compression. FixKey also sets the encrypted flag, since the key change
// applies only to encrypted files.
DWORD BlockFlags(const TestFile& file)
{
    DWORD flags = 0;
    switch (file.Pack) {
    case Packing::Stored:
        break;
    case Packing::Implode:
        flags |= MPQ_FILE_IMPLODE;
        break;
    default:
        flags |= MPQ_FILE_COMPRESS;
        break;
    }
    if (file.Encrypted || file.FixKey) {
        flags |= MPQ_FILE_ENCRYPTED;
    }
    if (file.FixKey) {
        flags |= MPQ_FILE_FIX_KEY;
    }
    if (file.SectorCrc) {
        flags |= MPQ_FILE_SECTOR_CRC;
    }
    return flags;
}

// Any packing other than Pkware and Bzip2 maps to zlib, including Zlib itself.
DWORD Compression(Packing pack)
{
    switch (pack) {
    case Packing::Pkware:
        return MPQ_COMPRESSION_PKWARE;
    case Packing::Bzip2:
        return MPQ_COMPRESSION_BZIP2;
    default:
        return MPQ_COMPRESSION_ZLIB;
    }
}

void AddOne(HANDLE archive, const std::string& name, const std::string& bytes, DWORD flags, DWORD compression,
            LCID locale)
{
    HANDLE file = nullptr;
    // The file size is declared up front and cast to DWORD, so contents must stay below 4 GiB.
    if (!SFileCreateFile(archive, name.c_str(), 0, static_cast<DWORD>(bytes.size()), locale, flags, &file)) {
        Refused("create " + name);
    }
    // Empty contents skip the write, since there is nothing to pass.
    bool ok =
        bytes.empty() || SFileWriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), compression);
    // The finish call runs even after a failed write, so the file handle is always released before
    // the throw.
    ok = SFileFinishFile(file) && ok;
    if (!ok) {
        Refused("write " + name);
    }
}

std::uint32_t ReadU32(const std::string& bytes, std::size_t at)
{
    std::uint32_t value;
    // memcpy avoids an unaligned read and takes the four bytes in host order.
    std::memcpy(&value, bytes.data() + at, 4);
    return value;
}

// StormLib keeps (listfile) to itself and lists every name it was given, so a list that leaves
// files out is stored under a stand-in name and its hash entry then renamed in the table.
void RenameStandInToListfile(std::string& archive)
{
    // Fewer than 32 bytes, or a first word other than the expected signature, means the offsets
    // read next would be meaningless.
    if (archive.size() < 32 || ReadU32(archive, 0) != 0x1A51504D) {
        throw std::runtime_error("StormLib wrote no archive header at the start");
    }
    // The hash table's offset sits at byte 16 and its entry count at byte 24, and the table is
    // stored encrypted under the key hashed from "(hash table)".
    const std::uint32_t hashPos = ReadU32(archive, 16);
    const std::uint32_t hashSize = ReadU32(archive, 24);
    std::vector<mpq::HashEntry> table(hashSize);
    std::memcpy(table.data(), archive.data() + hashPos, hashSize * sizeof(mpq::HashEntry));
    const auto tableKey = mpq::HashString("(hash table)", mpq::kHashFileKey);
    mpq::DecryptBlock(table.data(), hashSize * sizeof(mpq::HashEntry), tableKey);

    const auto standIn1 = mpq::HashString(kListfileStandIn, mpq::kHashNameA);
    const auto standIn2 = mpq::HashString(kListfileStandIn, mpq::kHashNameB);
    // Only a live entry counts: Block values at or above kHashEntryDeleted mark free or deleted
    // slots.
    auto standIn = std::find_if(table.begin(), table.end(), [&](const mpq::HashEntry& e) {
        return e.Name1 == standIn1 && e.Name2 == standIn2 && e.Block < mpq::kHashEntryDeleted;
    });
    if (standIn == table.end()) {
        throw std::runtime_error("the stand-in list is not in the archive");
    }
    // The block index is kept so the renamed entry points to the same data; the old slot is marked
    // deleted rather than free so lookups that probed past it still continue.
    const auto block = standIn->Block;
    *standIn = mpq::HashEntry{};
    standIn->Block = mpq::kHashEntryDeleted;

    auto slot = mpq::HashString("(listfile)", mpq::kHashTableOffset) & (hashSize - 1);
    while (table[slot].Block < mpq::kHashEntryDeleted) {
        slot = (slot + 1) & (hashSize - 1);
    }
    table[slot] = mpq::HashEntry{mpq::HashString("(listfile)", mpq::kHashNameA),
                                 mpq::HashString("(listfile)", mpq::kHashNameB),
                                 0,
                                 0,
                                 0,
                                 block};
    // The table is encrypted again before it goes back, or readers would decrypt plain entries
    // into garbage.
    mpq::EncryptBlock(table.data(), hashSize * sizeof(mpq::HashEntry), tableKey);
    std::memcpy(archive.data() + hashPos, table.data(), hashSize * sizeof(mpq::HashEntry));
}

// Owns an archive handle opened read-only; a failed open leaves Handle null so the destructor
// closes nothing.
struct Archive
{
    HANDLE Handle = nullptr;
    explicit Archive(const std::filesystem::path& path)
    {
        if (!SFileOpenArchive(path.c_str(), 0, MPQ_OPEN_READ_ONLY, &Handle)) {
            Handle = nullptr;
        }
    }
    ~Archive()
    {
        if (Handle != nullptr) {
            SFileCloseArchive(Handle);
        }
    }
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;
};

std::optional<std::string> ReadOpen(HANDLE archive, const char* name, LCID locale)
{
    // The locale is process-wide StormLib state, so it is restored right after the open to keep
    // other lookups on their own locale.
    const LCID previous = SFileSetLocale(locale);
    HANDLE file = nullptr;
    const bool opened = SFileOpenFileEx(archive, name, SFILE_OPEN_FROM_MPQ, &file);
    SFileSetLocale(previous);
    if (!opened) {
        return std::nullopt;
    }
    // The size is fetched before reading; a short read counts as failure like a failed open.
    std::string bytes(SFileGetFileSize(file, nullptr), '\0');
    DWORD read = 0;
    const bool ok =
        bytes.empty() || SFileReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
    SFileCloseFile(file);
    if (!ok || read != bytes.size()) {
        return std::nullopt;
    }
    return bytes;
}

// The mask "*" visits every name StormLib knows, whether it comes from the list or not; when the
// first search finds nothing, there is no handle to close.
template <typename Visit> void ForEachFile(HANDLE archive, Visit visit)
{
    SFILE_FIND_DATA found{};
    HANDLE find = SFileFindFirstFile(archive, "*", &found, nullptr);
    if (find == nullptr) {
        return;
    }
    do {
        visit(found);
    } while (SFileFindNextFile(find, &found));
    SFileFindClose(find);
}

// A zero size yields an empty table without a second query.
std::vector<mpq::HashEntry> HashTable(HANDLE archive)
{
    DWORD size = 0;
    SFileGetFileInfo(archive, SFileMpqHashTableSize, &size, sizeof(size), nullptr);
    std::vector<mpq::HashEntry> table(size);
    if (size != 0) {
        SFileGetFileInfo(archive, SFileMpqHashTable, table.data(), size * sizeof(mpq::HashEntry), nullptr);
    }
    return table;
}

} // namespace

void MakeTestArchive(const std::filesystem::path& target, const std::vector<TestFile>& files,
                     const TestArchiveOptions& options)
{
    // Building beside the target and writing the target only at the end means a failed build never
    // leaves a half-made archive at the target path.
    std::filesystem::path building = target;
    building += ".building";
    std::filesystem::remove(building);
    SFILE_CREATE_MPQ create{};
    create.cbSize = sizeof(create);
    create.dwMpqVersion = 0;
    create.dwFileFlags1 = 0; // the list is written below, with only the listed names
    // The (attributes) file with CRC32 and MD5 is asked for only when options.Attributes is set;
    // VerifyArchive can then check those sums.
    create.dwFileFlags2 = options.Attributes ? MPQ_FILE_DEFAULT_INTERNAL : 0;
    create.dwAttrFlags = options.Attributes ? (MPQ_ATTRIBUTE_CRC32 | MPQ_ATTRIBUTE_MD5) : 0;
    create.dwSectorSize = options.SectorSize;
    create.dwMaxFileCount = options.HashTableSize;
    HANDLE archive = nullptr;
    if (!SFileCreateArchive2(building.c_str(), &create, &archive)) {
        Refused("create " + building.generic_string());
    }
    std::string listfile;
    for (const auto& file : files) {
        AddOne(archive, file.Name, file.Bytes, BlockFlags(file), Compression(file.Pack), file.Locale);
        // A name added more than once, such as one file under several locales, is listed only
        // once; files with Listed false stay out.
        if (file.Listed && listfile.find(file.Name + "\r\n") == std::string::npos) {
            listfile += file.Name + "\r\n";
        }
    }
    if (options.Listfile) {
        AddOne(archive, kListfileStandIn, listfile, MPQ_FILE_COMPRESS, MPQ_COMPRESSION_ZLIB, 0);
    }
    if (!SFileCloseArchive(archive)) {
        Refused("close " + building.generic_string());
    }
    // The bytes are taken only after the close, when StormLib has flushed its tables.
    std::string bytes = ReadFileBytes(building);
    std::filesystem::remove(building);
    if (options.Listfile) {
        RenameStandInToListfile(bytes);
    }
    if (options.HeaderBlock) {
        // The block is 512 zero bytes with 17 bytes copied at its start: the 16 characters of the
        // literal and its terminator. The archive then starts at offset 512.
        std::string header(512, '\0');
        std::memcpy(header.data(), "HM3W\0\0\0\0Test map", 17);
        bytes.insert(0, header);
    }
    WriteFileBytes(target, bytes);
}

std::vector<TestFile> FilesOfFolder(const std::filesystem::path& folder)
{
    std::vector<TestFile> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) {
            continue;
        }
        auto name = std::filesystem::relative(entry.path(), folder).generic_string();
        // Names follow the archive's backslash separators, so "scripts/war3map.j" on disk becomes
        // "scripts\war3map.j".
        std::replace(name.begin(), name.end(), '/', '\\');
        if (name.starts_with("(listfile)") || name == "(attributes)") {
            continue; // the archive's own bookkeeping is made by MakeTestArchive
        }
        files.push_back(TestFile{name, ReadFileBytes(entry.path())});
    }
    // Sorting makes the order independent of how the file system enumerates the folder.
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.Name < b.Name; });
    return files;
}

std::optional<std::string> ReadArchivedFile(const std::filesystem::path& archive, std::string_view name,
                                            std::uint16_t locale)
{
    Archive opened(archive);
    if (opened.Handle == nullptr) {
        return std::nullopt;
    }
    return ReadOpen(opened.Handle, std::string(name).c_str(), locale);
}

// The key uses both name hashes, so it can be compared with hash-table entries whose names are
// unknown.
ArchiveKey KeyOf(std::string_view name, std::uint16_t locale)
{
    return {mpq::HashString(name, mpq::kHashNameA), mpq::HashString(name, mpq::kHashNameB), locale};
}

std::map<ArchiveKey, ArchivedFile> ReadAllFiles(const std::filesystem::path& archive)
{
    Archive opened(archive);
    if (opened.Handle == nullptr) {
        throw std::runtime_error("StormLib cannot open " + archive.string());
    }
    const auto table = HashTable(opened.Handle);
    std::map<ArchiveKey, ArchivedFile> files;
    ForEachFile(opened.Handle, [&](const SFILE_FIND_DATA& found) {
        // A hash index beyond the table cannot be looked up, so that file is left out.
        if (found.dwHashIndex >= table.size()) {
            return;
        }
        const auto& entry = table[found.dwHashIndex];
        auto bytes = ReadOpen(opened.Handle, found.cFileName, found.lcLocale);
        // The name is kept only when its own hashes match the entry, so names StormLib invented
        // for unnamed files are left empty. Unreadable contents are stored as "<unreadable>" so
        // they still compare.
        const bool named = KeyOf(found.cFileName) == ArchiveKey{entry.Name1, entry.Name2, 0};
        files[{entry.Name1, entry.Name2, entry.Locale}] =
            ArchivedFile{named ? found.cFileName : "", bytes.value_or("<unreadable>")};
    });
    return files;
}

std::vector<std::string> ReadAllNumbered(const std::filesystem::path& archive)
{
    Archive opened(archive);
    if (opened.Handle == nullptr) {
        throw std::runtime_error("StormLib cannot open " + archive.string());
    }
    DWORD files = 0;
    SFileGetFileInfo(opened.Handle, SFileMpqFileTableSize, &files, sizeof(files), nullptr);
    std::vector<std::string> contents;
    // Every block-table index is tried under its numbered name; indexes that do not open are
    // skipped, and sorting removes any dependence on block order.
    for (DWORD number = 0; number < files; ++number) {
        if (auto bytes = ReadOpen(opened.Handle, mpq::NumberedName(number).c_str(), 0)) {
            contents.push_back(std::move(*bytes));
        }
    }
    std::sort(contents.begin(), contents.end());
    return contents;
}

std::vector<std::string> VerifyArchive(const std::filesystem::path& archive)
{
    Archive opened(archive);
    if (opened.Handle == nullptr) {
        return {"<the archive does not open>"};
    }
    std::vector<std::string> failed;
    ForEachFile(opened.Handle, [&](const SFILE_FIND_DATA& found) {
        // Each file is verified under its own locale, restored afterwards as in ReadOpen.
        const LCID previous = SFileSetLocale(found.lcLocale);
        const DWORD result = SFileVerifyFile(opened.Handle, found.cFileName, SFILE_VERIFY_ALL);
        SFileSetLocale(previous);
        // Files that pass verification are still read in full, so a file StormLib cannot
        // decompress is also reported.
        if (result & VERIFY_FILE_ERROR_MASK) {
            failed.push_back(found.cFileName);
        } else if (!ReadOpen(opened.Handle, found.cFileName, found.lcLocale)) {
            failed.push_back(std::string(found.cFileName) + " (unreadable)");
        }
    });
    return failed;
}

ArchiveLayout ReadLayout(const std::filesystem::path& archive)
{
    Archive opened(archive);
    if (opened.Handle == nullptr) {
        throw std::runtime_error("StormLib cannot open " + archive.string());
    }
    ArchiveLayout layout;
    // Each value is read into the field's own width; the offset is 512 for an archive built with
    // HeaderBlock.
    SFileGetFileInfo(opened.Handle, SFileMpqHeaderOffset, &layout.ArchiveOffset, sizeof(std::uint64_t),
                     nullptr);
    SFileGetFileInfo(opened.Handle, SFileMpqHashTableSize, &layout.HashTableSize, 4, nullptr);
    SFileGetFileInfo(opened.Handle, SFileMpqBlockTableSize, &layout.BlockTableSize, 4, nullptr);
    SFileGetFileInfo(opened.Handle, SFileMpqSectorSize, &layout.SectorSize, 4, nullptr);
    if (auto list = ReadOpen(opened.Handle, "(listfile)", 0)) {
        layout.HasListfile = true;
        std::string_view rest = *list;
        while (!rest.empty()) {
            // Lines split on CR or LF alone, and empty pieces are skipped: "a\r\nb" gives "a", an
            // empty piece between CR and LF, then "b", so two names.
            const auto end = rest.find_first_of("\r\n");
            if (end != 0) {
                layout.Listfile.emplace_back(rest.substr(0, end));
            }
            rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        }
    }
    return layout;
}

} // namespace verdanis::test
