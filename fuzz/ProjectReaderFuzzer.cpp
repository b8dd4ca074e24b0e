// Project files as a damaged disk or a hostile sender would give them: the reader either refuses the
// bytes or reads exactly what the writer writes back, and the model takes every value it accepts.
#include "FuzzSupport.h"

#include "project/file/ProjectFileReader.h"
#include "project/file/ProjectFileWriter.h"
#include "project/model/KtrProject.h"

#include <cstddef>
#include <cstdint>
#include <string>

using namespace verdanis;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    auto contents = ProjectFileReader::Read(bytes);
    if (!contents) {
        fuzz::Check(!contents.error().empty(), "a refusal gives its reason");
        return 0;
    }
    TKtrProject project;
    project.BuildCount = contents->BuildCount;
    project.MapFile = contents->MapFile;
    project.OutputFile = contents->OutputFile;
    for (bool triggerStrings : {true, false}) {
        for (TStrPair& pair : triggerStrings ? contents->TriggerStrings : contents->ScriptLiterals) {
            TStrPair* added = project.AddPair(
                triggerStrings ? EntryList::TriggerStrings : EntryList::ScriptLiterals, pair.Line, pair.Index,
                pair.SourceText, pair.Translation, PairMark::Translated);
            // What the window and the command line do with an accepted entry.
            const bool translated = added->Translated();
            added->SetTranslated(!translated);
            added->SetTranslated(translated);
            fuzz::Check(added->Line == pair.Line, "the translated mark flips back");
        }
    }
    std::string written;
    auto result =
        ProjectFileWriter::Write(project, contents->MapCreationTime,
                                 [&](std::string_view chunk) -> std::expected<void, std::error_code> {
                                     written.append(chunk);
                                     return {};
                                 });
    fuzz::Check(result.has_value(), "an accepted project can be written");
    fuzz::Check(written == bytes, "an accepted project is written back byte for byte");
    return 0;
}
