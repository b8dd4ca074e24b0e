#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace verdanis {

// Takes each text a map file's reader finds, in the order of its list: the positive line (1 for a
// trigger string), the index, and the text as the map holds it (UTF-8, not yet converted). Readers
// hand texts over one by one, so that a caller that only writes them on or counts them never holds
// the whole list.
using FoundTextSink = std::function<void(std::int32_t line, std::int32_t index, std::string_view text)>;

} // namespace verdanis
