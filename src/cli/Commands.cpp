#include "cli/Commands.h"

#include "cli/CheckCommand.h"
#include "cli/CliMessages.h"
#include "cli/MapListing.h"
#include "exchange/CsvFormat.h"
#include "exchange/PoFormat.h"
#include "exchange/TextExchange.h"
#include "project/CodePage.h"
#include "project/KtrProject.h"

#include "platform/AtomicFile.h"
#include "platform/FileSystem.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>

namespace verdanis {

namespace {

namespace fs = std::filesystem;

constexpr const char* kProgram = "verdanis-cli";

constexpr const char* kMainHelp = R"(Usage: verdanis-cli COMMAND [OPTIONS] ARGUMENTS

Translates Warcraft III maps without the window.

Commands:
  create PROJECT.ktr MAP       make a project for a map and save it at once
  info PROJECT.ktr             show the project's map, output, size, builds and counts
  export PROJECT.ktr FILE      write the texts to FILE.po (gettext) or FILE.csv
  import PROJECT.ktr FILE      read translations and marks back from FILE.po or FILE.csv
  build PROJECT.ktr            write the translated map (--output MAP, --protect)
  check PROJECT.ktr            list translations that will break or look wrong in the game
  ls MAP                       list the files of a map archive with their sizes

Run "verdanis-cli COMMAND --help" for a command's options.

Exit codes: 0 success, 2 usage error, 3 input refused, 4 a file could not be written,
5 check found an error (with --strict, a warning), 1 unexpected failure.
)";

struct CommandDefinition
{
    const char* Name;
    std::vector<std::string> Positionals;
    std::set<std::string> Flags;        // options without a value
    std::set<std::string> ValueOptions; // options followed by a value
    const char* Help;
};

const std::vector<CommandDefinition>& Commands()
{
    static const std::vector<CommandDefinition> commands{
        {"create",
         {"PROJECT", "MAP"},
         {"--force"},
         {"--codepage"},
         R"(Usage: verdanis-cli create PROJECT.ktr MAP [--codepage CP] [--force]

Makes a project for MAP: extracts its trigger strings and script literals, names the output
map (MAP with "_localize" before its extension) and saves the project at once. Prints the
counts as "N: untranslated/total  J: untranslated/total".

  --codepage CP   the ANSI code page the project's texts are kept in (1252, 936, utf-8 ...);
                  default: the system's. Use the same one for every later command.
  --force         replace an existing project file
)"},
        {"info",
         {"PROJECT"},
         {},
         {},
         R"(Usage: verdanis-cli info PROJECT.ktr

Shows the project's map, output map, map size, number of builds and counts.
)"},
        {"export",
         {"PROJECT", "FILE"},
         {"--skip-code"},
         {"--codepage"},
         R"(Usage: verdanis-cli export PROJECT.ktr FILE.po|FILE.csv [--skip-code] [--codepage CP]

Writes every text of the project to a UTF-8 file, chosen by extension:
  .po   gettext PO. msgctxt is the entry's id, msgid the source, msgstr the translation.
        An empty msgstr means "not translated"; a fuzzy entry holds a translation that is
        not marked for the map; a marked entry always has its msgstr filled.
  .csv  RFC 4180 with the header row id,source,translation,translated (yes/no).
Ids are "wts:POSITION:NUMBER" for trigger strings and "j:LINE:INDEX" for script literals.

  --skip-code     leave out script literals that look like code (file paths, order strings,
                  keys, bare colour codes); import leaves entries missing from the file alone
  --codepage CP   the ANSI code page of the project's texts (default: the system's)
)"},
        {"check",
         {"PROJECT"},
         {"--strict"},
         {"--codepage"},
         R"(Usage: verdanis-cli check PROJECT.ktr [--strict] [--codepage CP]

Checks every entry whose translation differs from its source against the game's rules and
prints one line per finding: "ID: error|warning: words [kind]", the id as export writes it,
then a summary line. Errors are what the build leaves out (an unescaped quote, an unknown
escape, a literal over 4,095 bytes, a trigger-string line starting with "}"); warnings are
what the game takes but likely shows wrong (colour codes, |r, |n, line breaks, data
references, edge spaces, translated code-like literals ...). Exits 5 when there is an error.

  --strict        exit 5 on a warning too
  --codepage CP   the ANSI code page of the project's texts (default: the system's)
)"},
        {"import",
         {"PROJECT", "FILE"},
         {"--partial"},
         {"--codepage"},
         R"(Usage: verdanis-cli import PROJECT.ktr FILE.po|FILE.csv [--partial] [--codepage CP]

Reads translations and marks from a file written by export (and edited since) and saves
the project. Each entry is found by its id and must still have the project's source text.
Entries that match no project entry, or whose source differs, are listed and never applied;
when there is any, nothing is applied unless --partial is given. Project entries missing
from the file are left as they are.

  --partial       apply the entries that match even when others do not
  --codepage CP   the ANSI code page of the project's texts (default: the system's)
)"},
        {"build",
         {"PROJECT"},
         {"--protect"},
         {"--output", "--codepage"},
         R"(Usage: verdanis-cli build PROJECT.ktr [--output MAP] [--protect] [--codepage CP]

Writes the translated copy of the project's map, lists the entries it had to leave out and
why, and saves the project with its raised build count.

  --output MAP    write the copy here (remembered in the project)
  --protect       then protect the copy: the script moves to scripts\war3map.j and the
                  editor-side files and the file list are removed
  --codepage CP   the ANSI code page of the project's texts (default: the system's)
)"},
        {"ls",
         {"MAP"},
         {},
         {},
         R"(Usage: verdanis-cli ls MAP

Lists every file of a map archive with its size in bytes. A protected map keeps no list of its
names: the files a map usually holds still show by name, any other by its number
("File00000012.xxx"). A file stored for one language shows its language number (0x0407).
)"},
    };
    return commands;
}

