// Alone in its file on purpose: a test executable that links its own AllowedWriteBytes (an object
// file, so it comes first) keeps this one out of the link.
#include "platform/WriteAllowance.h"

namespace verdanis {

std::uint64_t AllowedWriteBytes(std::uint64_t requested)
{
    return requested;
}

} // namespace verdanis
