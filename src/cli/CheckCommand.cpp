/*
 * Runs the check command on a map's project, or hands it to the campaign's check when a campaign
 * file is named. It reads the map's script syntax, checks the main entries with CheckProject and
 * each added language with CheckLanguage, and prints one line per finding followed by a summary
 * line for each part. It then turns the counts into the exit code. Words turns a finding into its
 * sentence, and Against says what an added language's markup is compared with.
 */
#include "cli/AddedLanguages.h"
#include "cli/CampaignCommands.h"
#include "cli/CliMessages.h"
#include "cli/CommandFunctions.h"
#include "exchange/TextExchange.h"
#include "project/checks/LanguageChecks.h"
#include "project/checks/TextChecks.h"
#include "project/model/KtrProject.h"
#include "project/script/ScriptSyntax.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace verdanis {
namespace {

// Another language's markup is compared with the main text, the one the map's own file gets.
struct Against
{
    // What a count is set against in the words: "source" by default, "main" when an added language
    // is checked.
    const char* Name = "source";
    // The possessive form of the same, used where the sentence says whose colour codes differ.
    const char* Whose = "the source's";
};

// Example: Source 2 and Translation 3 give " (source 2, translation 3)", with "main" in place of
// "source" for an added language.
std::string Counts(const Finding& f, Against against)
{
    return std::string(" (") + against.Name + " " + std::to_string(f.Source) + ", translation " +
           std::to_string(f.Translation) + ")";
}

// f.Text is what ends the string: its quote, a line break, a final backslash or a closing bracket.
std::string LuaEndsEarly(const Finding& f)
{
    if (f.Text == "\n" || f.Text == "\r") {
        return "an unescaped line break ends the Lua string; write \\n";
    }
    if (f.Text == "\\") {
        return "a lone backslash at the end would take the Lua string's closing quote; write \\\\";
    }
    if (f.Text == "\"" || f.Text == "'") {
        return "an unescaped " + f.Text + " ends the Lua string early; write \\" + f.Text;
    }
    return "\"" + f.Text + "\" would close the Lua long string early";
}

// Each kind gets one sentence, built from the finding's Text, Source and Translation as that kind
// uses them. Translation is a byte length for the two literal-length kinds and a count or length
// elsewhere. A value outside the switch falls back to the kind's name.
std::string Words(const Finding& f, Against against)
{
    switch (f.Kind) {
    case FindingKind::BreaksLiteral:
        return DescribeSkipReason(SkipReason::BreaksLiteral);
    case FindingKind::UnknownEscape:
        return "\"" + f.Text + "\": a backslash may only come before \\ \" n r t b f";
    case FindingKind::LiteralTooLong:
        return "the literal is " + GroupDigits(static_cast<std::uint64_t>(f.Translation)) +
               " bytes; the script compiler takes at most 4,095";
    case FindingKind::BreaksTriggerEntry:
        return DescribeSkipReason(SkipReason::BreaksTriggerEntry);
    case FindingKind::BreaksLuaLiteral:
        return LuaEndsEarly(f);
    case FindingKind::UnknownLuaEscape:
        return "\"" + f.Text + "\": Lua knows no such escape; write \\\\ for a backslash";
    case FindingKind::ColourCodes:
        return std::string("the colour codes differ from ") + against.Whose + Counts(f, against);
    case FindingKind::MalformedColourCode:
        return "\"" + f.Text + "\" is no colour code: |c takes 8 hex digits";
    case FindingKind::ColourEnds:
        return "the number of |r differs" + Counts(f, against);
    case FindingKind::LineCodes:
        return "the number of |n differs" + Counts(f, against);
    case FindingKind::LineBreaks:
        return "the number of line breaks differs" + Counts(f, against);
    case FindingKind::DataReferences:
        return "the data references differ: " + f.Text;
    case FindingKind::EdgeSpaces:
        return f.Text + " spaces differ" + Counts(f, against);
    case FindingKind::EmptyTranslation:
        return "marked as translated, but the translation is empty";
    case FindingKind::CodeLikeLiteral:
        return "the source looks like code (a path, key or order string); translating it may break the map";
    case FindingKind::TriggerStringReference:
        return "the translation is a TRIGSTR_ reference";
    case FindingKind::HotkeyLength:
        return "the source is one character (a hotkey?), the translation " + std::to_string(f.Translation);
    case FindingKind::LongLiteral:
        return "the literal is " + GroupDigits(static_cast<std::uint64_t>(f.Translation)) +
               " bytes; over 1,023 may break the script or saved games";
    }
    return std::string(KindName(f.Kind));
}

// Builds the entry's id from its list and position. A line of INT32_MIN is given as INT32_MAX
// because std::abs cannot represent its negation; every other line is taken without its sign.
std::string EntryId(const TKtrProject& project, const EntryFindings& entry)
{
    if (entry.List == EntryList::TriggerStrings) {
        return TriggerStringKey(entry.Position,
                                project.TriggerStrings()[static_cast<std::size_t>(entry.Position)].Index);
    }
    const TStrPair& pair = project.ScriptLiterals()[static_cast<std::size_t>(entry.Position)];
    return ScriptLiteralKey(pair.Line == INT32_MIN ? INT32_MAX : std::abs(pair.Line), pair.Index);
}

// Uses the singular only for exactly one: 1 gives "1 entry", while 0 and 1500 give "0 entries" and
// "1,500 entries".
std::string Plural(std::int64_t n, const char* one, const char* many)
{
    return GroupDigits(static_cast<std::uint64_t>(n)) + " " + (n == 1 ? one : many);
}

} // namespace