struct Invocation
{
    std::vector<std::string> Positionals;
    std::set<std::string> Flags;
    std::map<std::string, std::string> Values;

    bool Has(const std::string& flag) const { return Flags.contains(flag); }
    std::optional<std::string> Value(const std::string& option) const
    {
        auto found = Values.find(option);
        return found == Values.end() ? std::nullopt : std::optional(found->second);
    }
};

class Cli
{
public:
    Cli(std::ostream& out, std::ostream& err, bool showProgress)
        : m_out(out), m_err(err), m_showProgress(showProgress)
    {
    }

    int Run(const std::vector<std::string>& arguments);

private:
    int Fail(int code, const std::string& message)
    {
        m_err << kProgram << ": " << message << '\n';
        return code;
    }
    int Usage(const std::string& message, const std::string& command = {})
    {
        return Fail(kExitUsage, message + "; see \"" + kProgram + " " +
                                    (command.empty() ? "" : command + " ") + "--help\"");
    }
    int Fail(const ProjectError& error) { return Fail(ExitCodeFor(error), DescribeError(error)); }

    TProgressProc Progress(const std::string& label);
    void EndProgress();
    std::expected<std::unique_ptr<TKtrProject>, int> Open(const std::string& file);

    int Create(const Invocation& call);
    int Info(const Invocation& call);
    int Export(const Invocation& call);
    int Import(const Invocation& call);
    int Build(const Invocation& call);
    int List(const Invocation& call);
    int Check(const Invocation& call);

    std::ostream& m_out;
    std::ostream& m_err;
    bool m_showProgress;
    bool m_progressShown = false;
};

std::string Absolute(const std::string& path)
{
    std::error_code error;
    fs::path absolute = fs::absolute(path, error);
    return error ? path : absolute.lexically_normal().string();
}

enum class ExchangeFormat
{
    Po,
    Csv
};

