#include "archive/MpqScratchFile.h"

namespace verdanis {

MpqScratchFile::~MpqScratchFile()
{
    std::error_code ignored;
    std::filesystem::remove(Path, ignored);
}

} // namespace verdanis
