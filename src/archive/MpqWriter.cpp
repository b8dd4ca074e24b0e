#include "archive/MpqWriter.h"

#include "archive/MpqLayout.h"
#include "archive/StormPath.h"
#include "platform/AtomicFile.h"
#include "platform/FileSystem.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>

namespace verdanis {
namespace {

constexpr std::uint32_t kWorkCopying = 1;
constexpr std::uint32_t kWorkTables = 2;

using Result = std::expected<void, ArchiveError>;

std::unexpected<ArchiveError> Failure(ArchiveErrorCode code, std::string detail, std::error_code system = {})
{
    return std::unexpected(ArchiveError{code, system, std::move(detail)});
}

struct SourceFile
{
    std::FILE* File = nullptr;
    explicit SourceFile(const std::filesystem::path& path) : File(OpenFileStream(path, "rb")) {}
    ~SourceFile() { Close(); }
    void Close()
    {
        if (File != nullptr) {
            std::fclose(File);
            File = nullptr;
        }
    }
    SourceFile(const SourceFile&) = delete;
    SourceFile& operator=(const SourceFile&) = delete;

    Result Read(std::uint64_t offset, char* buffer, std::size_t size)
    {
        if (SeekFile(File, offset) != 0 || std::fread(buffer, 1, size, File) != size) {
            return Failure(ArchiveErrorCode::ReadFailed, "the archive could not be read back",
                           LastSystemError());
        }
        return {};
    }
};

class Writer;

// One block of the new archive.
struct PlannedBlock
{
    std::size_t Model = 0;
    mpq::BlockEntry Entry;                     // as the new block table holds it
    std::uint64_t SourceOffset = 0;            // where a copied block's bytes start in the old file
    std::string Data;                          // the bytes of an added file (or the new list), ready to write
    std::shared_ptr<const std::string> Stored; // an added file stored as it is, written from there
    std::shared_ptr<Writer> Nested;            // an added archive, written whole in its place
    bool Copied = false;
    bool Rekey = false;
    std::uint32_t OldKey = 0;
    std::uint32_t NewKey = 0;
};

std::string PlainName(std::string_view name)
{
    const auto slash = name.find_last_of("\\/");
    return std::string(slash == std::string_view::npos ? name : name.substr(slash + 1));
}

// Splits an added file into sectors of the archive's size, each zlib-packed where that helps.
std::string PackFile(const std::string& contents, std::uint32_t sectorSize, bool compress,
                     std::uint32_t& flags)
{
    flags = mpq::kFileExists;
    if (!compress || contents.empty()) {
        return contents;
    }
    flags |= mpq::kFileCompress;
    const std::size_t sectors = (contents.size() + sectorSize - 1) / sectorSize;
    std::vector<std::uint32_t> offsets(sectors + 1);
    std::string body;
    // Sized from the file, not from the sector: the sector may be far larger than all of it.
    std::vector<char> packed(2 * std::min<std::size_t>(sectorSize, contents.size()) + 128);
    std::uint32_t position = static_cast<std::uint32_t>(offsets.size() * 4);
    for (std::size_t i = 0; i < sectors; ++i) {
        offsets[i] = position;
        const std::size_t begin = i * sectorSize;
        const int size = static_cast<int>(std::min<std::size_t>(sectorSize, contents.size() - begin));
        int packedSize = static_cast<int>(packed.size());
        std::vector<char> input(contents.begin() + static_cast<std::ptrdiff_t>(begin),
                                contents.begin() + static_cast<std::ptrdiff_t>(begin) + size);
        if (SCompCompress(packed.data(), &packedSize, input.data(), size, MPQ_COMPRESSION_ZLIB, 0, 0) &&
            packedSize > 0 && packedSize < size) {
            body.append(packed.data(), static_cast<std::size_t>(packedSize));
            position += static_cast<std::uint32_t>(packedSize);
        } else {
            // A sector as long as the sector itself is read as stored.
            body.append(input.data(), static_cast<std::size_t>(size));
            position += static_cast<std::uint32_t>(size);
        }
    }
    offsets[sectors] = position;
    std::string data(offsets.size() * 4, '\0');
    std::memcpy(data.data(), offsets.data(), data.size());
    return data + body;
}

// Re-encrypts a file's stored bytes for a new key: the sector table with key - 1, sector i with
// key + i, the checksums after the data left as they are. False when the layout is not one the
// library could read either; the bytes are then untouched.
bool Rekey(std::string& data, const mpq::BlockEntry& entry, std::uint32_t sectorSize, std::uint32_t oldKey,
           std::uint32_t newKey)
{
    const std::uint32_t flags = entry.Flags;
    if (entry.FileSize == 0 || data.empty()) {
        return true;
    }
    if (flags & mpq::kFileSingleUnit) {
        mpq::DecryptBlock(data.data(), data.size(), oldKey);
        mpq::EncryptBlock(data.data(), data.size(), newKey);
        return true;
    }
    const std::size_t sectors = (entry.FileSize - 1) / sectorSize + 1;
    if ((flags & (mpq::kFileCompress | mpq::kFileImplode)) == 0) {
        for (std::size_t i = 0; i < sectors && i * sectorSize < data.size(); ++i) {
            const std::size_t size = std::min<std::size_t>(sectorSize, data.size() - i * sectorSize);
            mpq::DecryptBlock(data.data() + i * sectorSize, size, oldKey + static_cast<std::uint32_t>(i));
            mpq::EncryptBlock(data.data() + i * sectorSize, size, newKey + static_cast<std::uint32_t>(i));
        }
        return true;
    }
    auto tableSize = static_cast<std::size_t>(mpq::SectorTableBytes(entry, sectorSize));
    if (tableSize > data.size()) {
        return false;
    }
    std::string table = data.substr(0, tableSize);
    mpq::DecryptBlock(table.data(), table.size(), oldKey - 1);
    std::uint32_t first;
    std::memcpy(&first, table.data(), 4);
    if (first > tableSize && first <= tableSize + 0x400 && first <= data.size()) {
        tableSize = first; // protectors put extra words after the table; they are encrypted with it
        table = data.substr(0, tableSize);
        mpq::DecryptBlock(table.data(), table.size(), oldKey - 1);
    }
    std::vector<std::uint32_t> offsets(sectors + 1);
    std::memcpy(offsets.data(), table.data(), offsets.size() * 4);
    for (std::size_t i = 0; i < sectors; ++i) {
        if (offsets[i + 1] <= offsets[i] || offsets[i + 1] > data.size() ||
            offsets[i + 1] - offsets[i] > sectorSize) {
            return false;
        }
    }
    mpq::EncryptBlock(table.data(), table.size(), newKey - 1);
    std::memcpy(data.data(), table.data(), table.size());
    for (std::size_t i = 0; i < sectors; ++i) {
        char* sector = data.data() + offsets[i];
        const std::size_t size = offsets[i + 1] - offsets[i];
        mpq::DecryptBlock(sector, size, oldKey + static_cast<std::uint32_t>(i));
        mpq::EncryptBlock(sector, size, newKey + static_cast<std::uint32_t>(i));
    }
    return true;
}

// The key the library found for a file whose name is unknown (it guesses from the sector table or
// from well-known file headers); nothing when it found none.
std::optional<std::uint32_t> DetectedKey(HANDLE storm, std::uint32_t blockIndex)
{
    HANDLE file = nullptr;
    if (!SFileOpenFileEx(storm, mpq::NumberedName(blockIndex).c_str(), SFILE_OPEN_FROM_MPQ, &file)) {
        return std::nullopt;
    }
    char byte;
    DWORD read = 0;
    std::uint32_t key = 0;
    std::uint32_t index = 0;
    const bool ok = SFileReadFile(file, &byte, 1, &read, nullptr) && read == 1 &&
                    SFileGetFileInfo(file, SFileInfoFileIndex, &index, sizeof(index), nullptr) &&
                    index == blockIndex &&
                    SFileGetFileInfo(file, SFileInfoEncryptionKey, &key, sizeof(key), nullptr);
    SFileCloseFile(file);
    return ok ? std::optional<std::uint32_t>(key) : std::nullopt;
}

const TWriteCheck kNoCheck;

class Writer
{
public:
    Writer(const MpqModel& model, std::filesystem::path destination, const TWriteCheck& check,
           TCompactCallback callback, void* userData)
        : m_source(model), m_destination(std::move(destination)), m_check(check), m_callback(callback),
          m_userData(userData), m_files(model.Files), m_blocks(model.Blocks)
    {
    }
    // An archive written inside another one's rewrite.
    explicit Writer(const MpqModel& model) : Writer(model, {}, kNoCheck, nullptr, nullptr) {}

