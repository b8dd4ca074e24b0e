#pragma once

#include "archive/MpqFormat.h"
#include "archive/MpqScratchFile.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace verdanis {

// One name of the archive: a hash table entry of the archive as opened, or one made by AddFile or
// RenameFile. Entries whose names nobody knows keep their hash values and table slot.
struct MpqFileRecord
{
    static constexpr std::int64_t kNoSlot = -1;

    std::int64_t SourceSlot = kNoSlot; // its slot in the opened archive's hash table while unmoved
    std::uint32_t Name1 = 0;
    std::uint32_t Name2 = 0;
    std::uint16_t Locale = 0;
    std::uint8_t Platform = 0;
    std::uint8_t HashFlags = 0;
    std::size_t Block = 0;
    std::string Name; // the current name, when known
    bool NameKnown = false;
    std::string SourceName; // the name the opened archive keys the file by, when known
    bool SourceNameKnown = false;
    bool Listed = false; // named in the opened archive's (listfile)
    bool Added = false;  // named by AddFile or RenameFile
    bool Removed = false;
};

struct MpqNestedArchive;

// One stored file: a block of the opened archive, or the contents of a file added since.
struct MpqBlockRecord
{
    bool FromSource = true;
    std::uint32_t SourceIndex = 0;
    mpq::BlockEntry Source;                         // as in the opened archive's block table
    std::shared_ptr<const std::string> Contents;    // an added file, uncompressed
    std::shared_ptr<const MpqNestedArchive> Nested; // an added archive, written whole when this one is
    bool Compress = false;
    bool Removed = false;
};

// A block for contents not yet in any archive, and a record naming the block: what an added file
// and a rewritten (listfile) both become.
MpqBlockRecord NewBlock(std::shared_ptr<const std::string> contents, bool compress);
MpqFileRecord NamedRecord(const std::string& name, std::size_t block);

enum class MpqEdit
{
    Done,
    Replaced, // Add: the name's earlier files went
    Missing,  // no file of that name
    Taken     // the name is held and may not be replaced
};

// What the archive holds now: the opened archive's tables with the recorded updates applied.
struct MpqModel
{
    std::filesystem::path Path;
    std::uint64_t ArchiveOffset = 0; // bytes before the archive header (the map header block)
    std::uint64_t FileSize = 0;
    std::uint32_t SectorSize = 4096;
    std::vector<mpq::HashEntry> SourceHash;
    std::vector<MpqFileRecord> Files;
    std::vector<MpqBlockRecord> Blocks;
    // The model's file when it is a copy made in part (MpqScratchFile::Gaps): whatever reads the
    // file's bytes fills them in first, or takes them from the copy's origin.
    std::shared_ptr<MpqScratchFile> Gapped;
    bool HadListfile = false;
    bool ListfileReadable = false; // an unreadable list is kept as it is: its names are unknown
    bool Dirty = false;

    static std::uint64_t Key(std::uint32_t name1, std::uint32_t name2)
    {
        return (static_cast<std::uint64_t>(name1) << 32) | name2;
    }
    std::unordered_multimap<std::uint64_t, std::size_t> ByName;

    // Live records of that name, every locale, in table order.
    std::vector<std::size_t> Find(std::string_view name) const;
    // The record that opening the name reads: the neutral locale first, else the first one.
    std::int64_t Preferred(std::string_view name) const;
    // A name someone knows (the list, a caller, a candidate) given to every live file of its hash
    // that had none; listed marks it as named by the archive's (listfile).
    void Learn(std::string_view name, bool listed = false);
    void Index(std::size_t record);
    void Unindex(std::size_t record);
    // Marks the block removed when no live record points at it any more.
    void ReleaseBlock(std::size_t block);

    // The updates. Each works on every locale of a name: after Remove no locale of it is left to
    // answer a reader in another locale, and Add takes the place of all of them. Add with a locale
    // stores the file under that locale id and deals with that locale's file of the name alone.
    MpqEdit Add(const std::string& name, std::shared_ptr<const std::string> contents, bool compress,
                bool replace, std::optional<std::uint16_t> locale = std::nullopt);
    MpqEdit AddNested(const std::string& name, std::shared_ptr<const MpqNestedArchive> nested, bool replace);
    MpqEdit Remove(const std::string& name);
    MpqEdit Rename(const std::string& from, const std::string& to);

private:
    MpqEdit AddBlock(const std::string& name, MpqBlockRecord block, bool replace,
                     std::optional<std::uint16_t> locale);
};

// An archive stored as one file of another: written, with its own updates, straight into the other's
// rewrite. Its model's file (a scratch copy, or a caller's file) is read only then.
// An archive laid out for writing (MpqWriter.h): where each block goes, the added files packed.
struct MpqArchivePlan;

struct MpqNestedArchive
{
    MpqModel Model;
    std::shared_ptr<MpqScratchFile> Scratch; // the model's file when it is a copy of the layer's own
    std::uint64_t Size = 0;                  // the bytes it takes once written
    // Laid out once, when it was added: the outer archive's rewrite writes it from this plan rather
    // than packing its changed files a second time.
    std::shared_ptr<MpqArchivePlan> Plan;
};

} // namespace verdanis
