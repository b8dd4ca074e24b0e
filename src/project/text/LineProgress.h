#pragma once

#include <cstdint>
#include <functional>

namespace verdanis {

// Called once per line handled: 1-based line number, number of lines.
using LineProgress = std::function<void(std::int64_t line, std::int64_t lines)>;

} // namespace verdanis