std::optional<ExchangeFormat> FormatOf(const std::string& file)
{
    std::string extension = fs::path(file).extension().string();
    std::ranges::transform(extension, extension.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == ".po") {
        return ExchangeFormat::Po;
    }
    if (extension == ".csv") {
        return ExchangeFormat::Csv;
    }
    return std::nullopt;
}

std::string Shorten(const std::string& text)
{
    std::string shown;
    for (char c : text.substr(0, 40)) {
        shown += (c == '\r' || c == '\n') ? ' ' : c;
    }
    return text.size() > 40 ? shown + "..." : shown;
}

TProgressProc Cli::Progress(const std::string& label)
{
    if (!m_showProgress) {
        return {};
    }
    auto last = std::make_shared<std::int64_t>(-1);
    return [this, label, last](std::int64_t position, std::int64_t total) {
        const std::int64_t percent = total > 0 ? position * 100 / total : 100;
        if (percent != *last) {
            *last = percent;
            m_err << '\r' << label << ' ' << percent << '%' << std::flush;
            m_progressShown = true;
        }
    };
}

void Cli::EndProgress()
{
    if (m_progressShown) {
        m_err << '\n';
        m_progressShown = false;
    }
}

std::expected<std::unique_ptr<TKtrProject>, int> Cli::Open(const std::string& file)
{
    auto project = TKtrProject::OpenProject(file);
    if (!project) {
        return std::unexpected(Fail(project.error()));
    }
    return std::move(*project);
}

int Cli::Create(const Invocation& call)
{
    const std::string projectFile = Absolute(call.Positionals[0]);
    const std::string mapFile = Absolute(call.Positionals[1]);
    std::error_code error;
    if (!call.Has("--force") && fs::exists(projectFile, error)) {
        return Fail(kExitRefused, projectFile + " already exists; give --force to replace it");
    }
    auto project = TKtrProject::NewProject(projectFile, mapFile);
    auto extracted = project->ExtractStrings(Progress("Extracting"));
    EndProgress();
    if (!extracted) {
        return Fail(extracted.error());
    }
    if (auto saved = project->SaveToFile(); !saved) {
        return Fail(saved.error());
    }
    m_out << "Project: " << project->ProjectFile << '\n'
          << "Output:  " << project->OutputFile << '\n'
          << CountsText(*project) << '\n';
    return kExitOk;
}

int Cli::Info(const Invocation& call)
{
    auto project = Open(call.Positionals[0]);
    if (!project) {
        return project.error();
    }
    const TKtrProject& p = **project;
    const auto size = FileSize(p.MapFile);
    m_out << "Project:  " << Absolute(p.ProjectFile) << '\n'
          << "Map:      " << p.MapFile << '\n'
          << "Output:   " << p.OutputFile << '\n'
          << "Map size: " << GroupDigits(size ? *size : 0) << " Bytes\n"
          << "Builds:   " << p.BuildCount << '\n'
          << "Strings:  " << CountsText(p) << '\n';
    return kExitOk;
}

int Cli::Export(const Invocation& call)
{
    const std::string& file = call.Positionals[1];
    const auto format = FormatOf(file);
    if (!format) {
        return Usage("cannot tell the format of " + file + " by its extension: use .po or .csv", "export");
    }
    auto project = Open(call.Positionals[0]);
    if (!project) {
        return project.error();
    }
    const auto entries = ExportEntries(**project, call.Has("--skip-code"));
    const std::string text = *format == ExchangeFormat::Po
                                 ? WritePo(entries, fs::path((*project)->MapFile).filename().string())
                                 : WriteCsv(entries);
    auto target = AtomicFile::Create(file);
    if (!target) {
        return Fail(kExitWriteFailed, "cannot write " + file + ": " + SystemMessage(target.error()));
    }
    auto written = target->Write(text);
    if (written) {
        written = target->Commit();
    }
    if (!written) {
        return Fail(kExitWriteFailed, "cannot write " + file + ": " + SystemMessage(written.error()));
    }
    m_out << "Exported " << entries.size() << " entries to " << file << '\n';
    return kExitOk;
}

