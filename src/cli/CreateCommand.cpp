#include "cli/CampaignCommands.h"
#include "cli/CliMessages.h"
#include "cli/CommandFunctions.h"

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
    if (!call.Has("--force") && std::filesystem::exists(projectFile, error)) {
        return context.Fail(kExitRefused, projectFile + " already exists; give --force to replace it");
    }
    auto project = TKtrProject::NewProject(projectFile, mapFile);
    auto extracted = project->ExtractStrings(context.Progress("Extracting"));
    context.EndProgress();
    if (!extracted) {
        return context.Fail(extracted.error());
    }
    if (auto saved = project->SaveToFile(); !saved) {
        return context.Fail(saved.error());
    }
    context.Out() << "Project: " << project->ProjectFile << '\n'
                  << "Output:  " << project->OutputFile << '\n'
                  << CountsText(*project) << '\n';
    return kExitOk;
}

} // namespace verdanis
