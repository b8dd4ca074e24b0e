// CSV exchange files as any bytes: refused with a reason, or read into entries that the writer
// writes and the reader reads back to the same entries.
#include "FuzzSupport.h"

#include "exchange/CsvFormat.h"

#include <cstddef>
#include <cstdint>

using namespace verdanis;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto entries = ReadCsv(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!entries) {
        fuzz::Check(!entries.error().empty(), "a refusal gives its reason");
        return 0;
    }
    auto again = ReadCsv(WriteCsv(*entries));
    fuzz::Check(again.has_value(), "what was read can be written and read again");
    fuzz::Check(again->size() == entries->size(), "as many entries");
    for (std::size_t i = 0; i < entries->size(); ++i) {
        const ExchangeEntry& a = (*entries)[i];
        const ExchangeEntry& b = (*again)[i];
        fuzz::Check(a.Key == b.Key && a.Source == b.Source && a.Translation == b.Translation &&
                        a.Translated == b.Translated,
                    "the same entries");
    }
    return 0;
}
