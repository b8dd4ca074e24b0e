#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>

namespace verdanis::fuzz {

// An invariant the fuzzer must never see broken: printed and aborted, so libFuzzer keeps the input.
inline void Check(bool holds, const char* what)
{
    if (!holds) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

// One file per process, rewritten for every input, for the readers that take a path.
inline const std::filesystem::path& InputFile(const char* suffix)
{
    static const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("verdanis-fuzz-" + std::to_string(getpid()) + suffix);
    return path;
}

inline bool WriteInput(const std::filesystem::path& path, std::string_view bytes)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

} // namespace verdanis::fuzz
