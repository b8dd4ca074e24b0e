/*
 * Keeps the archive's editable state as two vectors, Files for names and Blocks for stored
 * contents, plus ByName, a multimap from both name hashes packed into one 64-bit key to indexes in
 * Files. Records are never erased: Remove, replacing and Rename mark them Removed or re-key them,
 * and Find skips removed ones, so indexes stay valid. A block is marked removed only when
 * ReleaseBlock finds no live file still pointing at it. Each update that changes something sets
 * Dirty, and Learn only attaches names to records already present.
 */
#include "archive/MpqModel.h"

#include <algorithm>

namespace verdanis {

std::vector<std::size_t> MpqModel::Find(std::string_view name) const
{
    const auto key = Key(mpq::HashString(name, mpq::kHashNameA), mpq::HashString(name, mpq::kHashNameB));
    std::vector<std::size_t> found;
    auto [first, last] = ByName.equal_range(key);
    for (auto it = first; it != last; ++it) {
        if (!Files[it->second].Removed) {
            found.push_back(it->second);
        }
    }
    // Sorting by record index gives table and insertion order whatever order the multimap yields,
    // and Preferred and the locale readers rely on this.
    std::sort(found.begin(), found.end());
    return found;
}

std::int64_t MpqModel::Preferred(std::string_view name) const
{
    const auto found = Find(name);
    if (found.empty()) {
        return -1;
    }
    for (auto record : found) {
        // For example, with records 3 (0x0407) and 5 (0), record 5 is returned, and with records 3
        // and 7, neither of them neutral, record 3 is.
        if (Files[record].Locale == 0) {
            return static_cast<std::int64_t>(record);
        }
    }
    return static_cast<std::int64_t>(found.front());
}

void MpqModel::Learn(std::string_view name, bool listed)
{
    for (auto record : Find(name)) {
        auto& file = Files[record];
        // Names are only filled in, never overwritten, so the first name learned for a record
        // stays.
        if (!file.NameKnown) {
            file.Name = name;
            file.NameKnown = true;
            // The archive as opened keys the file by this name too, until it is renamed.
            if (file.SourceSlot != MpqFileRecord::kNoSlot) {
                file.SourceName = name;
                file.SourceNameKnown = true;
            }
        }
        // Listed can only turn on: a later Learn without listed keeps an earlier true.
        file.Listed = file.Listed || listed;
    }
}

void MpqModel::Index(std::size_t record)
{
    ByName.emplace(Key(Files[record].Name1, Files[record].Name2), record);
}

void MpqModel::Unindex(std::size_t record)
{
    auto [first, last] = ByName.equal_range(Key(Files[record].Name1, Files[record].Name2));
    for (auto it = first; it != last; ++it) {
        // Only this record's entry goes, and other records sharing the key stay indexed.
        if (it->second == record) {
            ByName.erase(it);
            return;
        }
    }
}

MpqBlockRecord NewBlock(std::shared_ptr<const std::string> contents, bool compress)
{
    MpqBlockRecord block;
    block.FromSource = false;
    block.Contents = std::move(contents);
    block.Compress = compress;
    return block;
}

MpqFileRecord NamedRecord(const std::string& name, std::size_t block)
{
    MpqFileRecord record;
    record.Name1 = mpq::HashString(name, mpq::kHashNameA);
    record.Name2 = mpq::HashString(name, mpq::kHashNameB);
    record.Block = block;
    record.Name = name;
    record.NameKnown = true;
    return record;
}

void MpqModel::ReleaseBlock(std::size_t block)
{
    // Removed records pointing at the block do not keep it alive.
    for (const auto& file : Files) {
        if (!file.Removed && file.Block == block) {
            return;
        }
    }
    Blocks[block].Removed = true;
}

MpqEdit MpqModel::Add(const std::string& name, std::shared_ptr<const std::string> contents, bool compress,
                      bool replace, std::optional<std::uint16_t> locale)
{
    return AddBlock(name, NewBlock(std::move(contents), compress), replace, locale);
}

MpqEdit MpqModel::AddNested(const std::string& name, std::shared_ptr<const MpqNestedArchive> nested,
                            bool replace)
{
    MpqBlockRecord block;
    block.FromSource = false;
    block.Nested = std::move(nested);
    return AddBlock(name, std::move(block), replace, std::nullopt);
}

MpqEdit MpqModel::AddBlock(const std::string& name, MpqBlockRecord block, bool replace,
                           std::optional<std::uint16_t> locale)
{
    auto existing = Find(name);
    if (locale) {
        // With a locale, only records of exactly that locale count as existing; without one, every
        // locale of the name does.
        std::erase_if(existing, [&](std::size_t record) { return Files[record].Locale != *locale; });
    }
    if (!existing.empty() && !replace) {
        return MpqEdit::Taken;
    }
    // Replaced files are marked removed before ReleaseBlock runs, so their old blocks are freed
    // unless another live file still shares them.
    for (auto record : existing) {
        Files[record].Removed = true;
        ReleaseBlock(Files[record].Block);
    }
    Blocks.push_back(std::move(block));
    MpqFileRecord record = NamedRecord(name, Blocks.size() - 1);
    // Without a locale the file is stored as neutral, locale 0.
    record.Locale = locale.value_or(0);
    record.Added = true;
    Files.push_back(std::move(record));
    Index(Files.size() - 1);
    Dirty = true;
    return existing.empty() ? MpqEdit::Done : MpqEdit::Replaced;
}

MpqEdit MpqModel::Remove(const std::string& name)
{
    const auto found = Find(name);
    for (auto record : found) {
        Files[record].Removed = true;
        ReleaseBlock(Files[record].Block);
    }
    // Removing a name that is missing leaves Dirty as it was.
    Dirty = Dirty || !found.empty();
    return found.empty() ? MpqEdit::Missing : MpqEdit::Done;
}

MpqEdit MpqModel::Rename(const std::string& from, const std::string& to)
{
    const auto found = Find(from);
    if (found.empty()) {
        return MpqEdit::Missing;
    }
    const auto toName1 = mpq::HashString(to, mpq::kHashNameA);
    const auto toName2 = mpq::HashString(to, mpq::kHashNameB);
    // If the target hashes equal those of the first record found, the rename changes nothing.
    if (toName1 == Files[found.front()].Name1 && toName2 == Files[found.front()].Name2) {
        return MpqEdit::Done; // the same name, spelled otherwise
    }
    // Any live file of the target name, in any locale, blocks the rename.
    if (!Find(to).empty()) {
        return MpqEdit::Taken;
    }
    for (auto record : found) {
        auto& file = Files[record];
        // The old name stays known: the stored bytes are keyed by it until they are rewritten.
        if (!file.SourceNameKnown && file.SourceSlot != MpqFileRecord::kNoSlot) {
            file.SourceName = from;
            file.SourceNameKnown = true;
        }
        // Unindex looks up by the current Name1 and Name2, so it must run before they change, or a
        // stale entry would remain.
        Unindex(record);
        file.Name1 = toName1;
        file.Name2 = toName2;
        file.Name = to;
        file.NameKnown = true;
        file.Added = true;
        // The cleared slot means Learn no longer sets SourceName for this record, and it stops
        // counting as the opened archive's entry.
        file.SourceSlot = MpqFileRecord::kNoSlot;
        Index(record);
    }
    Dirty = true;
    return MpqEdit::Done;
}

} // namespace verdanis
