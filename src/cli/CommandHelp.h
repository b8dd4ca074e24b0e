#pragma once

namespace verdanis::help {

// The words of "--help", one text per command, printed exactly as they stand.
extern const char* const kMain;
extern const char* const kCreate;
extern const char* const kInfo;
extern const char* const kExport;
extern const char* const kImport;
extern const char* const kBuild;
extern const char* const kList;
extern const char* const kUpdate;
extern const char* const kCheck;
extern const char* const kPretranslate;
extern const char* const kMemory;
extern const char* const kExportMember;

} // namespace verdanis::help
