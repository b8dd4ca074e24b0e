/*
 * Trims any run of leading bytes above 126 from map text before it is split into lines.
 */
#include "MapText.h"

namespace verdanis {

// Placeholder until extraction lands.
std::string_view DropLeadingHighBytes(std::string_view text)
{
    std::size_t i = 0;
    // Bytes 0 to 126 end the run, so text made only of high bytes gives an empty view.
    while (i < text.size() && static_cast<unsigned char>(text[i]) > 126) {
        ++i;
    }
    return text.substr(i);
}

std::vector<TextLine> SplitMapText(std::string_view)
{
    return {};
}

} // namespace verdanis
