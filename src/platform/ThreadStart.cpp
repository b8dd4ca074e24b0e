// Alone in its file on purpose: a test executable that links its own CheckThreadStart (an object
// file, so it comes first) keeps this one out of the link.
#include "platform/ThreadStart.h"

namespace verdanis {

void CheckThreadStart() {}

} // namespace verdanis
