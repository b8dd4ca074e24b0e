#include "cli/CampaignCommands.h"
#include "cli/CliMessages.h"
#include "cli/CommandFunctions.h"
#include "exchange/TextExchange.h"

namespace verdanis {

int RunBuild(CommandContext& context, const Invocation& call)
{
    if (IsCampaignCall(call)) {
        return RunCampaignBuild(context, call);
    }
    auto opened = context.Open(call.Positionals[0]);
    if (!opened) {
        return opened.error();
    }
    TKtrProject& project = **opened;
    const std::string previousOutput = project.OutputFile;
    if (auto output = call.Value("--output")) {
        project.OutputFile = Absolute(*output);
    }
    const bool protect = call.Has("--protect");
    // Protection goes into the same single write of the output map as the translation.
    auto built = project.BuildLocalizedMap(context.Progress("Building"), protect);
    context.EndProgress();

    // Every run counts as a build, failed or not; the count is the user's record of runs. A new
    // output name is remembered only once a map was written there, so that a refused name (the
    // input map itself, say) does not become the project's.
    if (!built) {
        project.OutputFile = previousOutput;
    }
    auto saved = project.SaveToFile();
    if (!built) {
        const int code = context.Fail(built.error());
        if (!saved) {
            context.Fail(saved.error());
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
        return context.Fail(saved.error());
    }
    return kExitOk;
}

} // namespace verdanis
