#include "project/Utf8.h"

#include "project/CodePage.h"

#include <cerrno>
#include <map>
#include <utility>

#if defined(_WIN32)
#include <windows.h>
#else
#include <iconv.h>
#endif

namespace verdanis {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD"; // U+FFFD
constexpr char kDefaultChar = '?';

std::string_view UpToZero(std::string_view text)
{
    return text.substr(0, text.find('\0'));
}

struct LeadInfo
{
    std::size_t length; // 0: not a lead byte
    unsigned char low;  // allowed range of the second byte
    unsigned char high;
};

LeadInfo Lead(unsigned char lead)
{
    if (lead < 0x80) {
        return {1, 0, 0};
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        return {2, 0x80, 0xBF};
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        // No overlong forms, no UTF-16 surrogates.
        return {3, static_cast<unsigned char>(lead == 0xE0 ? 0xA0 : 0x80),
                static_cast<unsigned char>(lead == 0xED ? 0x9F : 0xBF)};
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        return {4, static_cast<unsigned char>(lead == 0xF0 ? 0x90 : 0x80),
                static_cast<unsigned char>(lead == 0xF4 ? 0x8F : 0xBF)};
    }
    return {0, 0, 0};
}

// How many bytes at the start of text belong to one character: the whole well-formed sequence, or
// for an ill-formed one its "maximal subpart" (the bytes that could still have begun a character),
// at least 1. valid tells which of the two it was.
std::size_t SequenceLength(std::string_view text, bool& valid)
{
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    LeadInfo lead = Lead(byte(0));
    valid = lead.length != 0;
    if (lead.length <= 1) {
        return 1;
    }
    std::size_t i = 1;
    while (i < lead.length && i < text.size()) {
        bool fits = i == 1 ? byte(1) >= lead.low && byte(1) <= lead.high : byte(i) >= 0x80 && byte(i) <= 0xBF;
        if (!fits) {
            break;
        }
        ++i;
    }
    valid = i == lead.length;
    return i;
}

std::size_t ValidSequenceLength(std::string_view text)
{
    bool valid = false;
    std::size_t length = SequenceLength(text, valid);
    return valid ? length : 0;
}

// Valid UTF-8 is returned as it is; every ill-formed sequence becomes U+FFFD.
std::string SanitizeUtf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    std::size_t clean = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;
            continue;
        }
        bool valid = false;
        std::size_t length = SequenceLength(text.substr(i), valid);
        if (!valid) {
            out.append(text.substr(clean, i - clean));
            out.append(kReplacement);
            clean = i + length;
        }
        i += length;
    }
    out.append(text.substr(clean));
    return out;
}

