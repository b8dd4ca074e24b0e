#pragma once

#include <cstdint>
#include <string>
#include <system_error>

namespace verdanis {

// Why an operation of the project layer failed. The core never words messages: the window and the
// command-line tool turn a code (with the path and system error it carries) into the user's words.
enum class ProjectErrorCode
{
    MapMissing,          // the map file does not exist or cannot be opened for reading
    MapNotArchive,       // the map file is not an MPQ archive we can read
    MapFileUnreadable,   // a file inside the map (trigger strings, script) could not be read whole
    MapChanged,          // the map's creation time differs from the one the project stored
    ProjectUnreadable,   // the project file cannot be opened or read
    ProjectDamaged,      // the project file is truncated, has impossible counts or trailing bytes
    WriteFailed,         // a file could not be written (system error in System)
    DiskFull,            // a write ran out of space
    OutputIsInput,       // the output map names the input map
    OutputIsProject,     // the output map names the project file
    OutputNotFile,       // the output map names something that is not a regular file (a device, a FIFO)
    OutputNotWritable,   // the output map cannot be created or replaced
    ArchiveUpdateFailed, // the output archive could not be updated or compacted
    MapTextsChanged      // the map's trigger strings are no longer the ones the project was made from
};

struct ProjectError
{
    ProjectErrorCode Code;
    std::string Path;       // the file concerned, where there is one
    std::error_code System; // the operating system's reason, where there is one
    std::string Detail;     // extra facts for the message (a step, a file inside the map)
    std::uint64_t Size = 0; // the size concerned, where the error is about one (a map text too large)
};

// Refusals the codes above share, told apart by System:
// - ProjectChanged: WriteFailed with System FileError::TargetChanged (platform/AtomicFile.h):
//   SaveToFile found the project file replaced or rewritten since this project read or wrote it.
// - a map text too large: MapFileUnreadable with System std::errc::file_too_large, Detail the file
//   inside the map and Size its unpacked size (see kMaxMapTextBytes).
// - MapChanged with Detail "build": the map changed between a build's first read and its last.
// - ArchiveUpdateFailed with Detail "read back": the finished output map did not read back whole.

} // namespace verdanis
