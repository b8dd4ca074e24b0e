#include "archive/MpqLocale.h"
#include "cli/AddedLanguages.h"
#include "cli/CampaignCommands.h"
#include "cli/CliMessages.h"
#include "cli/CommandFunctions.h"
#include "platform/FileSystem.h"
#include "project/build/MapLanguages.h"

#include <filesystem>

namespace verdanis {

int RunCreate(CommandContext& context, const Invocation& call)
{
    if (IsCampaignCall(call)) {
        return RunCampaignCreate(context, call);
    }
    const std::string projectFile = Absolute(call.Positionals[0]);
    const std::string mapFile = Absolute(call.Positionals[1]);
    std::error_code error;
    if (!call.Has("--force") && std::filesystem::exists(PathFromText(projectFile), error)) {
        return context.Fail(kExitRefused, projectFile + " already exists; give --force to replace it");
    }
    const auto fromLocale = call.Value("--from-locale");
    if (fromLocale && !FindGameLocale(*fromLocale)) {
        return FailLanguage(context, {LanguageErrorCode::UnknownLocale, *fromLocale, {}});
    }
    context.SetActivity("creating it");
    // What is there now (or that nothing is) is what the new project may replace: a project another
    // command wrote meanwhile is not lost.
    // A path that cannot be looked at holds no file to keep; the save says why it cannot write there.
    const auto before = IdentityOf(PathFromText(projectFile));
    auto project = TKtrProject::NewProject(projectFile, mapFile);
    project->AdoptProjectFileOnDisk(before ? *before : std::nullopt);
    auto created = [&](const std::string& counts) {
        context.Out() << "Project: " << project->ProjectFile << '\n'
                      << "Output:  " << project->OutputFile << '\n'
                      << counts << '\n';
    };
    if (!fromLocale) {
        // Nothing is done to the entries between the map and the file: they go straight there.
        auto written = project->ExtractStringsToFile(context.Progress("Extracting"));
        context.EndProgress();
        if (!written) {
            return context.Fail(written.error());
        }
        created(CountsText(*written));
        return kExitOk;
    }
    auto extracted = project->ExtractStrings(context.Progress("Extracting"));
    context.EndProgress();
    if (!extracted) {
        return context.Fail(extracted.error());
    }
    // The sources stay the map's own texts, so that the project builds on this map; the language's
    // copy gives the translations.
    auto takenUp = TakeUpLanguage(*project, *fromLocale);
    if (!takenUp) {
        return FailLanguage(context, takenUp.error());
    }
    if (auto saved = project->SaveToFile(); !saved) {
        return context.Fail(saved.error());
    }
    created(CountsText(*project));
    context.Out() << "Taken up: " << *takenUp << " trigger strings from " << FindGameLocale(*fromLocale)->Code
                  << '\n';
    return kExitOk;
}

} // namespace verdanis