    ~Writer()
    {
        if (m_storm != nullptr) {
            SFileCloseArchive(m_storm);
        }
        if (m_read != nullptr) {
            std::fclose(m_read);
        }
    }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    Result Run();
    // Plans the archive: after it, Size and WriteInto.
    Result Prepare();
    // The bytes the whole archive takes, the bytes before it included.
    std::uint64_t Size() const
    {
        return m_source.ArchiveOffset + m_dataEnd + m_hash.size() * sizeof(mpq::HashEntry) +
               m_plan.size() * sizeof(mpq::BlockEntry);
    }
    // Writes the whole archive at the end of out; every offset in it is its own, so it may start
    // anywhere.
    Result WriteInto(AtomicFile& out);
    std::vector<MpqCopiedStretch> Copies() const
    {
        std::vector<MpqCopiedStretch> copies;
        for (const auto& planned : m_plan) {
            if (planned.Copied && !planned.Rekey && planned.Entry.CompressedSize > 0) {
                copies.push_back({m_source.ArchiveOffset + planned.Entry.Position,
                                  planned.Entry.CompressedSize, planned.SourceOffset});
            }
        }
        return copies;
    }
    const std::filesystem::path& SourcePath() const { return m_source.Path; }

private:
    std::vector<std::size_t> Live(std::string_view name) const;
    void Drop(std::size_t record);
    void RewriteListfile();
    Result Plan();
    Result BuildHashTable();
    std::optional<std::vector<mpq::HashEntry>> PlaceEntries(std::uint32_t size, bool keepSlots,
                                                            bool unknownAtSlot) const;
    Result WriteAll();
    std::optional<std::uint32_t> SourceKey(std::size_t block, const MpqFileRecord* record);
    // The source archive for reading its sector tables, opened on first use; nothing when it cannot be.
    std::FILE* SourceStream();
    // The source's bytes from offset on filled in where its file is a copy made in part; false when
    // they cannot be.
    bool FillSource(std::uint64_t offset, std::uint64_t size);
    std::uint64_t StoredExtent(std::size_t block, const MpqFileRecord* record, std::uint64_t available);
    void Report(std::uint32_t work, std::uint64_t done, std::uint64_t total) const
    {
        if (m_callback != nullptr) {
            m_callback(m_userData, work, done, total);
        }
    }