int Cli::Import(const Invocation& call)
{
    const std::string& file = call.Positionals[1];
    const auto format = FormatOf(file);
    if (!format) {
        return Usage("cannot tell the format of " + file + " by its extension: use .po or .csv", "import");
    }
    auto project = Open(call.Positionals[0]);
    if (!project) {
        return project.error();
    }

    std::expected<std::vector<ExchangeEntry>, std::string> entries;
    if (*format == ExchangeFormat::Po) {
        entries = ReadPo(file);
    } else {
        errno = 0;
        std::ifstream stream(file, std::ios::binary);
        if (!stream) {
            const std::error_code error(errno != 0 ? errno : EIO, std::generic_category());
            return Fail(kExitRefused, "cannot read " + file + ": " + SystemMessage(error));
        }
        std::ostringstream text;
        text << stream.rdbuf();
        if (stream.bad()) {
            return Fail(kExitRefused, "cannot read " + file);
        }
        entries = ReadCsv(text.str());
    }
    if (!entries) {
        return Fail(kExitRefused, file + ": " + entries.error());
    }

    const ImportReport report = ImportEntries(**project, *entries, call.Has("--partial"));
    for (const ImportProblem& problem : report.Problems) {
        m_err << kProgram << ": " << file << ": " << (problem.Key.empty() ? "(no id)" : problem.Key) << " \""
              << Shorten(problem.Source) << "\": " << DescribeImportProblem(problem.Kind) << '\n';
    }
    if (!report.Applied) {
        return Fail(kExitRefused,
                    std::to_string(report.Problems.size()) + " entries of " + file +
                        " cannot be applied; the project is unchanged (--partial applies the other " +
                        std::to_string(report.Matched) + ")");
    }
    if (report.Changed > 0) {
        if (auto saved = (*project)->SaveToFile(); !saved) {
            return Fail(saved.error());
        }
    }
    m_out << "Imported " << report.Matched << " entries, " << report.Changed << " changed";
    if (!report.Problems.empty()) {
        m_out << ", " << report.Problems.size() << " left out";
    }
    m_out << '\n' << CountsText(**project) << '\n';
    return kExitOk;
}

int Cli::Build(const Invocation& call)
{
    auto opened = Open(call.Positionals[0]);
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
    auto built = project.BuildLocalizedMap(Progress("Building"), protect);
    EndProgress();

    // Every run counts as a build, failed or not; the count is the user's record of runs. A new
    // output name is remembered only once a map was written there, so that a refused name (the
    // input map itself, say) does not become the project's.
    if (!built) {
        project.OutputFile = previousOutput;
    }
    auto saved = project.SaveToFile();
    if (!built) {
        const int code = Fail(built.error());
        if (!saved) {
            Fail(saved.error());
        }
        return code;
    }

    m_out << (protect ? "Translation & Protection completed!" : "Translation completed!") << '\n';
    m_out << "Output:  " << project.OutputFile << '\n'
          << "Builds:  " << project.BuildCount << '\n'
          << "Replaced script literals: " << built->ReplacedLiterals << '\n';
    if (!built->Skipped.empty()) {
        m_out << "Left out " << built->Skipped.size() << " entries:\n";
        for (const SkippedEntry& skipped : built->Skipped) {
            const TStrPair* pair = project.GetEntry(skipped.List, skipped.Position);
            std::string key = "#" + std::to_string(skipped.Position);
            if (pair != nullptr) {
                key = skipped.List == EntryList::TriggerStrings
                          ? TriggerStringKey(skipped.Position, pair->Index)
                          : ScriptLiteralKey(pair->Line < 0 ? -pair->Line : pair->Line, pair->Index);
            }
            m_out << "  " << key << ": " << DescribeSkipReason(skipped.Reason) << '\n';
        }
    }
    if (!saved) {
        return Fail(saved.error());
    }
    return kExitOk;
}

