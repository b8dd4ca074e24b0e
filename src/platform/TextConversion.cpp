/*
 * Converts text between the system's character sets. On Windows it goes through UTF-16 with the
 * platform's own converter. Elsewhere it uses iconv descriptors that are cached for each thread
 * and each (to, from) pair. ConvertCharset takes the cached Converter for its pair, and
 * Converter::Convert writes into a buffer that grows as needed. Where a sequence is invalid or cut
 * short, Convert writes the substitute and skips as many bytes as the caller's function says.
 * DefaultSystemCharset reads the locale's codeset through a private locale object, so the process
 * locale is never switched.
 */
#include "platform/TextConversion.h"

#include <algorithm>
#include <cerrno>
#include <map>
#include <utility>

#if defined(_WIN32)
#include <windows.h>
#else
#include <iconv.h>
#include <langinfo.h>
#include <locale.h>
#endif

namespace verdanis {
namespace {

#if !defined(_WIN32)
// iconv descriptors are costly to open and not safe to share between threads: one per thread and
// direction, kept for the thread's life.
class Converter
{
public:
    // iconv_open gives (iconv_t)-1 on failure. That value is kept as it is, and ConverterFor
    // caches it too, so a pair that cannot be opened is not tried again on this thread; Valid
    // reports it.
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

    std::string Convert(std::string_view text, std::string_view substitute,
                        const std::function<std::size_t(std::string_view)>& stepAfterError)
    {
        // The buffer starts at twice the input plus 16 bytes: 10 input bytes give 36. It doubles
        // whenever iconv reports E2BIG.
        std::string out(text.size() * 2 + 16, '\0');
        std::size_t used = 0;
        ::iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        // iconv's input parameter is a non-const char**. iconv only moves this pointer forward and
        // never writes through it.
        char* in = const_cast<char*>(text.data());
        std::size_t inLeft = text.size();
        while (inLeft > 0) {
            char* outPtr = out.data() + used;
            std::size_t outLeft = out.size() - used;
            // iconv moves in/inLeft and outPtr/outLeft past what it converted. It returns -1 with
            // errno set when it stops early.
            std::size_t result = ::iconv(m_cd, &in, &inLeft, &outPtr, &outLeft);
            // This is recomputed from outLeft after every call, so bytes written before an error
            // or a full buffer are counted.
            used = out.size() - outLeft;
            // Any result other than -1 means all the input was consumed.
            if (result != static_cast<std::size_t>(-1)) {
                break;
            }
            // The output filled up. Input consumed so far stays consumed, so after the buffer is
            // doubled the loop goes on from the same place.
            if (errno == E2BIG) {
                out.resize(out.size() * 2);
                continue;
            }
            // EILSEQ or EINVAL (a sequence cut short at the end): substitute and go on.
            std::size_t skip =
                std::min(inLeft, std::max<std::size_t>(1, stepAfterError(std::string_view(in, inLeft))));
            // The skip computed above is at least 1, so the loop always moves on, and at most
            // inLeft. The resize keeps room for the substitute plus the rest of the input at twice
            // its size.
            out.resize(std::max(out.size(), used + substitute.size() + inLeft * 2 + 16));
            // The bytes after used are zero slack inside out, so this replaces them with the
            // substitute without changing the string's size.
            out.replace(used, substitute.size(), substitute);
            used += substitute.size();
            in += skip;
            // The descriptor is then reset, because a failed sequence may leave it in the middle
            // of a shift.
            inLeft -= skip;
            ::iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        }
        // Flush any shift state.
        for (;;) {
            char* outPtr = out.data() + used;
            std::size_t outLeft = out.size() - used;
            // With no input, iconv writes whatever bytes return the output to the initial shift
            // state. E2BIG grows the buffer and tries again; any other error ends the flush
            // without those bytes.
            if (::iconv(m_cd, nullptr, nullptr, &outPtr, &outLeft) != static_cast<std::size_t>(-1)) {
                used = out.size() - outLeft;
                break;
            }
            if (errno != E2BIG) {
                break;
            }
            out.resize(out.size() * 2);
        }
        // Drops the zero slack that is left after the converted bytes.
        out.resize(used);
        return out;
    }

private:
    iconv_t m_cd;
};

// Converter can be neither copied nor moved, so try_emplace builds it in place. Nodes of a
// std::map never move, so the reference stays good for the rest of the thread's life.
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
#else
// The platform converter through UTF-16.
std::string ConvertThroughUtf16(std::string_view text, UINT from, UINT to)
{
    const int size = static_cast<int>(text.size());
    // A first call without a buffer returns the length needed. A failure gives 0, and so does an
    // empty text; either way the result is an empty string.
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

} // namespace

SystemCharset DefaultSystemCharset()
{
#if defined(_WIN32)
    // Only Number is set; the Windows converter takes code page numbers.
    return SystemCharset{static_cast<int>(::GetACP()), {}};
#else
    // newlocale with "" builds LC_CTYPE from the environment, leaving the process's current locale
    // untouched.
    locale_t locale = ::newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0));
    if (locale == static_cast<locale_t>(0)) {
        // When no locale can be built, the result has an empty Name and a Number of 0.
        return {};
    }
    // The string from nl_langinfo_l belongs to locale, so it is copied into Name before
    // freelocale.
    SystemCharset charset{0, ::nl_langinfo_l(CODESET, locale)};
    ::freelocale(locale);
    return charset;
#endif
}

bool CanConvertCharset(const SystemCharset& charset)
{
#if defined(_WIN32)
    (void)charset;
    return true;
#else
    // This descriptor is a probe only: it is closed at once and never added to the thread's cache.
    iconv_t probe = ::iconv_open("UTF-8", charset.Name.c_str());
    if (probe == reinterpret_cast<iconv_t>(-1)) {
        return false;
    }
    ::iconv_close(probe);
    return true;
#endif
}

std::optional<std::string> ConvertCharset(std::string_view text, const SystemCharset& from,
                                          const SystemCharset& to, std::string_view substitute,
                                          const std::function<std::size_t(std::string_view)>& skipAfterError)
{
#if defined(_WIN32)
    (void)substitute;
    (void)skipAfterError;
    // On Windows the result always holds a value; when a conversion fails it is an empty string.
    return ConvertThroughUtf16(text, static_cast<UINT>(from.Number), static_cast<UINT>(to.Number));
#else
    // The arguments go in iconv_open's order, target first.
    Converter& converter = ConverterFor(to.Name, from.Name);
    if (!converter.Valid()) {
        return std::nullopt;
    }
    return converter.Convert(text, substitute, skipAfterError);
#endif
}

} // namespace verdanis
