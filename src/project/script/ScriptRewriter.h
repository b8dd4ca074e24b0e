#pragma once

#include "project/model/KtrProject.h"
#include "project/checks/TextRules.h" // BreaksLiteral, which callers used to find here

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace verdanis {

struct ScriptRewrite
{
    std::string Script;
    std::vector<SkippedEntry> Skipped;
    std::int64_t ReplacedLiterals = 0;
};

// Rewrites the map's script (its raw bytes as stored): each translated entry of literals replaces
// the bytes between the quotes of the literal at (Line, Index) with AnsiToUtf8(Translation), and
// every other byte stays as the map has it (byte-order mark, line breaks, zero bytes, bytes of no
// code page). Lines are split and literals numbered as extraction does.
//
// The literals are numbered once, on the script as read, and every entry is placed by those numbers,
// so several entries on one line each reach their own literal whatever the translations hold. An
// entry is left out, and reported, when its literal is gone, no longer reads as its SourceText (the
// map was edited since extraction), or when its translation breaks a rule of TextRules.h.
// Progress: after every translated entry, position its place in the list from 1, total the list size.
ScriptRewrite RewriteScript(std::string_view script, const std::deque<TStrPair>& literals,
                            const TProgressProc& progress);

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
