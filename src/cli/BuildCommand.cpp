#include "cli/AddedLanguages.h"
#include "cli/CliMessages.h"
#include "cli/CommandFunctions.h"
#include "exchange/TextExchange.h"

namespace verdanis {
namespace {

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
    auto opened = context.Open(call.Positionals[0]);
    if (!opened) {
        return opened.error();
    }
    TKtrProject& project = **opened;
    auto languages = OpenAddedLanguages(context, call, "build");
    if (!languages) {
        return languages.error();
    }
    if (call.Has("--classic-locales") && languages->Languages.empty()) {
        return context.Usage("--classic-locales needs --add-language", "build");
    }
    const std::string previousOutput = project.OutputFile;
    if (auto output = call.Value("--output")) {
        project.OutputFile = Absolute(*output);
    }
    const bool protect = call.Has("--protect");
    // Protection goes into the same single write of the output map as the translation, and so do
    // the other languages.
    std::expected<LanguageBuildReport, LanguageError> built;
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

    // Every run counts as a build, failed or not; the count is the user's record of runs. A new
    // output name is remembered only once a map was written there, so that a refused name (the
    // input map itself, say) does not become the project's.
    if (!built) {
        project.OutputFile = previousOutput;
    }
    auto saved = project.SaveToFile();
    if (!built) {
        const int code = FailLanguage(context, built.error());
        if (!saved) {
            context.Fail(saved.error());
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
    for (std::size_t i = 0; i < built->Languages.size(); ++i) {
        ListSkipped(out, *languages->Languages[i].Project, built->Languages[i].Skipped,
                    built->Languages[i].Locale + ": ");
    }
    if (!saved) {
        return context.Fail(saved.error());
    }
    return kExitOk;
}

} // namespace verdanis
