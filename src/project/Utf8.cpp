#include "Utf8.h"

namespace verdanis {

// Placeholder: identity up to the first zero byte.
std::string Utf8ToAnsi(std::string_view source)
{
    return std::string(source.substr(0, source.find('\0')));
}

std::string AnsiToUtf8(std::string_view source)
{
    return std::string(source.substr(0, source.find('\0')));
}

} // namespace verdanis
