#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace verdanis {

// The program's arguments after its name, as text in the encoding file names are held in
// (FileSystem.h). On Windows they are read again from the wide command line, since argv holds them
// in the ANSI code page and loses every character outside it; elsewhere argv as it is.
std::vector<std::string> CommandLineArguments(int argc, char** argv);

// Whether the stream is a terminal (a console window on Windows), where progress may be drawn.
bool IsTerminal(std::FILE* stream);

} // namespace verdanis
