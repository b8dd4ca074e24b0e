#include "project/script/MapInfo.h"

#include <cstdint>
#include <cstring>

namespace verdanis {
namespace {

// The first format that names the script language. Later formats added their fields after it, so
// newer versions are read the same way.
constexpr std::int32_t kFirstWithLanguage = 28;

// Reads the little-endian fields of the file front to back; any read past the end fails the reader
// for good.
class FieldReader
{
public:
    explicit FieldReader(std::string_view bytes) : m_bytes(bytes) {}

    bool Ok() const { return m_ok; }

    std::int32_t Int32()
    {
        if (!Take(4)) {
            return 0;
        }
        std::uint32_t value = 0;
        for (int i = 3; i >= 0; --i) {
            value =
                (value << 8) | static_cast<unsigned char>(m_bytes[m_pos - 4 + static_cast<std::size_t>(i)]);
        }
        return static_cast<std::int32_t>(value);
    }
    void Skip(std::size_t count) { Take(count); }
    // A text ends at its zero byte.
    void SkipText()
    {
        if (!m_ok) {
            return;
        }
        const void* zero = std::memchr(m_bytes.data() + m_pos, '\0', m_bytes.size() - m_pos);
        if (zero == nullptr) {
            m_ok = false;
            return;
        }
        m_pos = static_cast<std::size_t>(static_cast<const char*>(zero) - m_bytes.data()) + 1;
    }
    void SkipTexts(int count)
    {
        for (int i = 0; i < count; ++i) {
            SkipText();
        }
    }

private:
    bool Take(std::size_t count)
    {
        if (!m_ok || m_bytes.size() - m_pos < count) {
            m_ok = false;
            return false;
        }
        m_pos += count;
        return true;
    }

    std::string_view m_bytes;
    std::size_t m_pos = 0;
    bool m_ok = true;
};

} // namespace

// The fields up to the language, in the order the file holds them (format 28 and later):
//   int32 format version, int32 map version (saves), int32 editor version,
//   int32 x4 game version (major, minor, patch, build; format 27 and later),
//   text name, author, description, recommended players,
//   float32 x8 camera bounds, int32 x4 camera bounds complements, int32 playable width, height,
//   int32 flags, byte ground tileset,
//   int32 loading screen number, text loading screen model, text, title, subtitle,
//   int32 game data set, text prologue screen model, text, title, subtitle,
//   int32 terrain fog style, float32 fog start z, end z, density, byte x4 fog colour,
//   int32 global weather, text custom sound environment, byte custom light tileset,
//   byte x4 water tint,
//   int32 script language: 0 JASS, 1 Lua.
std::optional<ScriptLanguage> MapInfoScriptLanguage(std::string_view w3i)
{
    FieldReader reader(w3i);
    const std::int32_t version = reader.Int32();
    if (!reader.Ok() || version < kFirstWithLanguage) {
        return std::nullopt;
    }
    reader.Skip(2 * 4);  // map and editor version
    reader.Skip(4 * 4);  // game version
    reader.SkipTexts(4); // name, author, description, recommended players
    reader.Skip(8 * 4 + 4 * 4 + 2 * 4 + 4 + 1);
    reader.Skip(4);      // loading screen number
    reader.SkipTexts(4); // its model, text, title, subtitle
    reader.Skip(4);      // game data set
    reader.SkipTexts(4); // prologue model, text, title, subtitle
    reader.Skip(4 + 3 * 4 + 4 + 4);
    reader.SkipText(); // custom sound environment
    reader.Skip(1 + 4);
    const std::int32_t language = reader.Int32();
    if (!reader.Ok()) {
        return std::nullopt;
    }
    switch (language) {
    case 0:
        return ScriptLanguage::Jass;
    case 1:
        return ScriptLanguage::Lua;
    default:
        return std::nullopt;
    }
}

} // namespace verdanis
