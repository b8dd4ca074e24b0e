#pragma once

#include "platform/FileSystem.h"

#include <StormLib.h>

#include <filesystem>

namespace verdanis {

// The one place a file name reaches StormLib. It takes names as TCHAR: wide characters on Windows,
// where it is built with UNICODE so that any map name arrives whole, and the name's bytes elsewhere.
// Either way that is the path's native form.
inline bool OpenStormArchive(const std::filesystem::path& file, DWORD flags, HANDLE* archive)
{
    static_assert(std::is_same_v<TCHAR, std::filesystem::path::value_type>,
                  "StormLib must take file names in the system's native form (UNICODE on Windows)");
    return SFileOpenArchive(SystemPath(file).c_str(), 0, flags, archive);
}

} // namespace verdanis
