// A map archive as a hostile user would hand it over: opened, listed and every file read through
// TMpqArchive, so our table parsing and StormLib's reading see the same damaged bytes.
#include "FuzzSupport.h"

#include "archive/MpqClass.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

using namespace verdanis;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto& path = fuzz::InputFile(".w3x");
    if (!fuzz::WriteInput(path, std::string_view(reinterpret_cast<const char*>(data), size))) {
        return 0;
    }
    TMpqArchive archive;
    archive.SetFolder("");
    if (!archive.OpenArchive(path.string(), true)) {
        return 0;
    }
    constexpr std::string_view kCandidates[] = {"war3map.j", "scripts\\war3map.j", "war3map.wts",
                                                "war3map.w3i", "(listfile)"};
    auto listed = archive.ListFiles(kCandidates);
    std::vector<char> buffer(1 << 16);
    auto readOpenFile = [&] {
        // Read in pieces, up to a bound: a size field may claim gigabytes.
        std::uint32_t total = 0;
        for (int piece = 0; piece < 64; ++piece) {
            std::uint32_t read = 0;
            if (!archive.Read(buffer.data(), static_cast<std::int32_t>(buffer.size()), read) || read == 0) {
                break;
            }
            total += read;
        }
        archive.CloseFile();
        return total;
    };
    if (listed) {
        std::size_t opened = 0;
        for (const TArchiveEntry& entry : *listed) {
            if (opened++ == 64) {
                break;
            }
            if (archive.OpenFile(entry.Name)) {
                readOpenFile();
            }
        }
    }
    for (std::string_view name : kCandidates) {
        if (archive.OpenFile(name)) {
            readOpenFile();
        }
    }
    archive.CloseArchive();
    return 0;
}
