// Exchange files as a translator's tool or a hostile sender would give them: the PO reader refuses
// with a reason or gives entries, and never crashes, hangs or leaks.
#include "FuzzSupport.h"

#include "exchange/PoFormat.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace verdanis;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto entries = ReadPo(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!entries) {
        fuzz::Check(!entries.error().empty(), "a refusal gives its reason");
    }
    return 0;
}
