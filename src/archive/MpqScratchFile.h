#pragma once

#include <filesystem>

namespace verdanis {

// A copy the archive layer made of a file (an archive stored inside another, taken out so that the
// library can open it), removed when the last holder lets go of it.
struct MpqScratchFile
{
    explicit MpqScratchFile(std::filesystem::path path) : Path(std::move(path)) {}
    ~MpqScratchFile();
    MpqScratchFile(const MpqScratchFile&) = delete;
    MpqScratchFile& operator=(const MpqScratchFile&) = delete;

    std::filesystem::path Path;
};

} // namespace verdanis
