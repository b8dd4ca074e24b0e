#include "MpqModel.h"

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
        if (Files[record].Locale == 0) {
            return static_cast<std::int64_t>(record);
        }
    }
    return static_cast<std::int64_t>(found.front());
}

void MpqModel::Index(std::size_t record)
{
    ByName.emplace(Key(Files[record].Name1, Files[record].Name2), record);
}

void MpqModel::Unindex(std::size_t record)
{
    auto [first, last] = ByName.equal_range(Key(Files[record].Name1, Files[record].Name2));
    for (auto it = first; it != last; ++it) {
        if (it->second == record) {
            ByName.erase(it);
            return;
        }
    }
}

void MpqModel::ReleaseBlock(std::size_t block)
{
    for (const auto& file : Files) {
        if (!file.Removed && file.Block == block) {
            return;
        }
    }
    Blocks[block].Removed = true;
}

} // namespace verdanis
