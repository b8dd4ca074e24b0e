/*
 * Runs the build command for one map's project: it opens the project, reads any added languages,
 * builds the output map, then saves the project and prints a summary. Protection and the other
 * languages go into the same single write. A call for a campaign is passed on to the campaign
 * build. OutputFile is changed before the build so the build writes there, and it is put back if
 * the build fails. The save's outcome is reported after the build's, so a failed save never hides
 * the build's own message or exit code.
 */
#include "cli/AddedLanguages.h"
#include "cli/CampaignCommands.h"
#include "cli/CliMessages.h"
#include "cli/CommandFunctions.h"
#include "exchange/TextExchange.h"
#include "platform/AtomicFile.h"

namespace verdanis {
namespace {

// Prints nothing for an empty list. Each entry is named by the key the project gives its pair. A
// position the project no longer resolves, a null pair, falls back to "#" and the position, so
// position 12 prints as "#12".
void ListSkipped(std::ostream& out, const TKtrProject& project, const std::vector<SkippedEntry>& skipped,
                 const std::string& heading)
{
    if (skipped.empty()) {
        return;
    }
    out << heading << "Left out " << skipped.size() << " entries:\n";
    for (const SkippedEntry& entry : skipped) {
        const TStrPair* pair = entry.List == EntryList::TriggerStrings
                                   ? project.GetTriggerString(entry.Position)
                                   : project.GetScriptLiteral(entry.Position);
        std::string key = "#" + std::to_string(entry.Position);
        if (pair != nullptr) {
            key = entry.List == EntryList::TriggerStrings ? TriggerStringKey(entry.Position, pair->Index)
                                                          : ScriptLiteralKey(pair->LineNumber(), pair->Index);
        }
        out << "  " << key << ": " << DescribeSkipReason(entry.Reason) << '\n';
    }
}

} // namespace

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
    auto languages = OpenAddedLanguages(context, call, "build");
    if (!languages) {
        return languages.error();
    }
    // Only BuildWithLanguages uses --classic-locales, so the flag on its own is a usage error.
    if (call.Has("--classic-locales") && languages->Languages.empty()) {
        return context.Usage("--classic-locales needs --add-language", "build");
    }
    // Both are kept so a refused build can restore the output name, and so the code can tell
    // whether the build bumped the count.
    const std::string previousOutput = project.OutputFile;
    const std::int32_t previousCount = project.BuildCount;
    if (auto output = call.Value("--output")) {
        project.OutputFile = Absolute(*output);
    }
    const bool protect = call.Has("--protect");
    // Protection goes into the same single write of the output map as the translation, and so do
    // the other languages.
    std::expected<LanguageBuildReport, LanguageError> built;
    // With no added languages, the plain build is wrapped in the same report shape. Its error is
    // tagged None so that FailLanguage prints the project's own error.
    if (languages->Languages.empty()) {
        auto single = project.BuildLocalizedMap(context.Progress("Building"), protect);
        if (single) {
            built = LanguageBuildReport{std::move(*single), {}};
        } else {
            built = std::unexpected(LanguageError{LanguageErrorCode::None, {}, single.error()});
        }
    } else {
        built = BuildWithLanguages(project, languages->Languages,
                                   {.Protect = protect, .ClassicLocales = call.Has("--classic-locales")},
                                   context.Progress("Building"));
    }
    context.EndProgress();

    // A run that wrote or tried to write counts as a build; the count is the user's record of runs.
    // A refused run is none, and leaves the project file as it was. A new output name is remembered
    // only once a map was written there, so that a refused name (the input map itself, say) does
    // not become the project's.
    if (!built) {
        project.OutputFile = previousOutput;
    }
    std::expected<void, ProjectError> saved;
    // saved default-constructs to success, so a skipped save reports nothing. A failed build that
    // still changed BuildCount is saved; one that left the count alone is not.
    if (built || project.BuildCount != previousCount) {
        saved = project.SaveToFile();
    }
    // Called only when the save failed. TargetChanged means the project file changed on disk
    // during the build, and the message says whether the output map was written anyway.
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
        // The build's exit code wins: a save failure is printed as well, but its code is dropped.
        const int code = FailLanguage(context, built.error());
        if (!saved) {
            failSave();
        }
        return code;
    }

    std::ostream& out = context.Out();
    out << (protect ? "Translation & Protection completed!" : "Translation completed!") << '\n';
    out << "Output:  " << project.OutputFile << '\n'
        << "Builds:  " << project.BuildCount << '\n'
        << "Replaced script literals: " << built->Main.ReplacedLiterals << '\n';
    ListSkipped(out, project, built->Main.Skipped, "");
    if (!built->Languages.empty()) {
        out << "Languages:";
        for (const LanguageSkips& language : built->Languages) {
            out << ' ' << language.Locale;
        }
        out << '\n';
    }
    // Pairs the report's i-th language with the i-th added language, so that skipped positions
    // resolve against that language's own project.
    for (std::size_t i = 0; i < built->Languages.size(); ++i) {
        ListSkipped(out, *languages->Languages[i].Project, built->Languages[i].Skipped,
                    built->Languages[i].Locale + ": ");
    }
    if (!saved) {
        return failSave();
    }
    // Reached only when both the build and the save succeeded.
    FillMemoryFrom(context, call, project);
    return kExitOk;
}

} // namespace verdanis
