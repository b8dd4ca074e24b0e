#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace verdanis {

// The operating system's character sets and its converter between them. The project layer decides
// which code page is in force and what to do with bad input; this is only the system's side.

// A character set as the system knows it: its Windows number (0 when it has none) and the converter's
// name for it.
struct SystemCharset
{
    int Number = 0;
    std::string Name;
};

// The character set texts are kept in by default: on Windows the ANSI code page (only Number is set);
// elsewhere the character set of the user's locale (only Name is set, empty when the locale has none),
// read without changing the process's own locale.
SystemCharset DefaultSystemCharset();

// Whether the converter knows the named character set.
bool CanConvertCharset(const SystemCharset& charset);

// Converts text from one character set to another. Where the input holds a character the target
// lacks or a byte sequence the source does not define, skipAfterError (given the rest of the input)
// tells how many bytes to skip and substitute is written in their place; the Windows converter
// substitutes by itself. No value when the converter cannot convert between the two at all.
std::optional<std::string> ConvertCharset(std::string_view text, const SystemCharset& from,
                                          const SystemCharset& to, std::string_view substitute,
                                          const std::function<std::size_t(std::string_view)>& skipAfterError);

} // namespace verdanis
