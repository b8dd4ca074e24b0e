/*
 * Gives the program its arguments and a terminal check the same way on every platform. On Windows
 * the arguments are split again from the wide command line and converted to the text of
 * FileSystem.h; elsewhere argv is passed through.
 */
#include "platform/Console.h"

#include "platform/FileSystem.h"

#if defined(_WIN32)
#include <io.h>
#include <windows.h>
// Needs the declarations of windows.h before it.
#include <shellapi.h>
#else
#include <unistd.h>
#endif

namespace verdanis {

std::vector<std::string> CommandLineArguments(int argc, char** argv)
{
#if defined(_WIN32)
    int count = 0;
    if (LPWSTR* wide = ::CommandLineToArgvW(::GetCommandLineW(), &count)) {
        std::vector<std::string> arguments;
        for (int i = 1; i < count; ++i) {
            arguments.push_back(PathToText(std::filesystem::path(wide[i])));
        }
        ::LocalFree(wide);
        return arguments;
    }
#endif
    // Skips argv[0] when there is one, so an argc of 0 gives an empty list; also used on Windows
    // when the wide line cannot be split.
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

bool IsTerminal(std::FILE* stream)
{
#if defined(_WIN32)
    return ::_isatty(::_fileno(stream)) != 0;
#else
    return ::isatty(::fileno(stream)) != 0;
#endif
}

} // namespace verdanis
