/*
 * Decides which code page converts project texts. DetectSystemCodePage turns the platform's answer
 * into a CodePage: a Windows number goes through kKnown, or becomes "CP<number>", and a locale
 * charset name goes through FromLocaleCharset, falling back to UTF-8 when the converter cannot
 * handle it. SystemAnsiCodePage runs that detection once per process. AnsiCodePage returns the
 * override when one is set, or else the system page; the override is read and written under
 * g_overrideMutex.
 */
#include "project/text/CodePage.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <mutex>

#include "platform/TextConversion.h"

namespace verdanis {
namespace {

struct KnownCodePage
{
    int number;
    const char* charset;
};

// The Windows code pages a map translator meets, by the converter's names for them.
constexpr KnownCodePage kKnown[] = {
    {874, "CP874"},   {932, "CP932"},   {936, "CP936"},   {949, "CP949"},   {950, "CP950"},
    {1250, "CP1250"}, {1251, "CP1251"}, {1252, "CP1252"}, {1253, "CP1253"}, {1254, "CP1254"},
    {1255, "CP1255"}, {1256, "CP1256"}, {1257, "CP1257"}, {1258, "CP1258"}, {65001, "UTF-8"},
};

// Casting each byte through unsigned char keeps tolower defined for bytes above 127.
std::string Lower(std::string_view text)
{
    std::string lower(text);
    std::ranges::transform(lower, lower.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// Only numbers listed in kKnown are found; for example, 437 gives nothing.
std::optional<CodePage> FromNumber(int number)
{
    for (const KnownCodePage& known : kKnown) {
        if (known.number == number) {
            return CodePage{known.number, known.charset};
        }
    }
    return std::nullopt;
}

// A locale character set (as the system names it) as a code page; plain ASCII counts as UTF-8 so
// that the C/POSIX locale loses nothing.
CodePage FromLocaleCharset(std::string_view charset)
{
    std::string lower = Lower(charset);
    // An empty name also gives UTF-8, as a plain ASCII locale does.
    if (lower.empty() || lower == "utf-8" || lower == "utf8" || lower == "ansi_x3.4-1968" ||
        lower == "ascii" || lower == "us-ascii") {
        return CodePage{};
    }
    // This catches Windows-style names. Example: "windows-1251" gives {1251, "CP1251"}.
    if (auto parsed = ParseCodePage(lower)) {
        return *parsed;
    }
    if (lower == "gbk" || lower == "gb2312") {
        // 936 is listed in kKnown, so FromNumber finds it here.
        return *FromNumber(936);
    }
    if (lower == "big5") {
        return *FromNumber(950);
    }
    if (lower == "euc-kr") {
        return *FromNumber(949);
    }
    if (lower == "shift_jis" || lower == "sjis") {
        return *FromNumber(932);
    }
    // A charset without a Windows number (ISO-8859-x, EUC-JP ...) is still usable by the converter.
    return CodePage{0, std::string(charset)};
}

CodePage DetectSystemCodePage()
{
    const SystemCharset system = DefaultSystemCharset();
    if (system.Number != 0) {
        // Windows names its ANSI code page by number.
        if (auto known = FromNumber(system.Number)) {
            return *known;
        }
        // A Windows number outside the table is still used, under a name built from it. Example:
        // 437 gives {437, "CP437"}.
        return CodePage{system.Number, "CP" + std::to_string(system.Number)};
    }
    CodePage codePage = FromLocaleCharset(system.Name);
    // A charset the converter cannot handle falls back to UTF-8 here, so the conversion does not
    // fail later.
    if (!codePage.IsUtf8() && !CanConvertCharset(SystemCharset{codePage.Number, codePage.Charset})) {
        return CodePage{};
    }
    return codePage;
}

std::mutex g_overrideMutex;
std::optional<CodePage> g_override;

} // namespace

std::optional<CodePage> ParseCodePage(std::string_view name)
{
    std::string lower = Lower(name);
    if (lower == "utf-8" || lower == "utf8") {
        return CodePage{};
    }
    std::string_view digits = lower;
    // Only the first prefix that matches is removed. "windows-" is tested before "windows", so
    // "windows-1252" loses its dash too, and "ms936" becomes 936.
    for (std::string_view prefix : {"windows-", "windows", "cp", "ms"}) {
        if (digits.starts_with(prefix)) {
            digits.remove_prefix(prefix.size());
            break;
        }
    }
    int number = 0;
    // The digits must be consumed to the end. "cp1252x" fails. "65001" reaches FromNumber and
    // gives the UTF-8 entry.
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (error != std::errc{} || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return FromNumber(number);
}

const CodePage& SystemAnsiCodePage()
{
    // Detection runs on the first call only; later calls return the same object.
    static const CodePage system = DetectSystemCodePage();
    return system;
}

const CodePage& AnsiCodePage()
{
    std::lock_guard lock(g_overrideMutex);
    return g_override ? *g_override : SystemAnsiCodePage();
}

void SetAnsiCodePage(std::optional<CodePage> codePage)
{
    std::lock_guard lock(g_overrideMutex);
    // Passing nullopt clears the override and brings back the system page.
    g_override = std::move(codePage);
}

} // namespace verdanis
