/*
 * Any code page text parses to a default CodePage, both getters return one shared default, and
 * setting does nothing.
 */
#include "CodePage.h"

namespace verdanis {

std::optional<CodePage> ParseCodePage(std::string_view) { return CodePage{}; }
const CodePage& SystemAnsiCodePage() { static CodePage utf8; return utf8; }
const CodePage& AnsiCodePage() { return SystemAnsiCodePage(); }
void SetAnsiCodePage(std::optional<CodePage>) {}

} // namespace verdanis