int RunCheck(CommandContext& context, const Invocation& call)
{
    if (IsCampaignCall(call)) {
        return RunCampaignCheck(context, call);
    }
    auto opened = context.Open(call.Positionals[0]);
    if (!opened) {
        return opened.error();
    }
    const TKtrProject& project = **opened;
    auto languages = OpenAddedLanguages(context, call, "check");
    if (!languages) {
        return languages.error();
    }
    const bool strict = call.Has("--strict");
    std::ostream& out = context.Out();
    // The map's script decides how its literals are written: JASS or Lua.
    auto syntax = ReadScriptSyntax(project.MapFile);
    if (!syntax) {
        return context.Fail(syntax.error());
    }
    const ProjectFindings found = CheckProject(project, *syntax);
    // Prints every finding of one entry as "prefix ID: error|warning: words [kind]". The prefix is
    // empty for the main text and "locale: " for an added language.
    auto print = [&](const std::string& prefix, const EntryFindings& entry, Against against) {
        const std::string id = EntryId(project, entry);
        for (const Finding& finding : entry.Findings) {
            out << prefix << id << ": " << (finding.Level == Severity::Error ? "error" : "warning") << ": "
                << Words(finding, against) << " [" << KindName(finding.Kind) << "]\n";
        }
    };
    for (const EntryFindings& entry : found.Entries) {
        print({}, entry, {});
    }
    out << Plural(found.Errors, "error", "errors") << ", " << Plural(found.Warnings, "warning", "warnings")
        << " in " << Plural(static_cast<std::int64_t>(found.Entries.size()), "entry", "entries");
    // The count of marked entries that carry an error is given only when it is above zero.
    if (found.MarkedEntriesWithErrors > 0) {
        out << "; a build leaves out " << Plural(found.MarkedEntriesWithErrors, "entry", "entries");
    }
    out << '\n';
    // Another language's entries are its own project's, but the ids are the same: one map.
    std::int64_t languageErrors = 0;
    std::int64_t languageWarnings = 0;
    // A language that cannot be checked stops the command at once with FailLanguage's code;
    // whatever was already printed stays.
    for (const AddedLanguage& language : languages->Languages) {
        auto checked = CheckLanguage(project, language);
        if (!checked) {
            return FailLanguage(context, checked.error());
        }
        for (const EntryFindings& entry : checked->Entries) {
            print(checked->Locale + ": ", entry, {"main", "the main text's"});
        }
        out << checked->Locale << ": " << Plural(checked->Warnings, "warning", "warnings");
        if (checked->LeftOut > 0) {
            out << "; a build leaves out " << Plural(checked->LeftOut, "entry", "entries");
        }
        out << '\n';
        // A language's left-out entries count as its errors: only they, not its warnings, make the
        // check fail without --strict.
        languageErrors += checked->LeftOut;
        languageWarnings += checked->Warnings;
    }
    // Returns kExitFindings for any error or, with --strict, any warning; a check with neither
    // returns kExitOk.
    const bool errors = found.Errors > 0 || languageErrors > 0;
    const bool warnings = found.Warnings > 0 || languageWarnings > 0;
    return errors || (strict && warnings) ? kExitFindings : kExitOk;
}

} // namespace verdanis

namespace verdanis {

// The words of one finding, for the campaign's check too.
std::string DescribeFinding(const Finding& finding)
{
    return Words(finding);
}

} // namespace verdanis
