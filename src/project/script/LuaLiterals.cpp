/*
 * Streams each counted Lua literal, in script order, to a sink as its line, its index on that line
 * and its raw text sliced from fileBytes.
 */
#include "project/script/LuaLiterals.h"

#include "project/script/LuaScanner.h"

namespace verdanis {

void ReadLuaLiteralTexts(std::string_view fileBytes, const FoundTextSink& sink, const TProgressProc& progress)
{
    ReadLuaLiterals(fileBytes, progress, [&](const LuaLiteral& literal) {
        sink(literal.Line, literal.Index, literal.Text(fileBytes));
    });
}

void ExtractLuaLiterals(std::string_view fileBytes, TKtrProject& project, const TProgressProc& progress)
{
    // Feeds that stream into the sink the project hands out for new ScriptLiterals entries.
    ReadLuaLiteralTexts(fileBytes, project.NewEntries(EntryList::ScriptLiterals), progress);
}

} // namespace verdanis
