#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace verdanis {

// The "ANSI code page" that project texts are kept in. On Windows it is the system's (GetACP());
// elsewhere it comes from the locale's character set, and a plain ASCII (C/POSIX) or UTF-8 locale
// gives UTF-8, so that on an ordinary Linux desktop nothing is lost in conversion. It can be set
// explicitly (tests, a user option) by Windows number or by name.
struct CodePage
{
    int Number = 65001;            // Windows numbering: 1252, 936, 65001 ...; 0 when the locale has none
    std::string Charset = "UTF-8"; // the converter's name for it

    bool IsUtf8() const { return Number == 65001; }
};

// Accepts a Windows number ("1252", "cp1252", "windows-1252", "936") or "utf-8"/"65001".
std::optional<CodePage> ParseCodePage(std::string_view name);

// The system's ANSI code page, decided once per process.
const CodePage& SystemAnsiCodePage();

// The code page in force for Utf8ToAnsi/AnsiToUtf8: the system's unless set.
const CodePage& AnsiCodePage();
void SetAnsiCodePage(std::optional<CodePage> codePage);

} // namespace verdanis
