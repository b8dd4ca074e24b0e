#include "project/text/Utf8.h"

#include "platform/TextConversion.h"
#include "project/text/CodePage.h"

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

SystemCharset AsSystemCharset(const CodePage& codePage)
{
    return SystemCharset{codePage.Number, codePage.Charset};
}

const SystemCharset kUtf8{65001, "UTF-8"};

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
    // The input is valid UTF-8, so the only failure is a character the code page lacks: one "?" for
    // the whole character.
    auto converted = ConvertCharset(valid, kUtf8, AsSystemCharset(codePage),
                                    std::string_view(&kDefaultChar, 1), [](std::string_view rest) {
                                        std::size_t length = ValidSequenceLength(rest);
                                        return length == 0 ? std::size_t{1} : length;
                                    });
    return converted ? std::move(*converted) : valid;
}

std::string AnsiToUtf8(std::string_view source)
{
    std::string_view text = UpToZero(source);
    const CodePage& codePage = AnsiCodePage();
    if (codePage.IsUtf8() || IsAscii(text)) {
        return SanitizeUtf8(text);
    }
    // A byte the code page does not define (or a double-byte character cut short) is not a
    // character at all: it becomes U+FFFD, like the Windows converter does.
    auto converted = ConvertCharset(text, AsSystemCharset(codePage), kUtf8, kReplacement,
                                    [](std::string_view) { return std::size_t{1}; });
    return converted ? std::move(*converted) : SanitizeUtf8(text);
}

} // namespace verdanis
