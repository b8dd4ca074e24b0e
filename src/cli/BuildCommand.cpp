#include "cli/CampaignCommands.h"
#include "cli/CliMessages.h"
#include "cli/CommandFunctions.h"
#include "exchange/TextExchange.h"
#include "platform/AtomicFile.h"

namespace verdanis {

int RunBuild(CommandContext& context, const Invocation& call)
{
    if (IsCampaignCall(call)) {
        return RunCampaignBuild(context, call);
    }
    context.SetActivity("building");
    auto opened = context.Open(call.Positionals[0]);
    if (!opened) {
        return opened.error();
    }
    TKtrProject& project = **opened;
    const std::string previousOutput = project.OutputFile;
    const std::int32_t previousCount = project.BuildCount;
    if (auto output = call.Value("--output")) {
        project.OutputFile = Absolute(*output);
    }
    const bool protect = call.Has("--protect");
    // Protection goes into the same single write of the output map as the translation.
    auto built = project.BuildLocalizedMap(context.Progress("Building"), protect);
    context.EndProgress();

    // A run that wrote or tried to write counts as a build; the count is the user's record of runs.
    // A refused run is none, and leaves the project file as it was. A new output name is remembered
    // only once a map was written there, so that a refused name (the input map itself, say) does
    // not become the project's.
    if (!built) {
        project.OutputFile = previousOutput;
    }
    std::expected<void, ProjectError> saved;
    if (built || project.BuildCount != previousCount) {
        saved = project.SaveToFile();
    }
    auto failSave = [&]() {
        if (saved.error().System == FileError::TargetChanged) {
            return context.Fail(kExitRefused, "the project " + saved.error().Path +
                                                  " changed while building; the project (its build count) "
                                                  "was not written" +
                                                  (built ? ", the output map was" : ""));
        }
        return context.Fail(saved.error());
    };
    if (!built) {
        const int code = context.Fail(built.error());
        if (!saved) {
            failSave();
        }
        return code;
    }

    std::ostream& out = context.Out();
    out << (protect ? "Translation & Protection completed!" : "Translation completed!") << '\n';
    out << "Output:  " << project.OutputFile << '\n'
        << "Builds:  " << project.BuildCount << '\n'
        << "Replaced script literals: " << built->ReplacedLiterals << '\n';
    if (!built->Skipped.empty()) {
        out << "Left out " << built->Skipped.size() << " entries:\n";
        for (const SkippedEntry& skipped : built->Skipped) {
            const TStrPair* pair = project.GetEntry(skipped.List, skipped.Position);
            std::string key = "#" + std::to_string(skipped.Position);
            if (pair != nullptr) {
                key = skipped.List == EntryList::TriggerStrings
                          ? TriggerStringKey(skipped.Position, pair->Index)
                          : ScriptLiteralKey(pair->LineNumber(), pair->Index);
            }
            out << "  " << key << ": " << DescribeSkipReason(skipped.Reason) << '\n';
        }
    }
    if (!saved) {
        return failSave();
    }
    FillMemoryFrom(context, call, project);
    return kExitOk;
}

} // namespace verdanis
