#pragma once

#include "project/model/KtrProject.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace verdanis {

// Empty literals and references to trigger strings ("TRIGSTR_" and at least one more byte) are not
// offered for translation and take no place in the count, in either script language. The test is on
// the script's raw bytes.
bool IsCountedLiteral(std::string_view text);

struct ScriptRewrite
{
    std::string Script;
    std::vector<SkippedEntry> Skipped;
    std::int64_t ReplacedLiterals = 0;
};

// One literal of a script as a rewriter found it: its numbers, and where its text lies in the script.
struct LiteralPlace
{
    std::int32_t Line;
    std::int32_t Index;
    std::size_t Begin;     // offset of the first byte after the opening delimiter
    std::size_t End;       // offset of the closing delimiter
    std::string_view Text; // what it holds as its scanner reads it, compared with SourceText
};

// What JASS and Lua rewriting share: places each translated entry on its literal (found sorted by
// Line, Index), leaves it out and reports it when the literal is gone, no longer reads as its
// SourceText or refusal names a reason, and writes the script with the accepted translations between
// the delimiters (through fit, when given) and every other byte as it is.
ScriptRewrite SpliceLiterals(
    std::string_view script, const std::vector<LiteralPlace>& found, const std::deque<TStrPair>& literals,
    const TProgressProc& progress,
    const std::function<std::optional<SkipReason>(std::string_view text, std::size_t literal)>& refusal,
    const std::function<std::string(std::string text)>& fit = {});

} // namespace verdanis
