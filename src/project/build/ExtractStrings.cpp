#include "project/model/KtrProject.h"

#include "archive/MpqClass.h"
#include "project/build/ArchiveFailures.h"
#include "project/build/MapTextFiles.h"
#include "project/script/JassLiterals.h"
#include "project/script/LuaLiterals.h"
#include "project/script/MapScript.h"
#include "project/wts/TriggerStrings.h"

namespace verdanis {

std::expected<void, ProjectError> TKtrProject::ExtractStrings(const TProgressProc& progress)
{
    TMpqArchive archive;
    archive.SetFolder("");
    if (!archive.OpenArchive(MapFile, true)) {
        return std::unexpected(MapOpenFailure(archive, MapFile));
    }

    // Trigger strings first, then the script: the lists and the progress bar run in that order.
    auto extract = [&](std::initializer_list<std::string_view> names,
                       void (*parse)(std::string_view, TKtrProject&,
                                     const TProgressProc&)) -> std::expected<void, ProjectError> {
        auto bytes = ReadFirstMapFile(archive, MapFile, names);
        if (!bytes) {
            return std::unexpected(bytes.error());
        }
        if (*bytes) {
            parse(**bytes, *this, progress);
        }
        return {};
    };

    auto result = extract({"war3map.wts"}, &ExtractTriggerStrings);
    if (result) {
        auto script = ReadMapScript(archive, MapFile);
        if (!script) {
            result = std::unexpected(script.error());
        } else if (*script) {
            const bool lua = (*script)->Language == ScriptLanguage::Lua;
            (lua ? &ExtractLuaLiterals : &ExtractJassLiterals)((*script)->Bytes, *this, progress);
        }
    }
    archive.CloseArchive();
    return result;
}

} // namespace verdanis