int Cli::List(const Invocation& call)
{
    auto listing = ListMapFiles(call.Positionals[0]);
    if (!listing) {
        return Fail(kExitRefused, listing.error());
    }
    std::uint64_t total = 0;
    std::size_t unnamed = 0;
    for (const MapFileEntry& entry : listing->Files) {
        m_out << std::setw(13) << GroupDigits(entry.Size) << "  " << entry.Name;
        if (entry.Locale != 0) {
            char locale[16];
            std::snprintf(locale, sizeof(locale), "0x%04X", static_cast<unsigned>(entry.Locale));
            m_out << "  (language " << locale << ')';
        }
        m_out << '\n';
        total += entry.Size;
        unnamed += entry.NameKnown ? 0 : 1;
    }
    m_out << listing->Files.size() << " files, " << GroupDigits(total) << " Bytes\n";
    if (!listing->HasFileList) {
        m_out << "The archive keeps no list of its names.\n";
    }
    if (unnamed != 0) {
        m_out << unnamed << (unnamed == 1 ? " file has" : " files have") << " no known name and show"
              << (unnamed == 1 ? "s" : "") << " by number.\n";
    }
    return kExitOk;
}

int Cli::Check(const Invocation& call)
{
    auto project = Open(call.Positionals[0]);
    if (!project) {
        return project.error();
    }
    return RunCheck(**project, call.Has("--strict"), m_out);
}

int Cli::Run(const std::vector<std::string>& arguments)
{
    if (arguments.empty()) {
        return Usage("no command given");
    }
    const std::string& name = arguments.front();
    if (name == "--help" || name == "-h" || name == "help") {
        m_out << kMainHelp;
        return kExitOk;
    }
    const auto& commands = Commands();
    auto command = std::ranges::find_if(
        commands, [&](const CommandDefinition& definition) { return name == definition.Name; });
    if (command == commands.end()) {
        return Usage("unknown command \"" + name + "\"");
    }

    Invocation call;
    bool optionsEnded = false;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        std::string argument = arguments[i];
        if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
            call.Positionals.push_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        if (argument == "--help" || argument == "-h") {
            m_out << command->Help;
            return kExitOk;
        }
        std::optional<std::string> inlineValue;
        if (const auto equals = argument.find('='); equals != std::string::npos) {
            inlineValue = argument.substr(equals + 1);
            argument.resize(equals);
        }
        if (command->ValueOptions.contains(argument)) {
            if (!inlineValue && i + 1 >= arguments.size()) {
                return Usage(argument + " needs a value", name);
            }
            call.Values[argument] = inlineValue ? *inlineValue : arguments[++i];
        } else if (command->Flags.contains(argument) && !inlineValue) {
            call.Flags.insert(argument);
        } else {
            return Usage("unknown option " + argument + " for " + name, name);
        }
    }
    if (call.Positionals.size() != command->Positionals.size()) {
        std::string expected;
        for (const auto& positional : command->Positionals) {
            expected += " " + positional;
        }
        return Usage(name + " takes" + expected, name);
    }

    // The code page is process-wide; put it back so that in-process callers see no change.
    struct CodePageScope
    {
        CodePage Previous = AnsiCodePage();
        ~CodePageScope() { SetAnsiCodePage(Previous); }
    } codePageScope;
    if (auto name = call.Value("--codepage")) {
        auto codePage = ParseCodePage(*name);
        if (!codePage) {
            return Usage("unknown code page \"" + *name + "\"", command->Name);
        }
        SetAnsiCodePage(*codePage);
    }

    const std::string commandName = command->Name;
    if (commandName == "create") {
        return Create(call);
    }
    if (commandName == "info") {
        return Info(call);
    }
    if (commandName == "export") {
        return Export(call);
    }
    if (commandName == "import") {
        return Import(call);
    }
    if (commandName == "build") {
        return Build(call);
    }
    if (commandName == "check") {
        return Check(call);
    }
    return List(call);
}

} // namespace

int RunCli(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err, bool showProgress)
{
    Cli cli(out, err, showProgress);
    return cli.Run(arguments);
}

} // namespace verdanis
