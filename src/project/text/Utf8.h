#pragma once

#include <string>
#include <string_view>

namespace verdanis {

// Texts inside a map are UTF-8; inside a project, its file and the window they are in the ANSI code
// page (see CodePage.h). These are the only two conversions between the two. Both take their input
// as a zero-terminated string (the first zero byte ends it), never fail, turn a character the target
// cannot represent into "?" and an invalid input sequence into U+FFFD (which in turn may become "?").
std::string Utf8ToAnsi(std::string_view source);
std::string AnsiToUtf8(std::string_view source);

// Offset of the first ill-formed UTF-8 sequence in text (overlong forms, surrogates and code points
// above U+10FFFF included), or npos when the whole text is well-formed. Zero bytes are ordinary here.
std::size_t FindInvalidUtf8(std::string_view text);

} // namespace verdanis
