#include "project/campaign/CampaignInfo.h"

#include <algorithm>
#include <cstring>

namespace verdanis {
namespace {

// The only layout known: the one the editor has written since the expansion.
constexpr std::int32_t kKnownFormat = 1;

// Reads little-endian fields front to back. The first read past the end fails the reader for good
// and names the field, so the caller checks once per group of fields.
class FieldReader
{
public:
    explicit FieldReader(std::string_view bytes) : m_bytes(bytes) {}

    bool Ok() const { return m_error.empty(); }
    const std::string& Error() const { return m_error; }
    std::size_t Left() const { return m_bytes.size() - m_pos; }

    std::int32_t Int32(const char* field)
    {
        if (!Take(4, field)) {
            return 0;
        }
        std::uint32_t value = 0;
        for (std::size_t i = 4; i-- > 0;) {
            value = (value << 8) | static_cast<unsigned char>(m_bytes[m_pos - 4 + i]);
        }
        return static_cast<std::int32_t>(value);
    }
    void Skip(std::size_t count, const char* field) { Take(count, field); }
    // A text ends at its zero byte.
    std::string Text(const char* field)
    {
        if (!Ok()) {
            return {};
        }
        const void* zero = std::memchr(m_bytes.data() + m_pos, '\0', Left());
        if (zero == nullptr) {
            Fail(std::string(field) + " has no ending zero");
            return {};
        }
        const std::size_t end = static_cast<std::size_t>(static_cast<const char*>(zero) - m_bytes.data());
        std::string text(m_bytes.substr(m_pos, end - m_pos));
        m_pos = end + 1;
        return text;
    }
    // A count of records of at least smallest bytes each: negative or more than the bytes left
    // could hold is refused before anything is made for them.
    std::int32_t Count(const char* field, std::size_t smallest)
    {
        const std::size_t at = m_pos;
        const std::int32_t count = Int32(field);
        if (Ok() && (count < 0 || static_cast<std::size_t>(count) > Left() / smallest)) {
            m_pos = at;
            Fail(std::string(field) + " (" + std::to_string(count) + ") cannot fit in the " +
                 std::to_string(Left() - 4) + " bytes left");
        }
        return Ok() ? count : 0;
    }
    void Fail(std::string why)
    {
        if (Ok()) {
            m_error = std::move(why) + " at offset " + std::to_string(m_pos);
        }
    }

private:
    bool Take(std::size_t count, const char* field)
    {
        if (!Ok()) {
            return false;
        }
        if (Left() < count) {
            Fail("file ends inside " + std::string(field));
            return false;
        }
        m_pos += count;
        return true;
    }

    std::string_view m_bytes;
    std::size_t m_pos = 0;
    std::string m_error;
};

char FoldName(char c)
{
    if (c == '/') {
        return '\\';
    }
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

} // namespace

bool SameArchivedName(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, [](char x, char y) { return FoldName(x) == FoldName(y); });
}

// The fields in file order (see docs/campaigns.md): int32 format version, campaign version, editor
// version; texts name, difficulty, author, description; int32 difficulty and expansion flags,
// background screen; texts background path, minimap path; int32 ambient sound; text sound path;
// int32 fog style; float32 fog start, end, density; byte x4 fog colour; int32 cursor race;
// int32 button count, each: int32 visible, texts chapter title, map title, map path;
// int32 map order count, each: texts (unused), map path.
std::expected<CampaignInfo, std::string> ReadCampaignInfo(std::string_view w3f)
{
    FieldReader reader(w3f);
    CampaignInfo info;
    info.FormatVersion = reader.Int32("the format version");
    if (reader.Ok() && info.FormatVersion != kKnownFormat) {
        return std::unexpected("format version " + std::to_string(info.FormatVersion) + " is not known");
    }
    reader.Skip(2 * 4, "the campaign and editor versions");
    info.Name = reader.Text("the name");
    info.Difficulty = reader.Text("the difficulty");
    info.Author = reader.Text("the author");
    info.Description = reader.Text("the description");
    reader.Skip(2 * 4, "the flags and background screen");
    reader.Text("the background screen path");
    reader.Text("the minimap picture path");
    reader.Skip(4, "the ambient sound");
    reader.Text("the ambient sound path");
    reader.Skip(4 + 3 * 4 + 4 + 4, "the fog and cursor");
    // Visible flag and three zero-ended texts.
    const std::int32_t buttons = reader.Count("the count of map buttons", 4 + 3);
    for (std::int32_t i = 0; i < buttons && reader.Ok(); ++i) {
        CampaignMapButton button;
        button.Visible = reader.Int32("a button's visible flag") != 0;
        button.ChapterTitle = reader.Text("a chapter title");
        button.MapTitle = reader.Text("a map title");
        button.Path = reader.Text("a map path");
        info.Buttons.push_back(std::move(button));
    }
    const std::int32_t order = reader.Count("the count of the map order", 2);
    for (std::int32_t i = 0; i < order && reader.Ok(); ++i) {
        reader.Text("a map order entry");
        std::string path = reader.Text("a map order path");
        info.MapOrder.push_back(std::move(path));
    }
    if (!reader.Ok()) {
        return std::unexpected(reader.Error());
    }
    return info;
}

std::vector<std::string> CampaignMapNames(const CampaignInfo& info)
{
    std::vector<std::string> names;
    auto add = [&](const std::string& name) {
        if (name.empty() || std::ranges::any_of(names, [&](const std::string& known) {
                return SameArchivedName(known, name);
            })) {
            return;
        }
        names.push_back(name);
    };
    for (const CampaignMapButton& button : info.Buttons) {
        add(button.Path);
    }
    for (const std::string& path : info.MapOrder) {
        add(path);
    }
    return names;
}

} // namespace verdanis
