#pragma once

#include "project/model/KtrProject.h"
#include "project/script/LiteralSplice.h"

#include <deque>
#include <string_view>

namespace verdanis {

// Rewrites a Lua map script: each translated entry of literals replaces the bytes between the
// delimiters of the literal at its (Line, Index) with AnsiToUtf8(Translation); every other byte of
// the script, its byte-order mark and line breaks included, stays as it is.
//
// The literals are numbered once, on the script as read. An entry is left out, and reported, when its
// literal is gone, no longer reads as its SourceText, or when its translation would not stay one
// literal by Lua's rules (LiteralRefusal).
// Progress: after every translated entry, position its place in the list from 1, total the list size.
ScriptRewrite RewriteLuaScript(std::string_view script, const std::deque<TStrPair>& literals,
                               const TProgressProc& progress);

} // namespace verdanis
