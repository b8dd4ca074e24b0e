#include "project/script/LuaLiterals.h"

#include "project/script/LuaScanner.h"
#include "project/text/Utf8.h"

namespace verdanis {

void ExtractLuaLiterals(std::string_view fileBytes, TKtrProject& project, const TProgressProc& progress)
{
    ReadLuaLiterals(fileBytes, progress, [&](const LuaLiteral& literal) {
        std::string source = Utf8ToAnsi(literal.Text(fileBytes));
        std::string translation = source; // a fresh entry's translation is its source
        project.AddPair(EntryList::ScriptLiterals, literal.Line, literal.Index, std::move(source),
                        std::move(translation), PairMark::Untranslated);
    });
}

} // namespace verdanis
