#pragma once

#include "project/checks/TextRules.h" // BreaksLiteral, which callers used to find here
#include "project/model/KtrProject.h"
#include "project/script/LiteralSplice.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace verdanis {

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
ScriptRewrite RewriteJassScript(std::string_view script, const std::deque<TStrPair>& literals,
                                const TProgressProc& progress);

} // namespace verdanis