#if !defined(_WIN32)
// iconv descriptors are costly to open and not safe to share between threads: one per thread and
// direction, kept for the thread's life.
class Converter
{
public:
    Converter(const std::string& to, const std::string& from) : m_cd(::iconv_open(to.c_str(), from.c_str()))
    {
    }
    ~Converter()
    {
        if (Valid()) {
            ::iconv_close(m_cd);
        }
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool Valid() const { return m_cd != reinterpret_cast<iconv_t>(-1); }

    // Converts text; at a character the target lacks or an input byte the source does not define,
    // stepAfterError tells how many input bytes to skip and substitute is written in their place.
    template <typename Step>
    std::string Convert(std::string_view text, std::string_view substitute, Step stepAfterError)
    {
        std::string out(text.size() * 2 + 16, '\0');
        std::size_t used = 0;
        ::iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        char* in = const_cast<char*>(text.data());
        std::size_t inLeft = text.size();
        while (inLeft > 0) {
            char* outPtr = out.data() + used;
            std::size_t outLeft = out.size() - used;
            std::size_t result = ::iconv(m_cd, &in, &inLeft, &outPtr, &outLeft);
            used = out.size() - outLeft;
            if (result != static_cast<std::size_t>(-1)) {
                break;
            }
            if (errno == E2BIG) {
                out.resize(out.size() * 2);
                continue;
            }
            // EILSEQ or EINVAL (a sequence cut short at the end): substitute and go on.
            std::size_t skip =
                std::min(inLeft, std::max<std::size_t>(1, stepAfterError(std::string_view(in, inLeft))));
            out.resize(std::max(out.size(), used + substitute.size() + inLeft * 2 + 16));
            out.replace(used, substitute.size(), substitute);
            used += substitute.size();
            in += skip;
            inLeft -= skip;
            ::iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        }
        // Flush any shift state.
        for (;;) {
            char* outPtr = out.data() + used;
            std::size_t outLeft = out.size() - used;
            if (::iconv(m_cd, nullptr, nullptr, &outPtr, &outLeft) != static_cast<std::size_t>(-1)) {
                used = out.size() - outLeft;
                break;
            }
            if (errno != E2BIG) {
                break;
            }
            out.resize(out.size() * 2);
        }
        out.resize(used);
        return out;
    }

private:
    iconv_t m_cd;
};

Converter& ConverterFor(const std::string& to, const std::string& from)
{
    thread_local std::map<std::pair<std::string, std::string>, Converter> converters;
    auto key = std::make_pair(to, from);
    auto found = converters.find(key);
    if (found == converters.end()) {
        found = converters.try_emplace(key, to, from).first;
    }
    return found->second;
}
#endif

#if defined(_WIN32)
// The platform converter through UTF-16; it substitutes by itself like the iconv path does.
std::string ConvertThroughUtf16(std::string_view text, UINT from, UINT to)
{
    const int size = static_cast<int>(text.size());
    const int wide = ::MultiByteToWideChar(from, 0, text.data(), size, nullptr, 0);
    if (wide <= 0) {
        return {};
    }
    std::wstring utf16(static_cast<std::size_t>(wide), L'\0');
    ::MultiByteToWideChar(from, 0, text.data(), size, utf16.data(), wide);
    const int bytes = ::WideCharToMultiByte(to, 0, utf16.data(), wide, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0) {
        return {};
    }
    std::string out(static_cast<std::size_t>(bytes), '\0');
    ::WideCharToMultiByte(to, 0, utf16.data(), wide, out.data(), bytes, nullptr, nullptr);
    return out;
}
#endif

bool IsAscii(std::string_view text)
{
    for (char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            return false;
        }
    }
    return true;
}

} // namespace

std::size_t FindInvalidUtf8(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        bool valid = false;
        std::size_t length = SequenceLength(text.substr(i), valid);
        if (!valid) {
            return i;
        }
        i += length;
    }
    return std::string_view::npos;
}

std::string Utf8ToAnsi(std::string_view source)
{
    std::string_view text = UpToZero(source);
    const CodePage& codePage = AnsiCodePage();
    if (codePage.IsUtf8() || IsAscii(text)) {
        return SanitizeUtf8(text);
    }
    std::string valid = SanitizeUtf8(text);
#if defined(_WIN32)
    return ConvertThroughUtf16(valid, CP_UTF8, static_cast<UINT>(codePage.Number));
#else
    Converter& converter = ConverterFor(codePage.Charset, "UTF-8");
    if (!converter.Valid()) {
        return valid;
    }
    // The input is valid UTF-8, so the only failure is a character the code page lacks: one "?" for
    // the whole character.
    return converter.Convert(valid, std::string_view(&kDefaultChar, 1), [](std::string_view rest) {
        std::size_t length = ValidSequenceLength(rest);
        return length == 0 ? std::size_t{1} : length;
    });
#endif
}

std::string AnsiToUtf8(std::string_view source)
{
    std::string_view text = UpToZero(source);
    const CodePage& codePage = AnsiCodePage();
    if (codePage.IsUtf8() || IsAscii(text)) {
        return SanitizeUtf8(text);
    }
#if defined(_WIN32)
    return ConvertThroughUtf16(text, static_cast<UINT>(codePage.Number), CP_UTF8);
#else
    Converter& converter = ConverterFor("UTF-8", codePage.Charset);
    if (!converter.Valid()) {
        return SanitizeUtf8(text);
    }
    // A byte the code page does not define (or a double-byte character cut short) is not a
    // character at all: it becomes U+FFFD, like the platform converter does.
    return converter.Convert(text, kReplacement, [](std::string_view) { return std::size_t{1}; });
#endif
}

} // namespace verdanis
