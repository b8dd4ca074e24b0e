/*
 * Runs the export command for a single map's project and hands campaign calls to the campaign
 * export. ReadExportRequest turns the file's extension and the --language, --source-language,
 * --only and --skip-code options into a format and ExportOptions. RunExport then checks both
 * language codes, opens the project, adds the map's file name and its script syntax, and writes
 * the exchange file. Usage errors are printed before any project is opened, and each failure
 * returns its exit code.
 */
#include "cli/CampaignCommands.h"
#include "cli/CliMessages.h"
#include "cli/CommandFunctions.h"
#include "cli/ExchangeCommands.h"
#include "exchange/ExchangeFile.h"
#include "platform/FileSystem.h"
#include "project/script/ScriptSyntax.h"

#include <filesystem>
#include <string>
#include <utility>

namespace verdanis {

namespace {

// Accepts only the three exact words; anything else is reported by the caller as a usage error.
std::optional<ExportSelection> ParseExportSelection(const std::string& word)
{
    if (word == "all") {
        return ExportSelection::All;
    }
    if (word == "untranslated") {
        return ExportSelection::Untranslated;
    }
    if (word == "review") {
        return ExportSelection::Review;
    }
    return std::nullopt;
}

} // namespace

std::expected<ExportRequest, int> ReadExportRequest(CommandContext& context, const Invocation& call)
{
    // Positionals[1] is the exchange file; only its extension picks the format, and its content is
    // not looked at here.
    const std::string& file = call.Positionals[1];
    const auto format = ExchangeFormatOf(PathFromText(file));
    if (!format) {
        return std::unexpected(context.Usage("cannot tell the format of " + file +
                                                 " by its extension: use .po, .xlf, .csv or .tmx",
                                             "export"));
    }
    ExportOptions options;
    // An option that was not given leaves an empty string, which the checks below and RunExport
    // read as "not given".
    options.Language = call.Value("--language").value_or("");
    options.SourceLanguage = call.Value("--source-language").value_or("");
    if (auto only = call.Value("--only")) {
        auto selection = ParseExportSelection(*only);
        if (!selection) {
            return std::unexpected(context.Usage("--only takes untranslated, review or all", "export"));
        }
        options.Only = *selection;
    }
    // Checked after --only, so a bad --only word is reported first; a TMX export without
    // --language never reaches the project.
    if (*format == ExchangeFormat::Tmx && options.Language.empty()) {
        return std::unexpected(
            context.Usage("a TMX file names the translation's language: give --language", "export"));
    }
    options.SkipCodeLike = call.Has("--skip-code");
    return ExportRequest{*format, std::move(options)};
}

void ReportLeftOutOfXml(CommandContext& context, const ExportResult& written)
{
    if (written.LeftOut > 0) {
        context.Out()
            << "Left out " << written.LeftOut
            << " entries whose texts hold control characters XML cannot carry; PO and CSV carry them\n";
    }
}

int RunExport(CommandContext& context, const Invocation& call)
{
    if (IsCampaignCall(call)) {
        return RunCampaignExport(context, call);
    }
    const std::string& file = call.Positionals[1];
    auto request = ReadExportRequest(context, call);
    if (!request) {
        return request.error();
    }
    ExportOptions& options = request->Options;
    // Pairs each option's name with the field it filled, so one check and one message serve both
    // options; an empty field was not given and is skipped. A word IsLanguageTag rejects ends the
    // run with a usage error that names the option and quotes the word.
    for (const auto& [option, language] : {std::pair{"--language", &options.Language},
                                           std::pair{"--source-language", &options.SourceLanguage}}) {
        if (!language->empty() && !IsLanguageTag(*language)) {
            return context.Usage(std::string(option) +
                                     " takes a language code such as de, pt-BR or zh-Hans, not \"" +
                                     *language + "\"",
                                 "export");
        }
    }
    auto project = context.Open(call.Positionals[0]);
    if (!project) {
        return project.error();
    }
    // Only the map's file name, without its folders, goes into the exported file.
    options.MapName = PathToText(PathFromText((*project)->MapFile).filename());
    // The map's script names the file the literals stand in, and what of them is code: a Lua map hands
    // object codes to FourCC. Only leaving code out needs it; the file name is a comment for translators.
    auto syntax = ReadScriptSyntax((*project)->MapFile);
    // Without --skip-code, a script that cannot be read is no failure: the export goes on with no
    // script.
    if (!syntax && options.SkipCodeLike) {
        return context.Fail(syntax.error());
    }
    // The pointer refers into syntax, which lives until RunExport returns, so it stays valid
    // through WriteExchangeFile.
    options.Script = syntax ? &*syntax : nullptr;
    auto written = WriteExchangeFile(PathFromText(file), request->Format, **project, options);
    if (!written) {
        return context.Fail(ExitCodeFor(written.error()), DescribeExchangeError(written.error(), file));
    }
    context.Out() << "Exported " << written->Written << " entries to " << file << '\n';
    // A size warning goes to the error stream and leaves the exit code at success.
    if (auto warning = ExportSizeWarning(file, written->Bytes)) {
        context.Err() << kProgram << ": " << *warning << '\n';
    }
    ReportLeftOutOfXml(context, *written);
    return kExitOk;
}

} // namespace verdanis