    const MpqModel& m_source;
    std::filesystem::path m_destination;
    const TWriteCheck& m_check;
    HANDLE m_storm = nullptr; // opened only to find keys the library alone can find
    TCompactCallback m_callback;
    void* m_userData;
    std::vector<MpqFileRecord> m_files;
    std::vector<MpqBlockRecord> m_blocks;
    std::vector<PlannedBlock> m_plan;
    std::vector<std::int64_t> m_newIndex; // model block -> new block number, -1 when dropped
    std::vector<mpq::HashEntry> m_hash;
    std::uint64_t m_dataEnd = 0;
    std::FILE* m_read = nullptr; // the source, for sector tables
};

} // namespace

struct MpqArchivePlan
{
    std::shared_ptr<Writer> Laid;
};

namespace {

std::shared_ptr<Writer> NestedWriter(const MpqNestedArchive& nested)
{
    return nested.Plan ? nested.Plan->Laid : nullptr;
}

std::vector<std::size_t> Writer::Live(std::string_view name) const
{
    const auto name1 = mpq::HashString(name, mpq::kHashNameA);
    const auto name2 = mpq::HashString(name, mpq::kHashNameB);
    std::vector<std::size_t> found;
    for (std::size_t i = 0; i < m_files.size(); ++i) {
        if (!m_files[i].Removed && m_files[i].Name1 == name1 && m_files[i].Name2 == name2) {
            found.push_back(i);
        }
    }
    return found;
}

void Writer::Drop(std::size_t record)
{
    m_files[record].Removed = true;
    const auto block = m_files[record].Block;
    for (const auto& file : m_files) {
        if (!file.Removed && file.Block == block) {
            return;
        }
    }
    m_blocks[block].Removed = true;
}

// The list names exactly the files the archive still holds whose names were listed or given to it.
// A list added by the caller is the caller's and stays as given; one that could not be read is kept
// as it was, since rewriting it would drop every name it holds.
void Writer::RewriteListfile()
{
    const auto lists = Live("(listfile)");
    bool listsItself = false;
    for (auto record : lists) {
        if (!m_blocks[m_files[record].Block].FromSource) {
            return;
        }
        listsItself = listsItself || m_files[record].Listed;
    }
    if (lists.empty() || !m_source.HadListfile || !m_source.ListfileReadable) {
        return;
    }
    for (auto record : lists) {
        Drop(record);
    }
    std::vector<std::string> names;
    for (const auto& file : m_files) {
        if (!file.Removed && file.NameKnown && (file.Listed || file.Added)) {
            names.push_back(file.Name);
        }
    }
    if (listsItself) {
        names.emplace_back("(listfile)");
    }
    auto upper = [](std::string text) {
        std::transform(text.begin(), text.end(), text.begin(),
                       [](unsigned char c) { return static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c); });
        return text;
    };
    std::sort(names.begin(), names.end(), [&](const auto& a, const auto& b) { return upper(a) < upper(b); });
    names.erase(std::unique(names.begin(), names.end(),
                            [&](const auto& a, const auto& b) { return upper(a) == upper(b); }),
                names.end());
    auto contents = std::make_shared<std::string>();
    for (const auto& name : names) {
        *contents += name + "\r\n";
    }
    m_blocks.push_back(NewBlock(std::move(contents), true));
    m_files.push_back(NamedRecord("(listfile)", m_blocks.size() - 1));
}

bool Writer::FillSource(std::uint64_t offset, std::uint64_t size)
{
    const auto& copy = m_source.Gapped;
    if (!copy || copy->Complete(offset, size)) {
        return true;
    }
    // What the stream holds of the file may be from before the gap was filled.
    if (m_read != nullptr) {
        std::fclose(m_read);
        m_read = nullptr;
    }
    return copy->Fill(offset, size);
}

std::FILE* Writer::SourceStream()
{
    if (m_read == nullptr) {
        m_read = OpenFileStream(m_source.Path, "rb");
    }
    return m_read;
}

// The key the source's block is encrypted with: from its name when known, else as the library
// found it.
std::optional<std::uint32_t> Writer::SourceKey(std::size_t block, const MpqFileRecord* record)
{
    const auto& source = m_blocks[block].Source;
    if (record != nullptr && record->SourceNameKnown) {
        return mpq::FileKey(record->SourceName, source.Position, source.FileSize, source.Flags);
    }
    // The library finds the key as it reads; a block it would crash on has none to give.
    if (!FillSource(0, UINT64_MAX)) {
        return std::nullopt;
    }
    std::FILE* stream = SourceStream();
    if (stream == nullptr || !mpq::CheckStoredFile(mpq::ReadFromFile(stream), m_source.ArchiveOffset, source,
                                                   m_source.SectorSize, std::nullopt)) {
        return std::nullopt;
    }
    if (m_storm == nullptr && !OpenStormArchive(m_source.Path,
                                                MPQ_OPEN_READ_ONLY | MPQ_OPEN_FORCE_MPQ_V1 |
                                                    MPQ_OPEN_NO_LISTFILE | MPQ_OPEN_NO_ATTRIBUTES,
                                                &m_storm)) {
        m_storm = nullptr;
    }
    return m_storm != nullptr ? DetectedKey(m_storm, m_blocks[block].SourceIndex) : std::nullopt;
}

// How far a source block's data reaches by its own layout: a file stored whole takes its size, a
// file in compressed sectors runs to the end of its sector table's last entry. 0 when unknown.
std::uint64_t Writer::StoredExtent(std::size_t block, const MpqFileRecord* record, std::uint64_t available)
{
    const auto& source = m_blocks[block].Source;
    const bool packed = (source.Flags & (mpq::kFileCompress | mpq::kFileImplode)) != 0;
    if (source.FileSize == 0 || (source.Flags & mpq::kFileSingleUnit)) {
        return (source.Flags & mpq::kFileSingleUnit) && !packed ? source.FileSize : 0;
    }
    if (!packed) {
        return source.FileSize;
    }
    const std::uint64_t words = mpq::SectorTableBytes(source, m_source.SectorSize) / 4;
    if (words * 4 > available) {
        return 0;
    }
    if (!FillSource(m_source.ArchiveOffset + source.Position, words * 4)) {
        return 0;
    }
    std::FILE* stream = SourceStream();
    std::vector<std::uint32_t> table(words);
    if (stream == nullptr || !mpq::ReadFromFile(stream)(m_source.ArchiveOffset + source.Position,
                                                        table.data(), table.size() * 4)) {
        return 0;
    }
    if (source.Flags & mpq::kFileEncrypted) {
        const auto key = SourceKey(block, record);
        if (!key) {
            return 0;
        }
        mpq::DecryptBlock(table.data(), table.size() * 4, *key - 1);
    }
    return mpq::SectorTableExtent(table, source.FileSize, m_source.SectorSize,
                                  (source.Flags & mpq::kFileSectorCrc) != 0, available);
}

Result Writer::Plan()
{
    const std::uint64_t archiveBytes =
        m_source.FileSize > m_source.ArchiveOffset ? m_source.FileSize - m_source.ArchiveOffset : 0;
    std::vector<std::int64_t> firstRecord(m_blocks.size(), -1);
    for (std::size_t i = 0; i < m_files.size(); ++i) {
        if (!m_files[i].Removed && firstRecord[m_files[i].Block] < 0) {
            firstRecord[m_files[i].Block] = static_cast<std::int64_t>(i);
        }
    }
    m_newIndex.assign(m_blocks.size(), -1);
    std::uint64_t position = sizeof(mpq::Header);
    for (std::size_t b = 0; b < m_blocks.size(); ++b) {
        const auto& block = m_blocks[b];
        if (block.Removed) {
            continue;
        }
        PlannedBlock planned;
        planned.Model = b;
        if (block.FromSource) {
            // Tables of protected maps may claim more than the file holds; only what is there is kept.
            // Protectors also state less than there is: the library reads a file to the end of its
            // sectors whatever the table says, so that much is copied.
            const std::uint64_t start = block.Source.Position;
            const std::uint64_t available = start >= archiveBytes ? 0 : archiveBytes - start;
            const MpqFileRecord* record =
                firstRecord[b] >= 0 ? &m_files[static_cast<std::size_t>(firstRecord[b])] : nullptr;
            const std::uint64_t size = std::min<std::uint64_t>(
                std::max<std::uint64_t>(block.Source.CompressedSize, StoredExtent(b, record, available)),
                available);
            planned.Copied = true;
            planned.SourceOffset = m_source.ArchiveOffset + start;
            planned.Entry = block.Source;
            planned.Entry.CompressedSize = static_cast<std::uint32_t>(size);
        } else if (block.Nested) {
            // Stored as it is: an archive's own files are packed already, and one whole at a known
            // place is what a reader can take out again without unpacking it.
            std::shared_ptr<Writer> nested = NestedWriter(*block.Nested);
            if (!nested) {
                nested = std::make_shared<Writer>(block.Nested->Model);
                if (auto r = nested->Prepare(); !r) {
                    return r;
                }
            }
            if (nested->Size() > 0xFFFFFFFFull) {
                return Failure(ArchiveErrorCode::WriteFailed, "an archive added would take 4 GB or more");
            }
            planned.Entry.FileSize = static_cast<std::uint32_t>(nested->Size());
            planned.Entry.CompressedSize = planned.Entry.FileSize;
            planned.Entry.Flags = mpq::kFileExists;
            planned.Nested = std::move(nested);
        } else if (!block.Compress || block.Contents->empty()) {
            planned.Stored = block.Contents;
            planned.Entry.FileSize = static_cast<std::uint32_t>(block.Contents->size());
            planned.Entry.CompressedSize = planned.Entry.FileSize;
            planned.Entry.Flags = mpq::kFileExists;
        } else {
            std::uint32_t flags = 0;
            planned.Data = PackFile(*block.Contents, m_source.SectorSize, block.Compress, flags);
            planned.Entry.FileSize = static_cast<std::uint32_t>(block.Contents->size());
            planned.Entry.CompressedSize = static_cast<std::uint32_t>(planned.Data.size());
            planned.Entry.Flags = flags;
        }
        planned.Entry.Position = static_cast<std::uint32_t>(position);
        if (position + planned.Entry.CompressedSize > 0xFFFFFFFFull) {
            return Failure(ArchiveErrorCode::WriteFailed, "the archive would grow beyond 4 GB");
        }
        if (block.FromSource && (block.Source.Flags & mpq::kFileEncrypted)) {
            const MpqFileRecord* record =
                firstRecord[b] >= 0 ? &m_files[static_cast<std::size_t>(firstRecord[b])] : nullptr;
            const bool fixKey = (block.Source.Flags & mpq::kFileFixKey) != 0;
            const bool moved = fixKey && planned.Entry.Position != block.Source.Position;
            const bool renamed = record != nullptr && record->NameKnown && record->SourceNameKnown &&
                                 mpq::HashString(PlainName(record->Name), mpq::kHashFileKey) !=
                                     mpq::HashString(PlainName(record->SourceName), mpq::kHashFileKey);
            if (moved || renamed) {
                const auto oldKey = SourceKey(b, record);
                if (oldKey) {
                    planned.Rekey = true;
                    planned.OldKey = *oldKey;
                    if (record != nullptr && record->NameKnown) {
                        planned.NewKey = mpq::FileKey(record->Name, planned.Entry.Position,
                                                      block.Source.FileSize, block.Source.Flags);
                    } else {
                        const std::uint32_t unfixed =
                            (*oldKey ^ block.Source.FileSize) - block.Source.Position;
                        planned.NewKey = (unfixed + planned.Entry.Position) ^ block.Source.FileSize;
                    }
                }
                // A key nobody can find leaves the file as unreadable as it was: copied unchanged.
            }
        }
        position += planned.Entry.CompressedSize;
        m_newIndex[b] = static_cast<std::int64_t>(m_plan.size());
        m_plan.push_back(std::move(planned));
    }
    m_dataEnd = position;
    // A plan may wait a while to be written (an archive added to another): it holds nothing open.
    if (m_read != nullptr) {
        std::fclose(m_read);
        m_read = nullptr;
    }
    if (m_storm != nullptr) {
        SFileCloseArchive(m_storm);
        m_storm = nullptr;
    }
    return {};
}

// keepSlots: the table keeps its size and every unmoved entry its slot. Otherwise names are placed
// afresh; an entry whose name is unknown cannot be, and fails the table unless unknownAtSlot lets
// it keep its old slot number (all one can do for a table whose size was never a power of two).
std::optional<std::vector<mpq::HashEntry>> Writer::PlaceEntries(std::uint32_t size, bool keepSlots,
                                                                bool unknownAtSlot) const
{
    mpq::HashEntry deleted;
    deleted.Block = mpq::kHashEntryDeleted;
    std::vector<mpq::HashEntry> table(size);
    if (keepSlots) {
        // Every slot that was taken stays taken, so the search for a name whose entry sits further
        // on (names nobody knows among them) still passes over it.
        for (std::size_t slot = 0; slot < m_source.SourceHash.size() && slot < size; ++slot) {
            if (m_source.SourceHash[slot].Block != mpq::kHashEntryEmpty) {
                table[slot] = deleted;
            }
        }
    }
    auto entryOf = [&](const MpqFileRecord& file) {
        return mpq::HashEntry{file.Name1,     file.Name2,
                              file.Locale,    file.Platform,
                              file.HashFlags, static_cast<std::uint32_t>(m_newIndex[file.Block])};
    };
    for (const auto& file : m_files) {
        if (file.Removed) {
            continue;
        }
        const bool unmoved = file.SourceSlot != MpqFileRecord::kNoSlot;
        if (!keepSlots && !file.NameKnown && !unknownAtSlot) {
            return std::nullopt;
        }
        if (unmoved && (keepSlots || !file.NameKnown)) {
            const auto slot = static_cast<std::size_t>(file.SourceSlot);
            if (slot >= size || table[slot].Block < mpq::kHashEntryDeleted) {
                return std::nullopt;
            }
            table[slot] = entryOf(file);
        }
    }
    for (const auto& file : m_files) {
        if (file.Removed) {
            continue;
        }
        const bool unmoved = file.SourceSlot != MpqFileRecord::kNoSlot;
        if (unmoved && (keepSlots || !file.NameKnown)) {
            continue;
        }
        std::uint32_t slot = mpq::HashString(file.Name, mpq::kHashTableOffset) & (size - 1);
        std::uint32_t tried = 0;
        while (table[slot].Block < mpq::kHashEntryDeleted && tried < size) {
            slot = (slot + 1) & (size - 1);
            ++tried;
        }
        if (tried == size) {
            return std::nullopt;
        }
        table[slot] = entryOf(file);
    }
    return table;
}

Result Writer::BuildHashTable()
{
    const auto size = static_cast<std::uint32_t>(m_source.SourceHash.size());
    const bool powerOfTwo = size != 0 && (size & (size - 1)) == 0;
    std::size_t live = 0;
    for (const auto& file : m_files) {
        live += file.Removed ? 0 : 1;
    }
    if (powerOfTwo) {
        if (auto table = PlaceEntries(size, true, false)) {
            m_hash = std::move(*table);
            return {};
        }
    }
    // The table is full, or its size is not a power of two: a larger one, names placed afresh.
    std::uint32_t larger = 16;
    while (larger < size || larger < live + live / 3 + 1) {
        larger *= 2;
    }
    for (int attempt = 0; attempt < 4; ++attempt, larger *= 2) {
        if (auto table = PlaceEntries(larger, false, !powerOfTwo)) {
            m_hash = std::move(*table);
            return {};
        }
    }
    return Failure(ArchiveErrorCode::WriteFailed,
                   "the hash table is full and files whose names are unknown cannot be moved");
}

Result Writer::WriteAll()
{
    auto created = AtomicFile::Create(m_destination);
    if (!created) {
        return Failure(ArchiveErrorCode::WriteFailed, "the new archive could not be made", created.error());
    }
    AtomicFile& out = *created;
    if (auto r = WriteInto(out); !r) {
        return r;
    }
    auto written = [](std::expected<void, std::error_code> result) -> Result {
        if (!result) {
            return Failure(ArchiveErrorCode::WriteFailed, "the new archive could not be written",
                           result.error());
        }
        return {};
    };
    if (m_check) {
        if (auto r = written(out.Close()); !r) {
            return r;
        }
        if (auto checked = m_check(out.TempPath()); !checked) {
            return std::unexpected(checked.error());
        }
    }
    return written(out.Commit());
}

Result Writer::WriteInto(AtomicFile& out)
{
    const std::shared_ptr<MpqScratchFile>& gapped = m_source.Gapped;
    // A file re-encrypted on the way is read whole: its bytes must all be in the copy first.
    if (gapped && gapped->HasGaps() && std::ranges::any_of(m_plan, [](const auto& p) { return p.Rekey; }) &&
        !FillSource(0, UINT64_MAX)) {
        return Failure(ArchiveErrorCode::ReadFailed, "the archive could not be read back", LastSystemError());
    }
    SourceFile source(m_source.Path);
    if (source.File == nullptr) {
        return Failure(ArchiveErrorCode::ReadFailed, "the archive could not be read back", LastSystemError());
    }
    auto written = [](std::expected<void, std::error_code> result) -> Result {
        if (!result) {
            return Failure(ArchiveErrorCode::WriteFailed, "the new archive could not be written",
                           result.error());
        }
        return {};
    };
    // The source's bytes, from the copy or, where it has gaps, from the copy's origin.
    std::optional<SourceFile> origin;
    auto copy = [&](std::uint64_t offset, std::uint64_t size) -> std::expected<void, std::error_code> {
        if (!gapped || gapped->Complete(offset, size)) {
            return out.WriteFrom(source.File, offset, size);
        }
        for (const MpqScratchFile::Piece& piece : gapped->Pieces(offset, size)) {
            if (piece.InOrigin && !origin) {
                origin.emplace(gapped->Origin);
            }
            std::FILE* from = piece.InOrigin ? origin->File : source.File;
            if (from == nullptr) {
                return std::unexpected(LastSystemError());
            }
            if (auto r = out.WriteFrom(from, piece.Offset, piece.Size); !r) {
                return r;
            }
        }
        return {};
    };

    if (auto r = written(copy(0, m_source.ArchiveOffset)); !r) {
        return r;
    }

    const std::uint32_t hashBytes = static_cast<std::uint32_t>(m_hash.size() * sizeof(mpq::HashEntry));
    const std::uint32_t blockBytes = static_cast<std::uint32_t>(m_plan.size() * sizeof(mpq::BlockEntry));
    if (m_dataEnd + hashBytes + blockBytes > 0xFFFFFFFFull) {
        return Failure(ArchiveErrorCode::WriteFailed, "the archive would grow beyond 4 GB");
    }
    mpq::Header header;
    std::uint32_t shift = 0;
    while ((512u << shift) < m_source.SectorSize && shift < 16) {
        ++shift;
    }
    header.SectorSizeShift = static_cast<std::uint16_t>(shift);
    header.HashTablePos = static_cast<std::uint32_t>(m_dataEnd);
    header.BlockTablePos = header.HashTablePos + hashBytes;
    header.HashTableSize = static_cast<std::uint32_t>(m_hash.size());
    header.BlockTableSize = static_cast<std::uint32_t>(m_plan.size());
    header.ArchiveSize = header.BlockTablePos + blockBytes;
    if (auto r = written(out.Write(&header, sizeof(header))); !r) {
        return r;
    }

    const std::uint64_t total = m_dataEnd;
    for (const auto& planned : m_plan) {
        if (planned.Nested) {
            if (auto r = planned.Nested->WriteInto(out); !r) {
                return r;
            }
        } else if (!planned.Copied) {
            if (auto r = written(out.Write(planned.Stored ? *planned.Stored : planned.Data)); !r) {
                return r;
            }
        } else if (planned.Rekey) {
            std::string data(planned.Entry.CompressedSize, '\0');
            if (auto r = source.Read(planned.SourceOffset, data.data(), data.size()); !r) {
                return r;
            }
            Rekey(data, planned.Entry, m_source.SectorSize, planned.OldKey, planned.NewKey);
            if (auto r = written(out.Write(data)); !r) {
                return r;
            }
        } else if (auto r = written(copy(planned.SourceOffset, planned.Entry.CompressedSize)); !r) {
            return r;
        }
        Report(kWorkCopying, planned.Entry.Position + planned.Entry.CompressedSize, total);
    }

    auto hash = m_hash;
    mpq::EncryptBlock(hash.data(), hashBytes, mpq::HashString("(hash table)", mpq::kHashFileKey));
    std::vector<mpq::BlockEntry> blocks;
    blocks.reserve(m_plan.size());
    for (const auto& planned : m_plan) {
        blocks.push_back(planned.Entry);
    }
    mpq::EncryptBlock(blocks.data(), blockBytes, mpq::HashString("(block table)", mpq::kHashFileKey));
    if (auto r = written(out.Write(hash.data(), hashBytes)); !r) {
        return r;
    }
    if (auto r = written(out.Write(blocks.data(), blockBytes)); !r) {
        return r;
    }
    Report(kWorkTables, 1, 1);
    // Windows refuses to replace a file that is open without leave to delete it, as the C library
    // opens every file: every reader of the source lets go first.
    source.Close();
    origin.reset();
    if (m_read != nullptr) {
        std::fclose(m_read);
        m_read = nullptr;
    }
    if (m_storm != nullptr) {
        SFileCloseArchive(m_storm);
        m_storm = nullptr;
    }
    return {};
}

Result Writer::Run()
{
    if (auto r = Prepare(); !r) {
        return r;
    }
    return WriteAll();
}

Result Writer::Prepare()
{
    // Checksums of (attributes) would go stale with the files they describe; the game needs none.
    for (auto record : Live("(attributes)")) {
        Drop(record);
    }
    RewriteListfile();
    if (auto r = Plan(); !r) {
        return r;
    }
    return BuildHashTable();
}

} // namespace

std::expected<void, ArchiveError> WriteMpqArchive(const MpqModel& model,
                                                  const std::filesystem::path& destination,
                                                  TCompactCallback callback, void* userData,
                                                  const TWriteCheck& check)
{
    Writer writer(model, destination, check, callback, userData);
    return writer.Run();
}

std::expected<std::shared_ptr<MpqArchivePlan>, ArchiveError> PlanMpqArchive(const MpqModel& model)
{
    auto plan = std::make_shared<MpqArchivePlan>();
    plan->Laid = std::make_shared<Writer>(model);
    if (auto r = plan->Laid->Prepare(); !r) {
        return std::unexpected(r.error());
    }
    return plan;
}

std::uint64_t PlannedSize(const MpqArchivePlan& plan)
{
    return plan.Laid->Size();
}

std::vector<MpqCopiedStretch> PlannedCopies(const MpqArchivePlan& plan)
{
    return plan.Laid->Copies();
}

const std::filesystem::path& PlannedSource(const MpqArchivePlan& plan)
{
    return plan.Laid->SourcePath();
}

} // namespace verdanis
