/*
 * Runs the translation memory commands add, import, export and stats, along with the helpers other
 * commands use to reach the memory. OpenMemory picks the file from --memory or the default place
 * and opens it, and FailMemory with DescribeMemoryError turns each memory error into a message and
 * an exit code. ProjectLanguagePair keeps a project's language pair in the memory, keyed by the
 * project's absolute path. FillMemoryFrom, run after an import, uses that stored pair to add the
 * project's translations without asking again, and does nothing for a project with no stored pair.
 */
#include "cli/CliMessages.h"
#include "cli/CommandFunctions.h"
#include "exchange/ExchangeFile.h"
#include "memory/MemoryProject.h"
#include "memory/TranslationMemory.h"

#include <filesystem>

namespace verdanis {

namespace fs = std::filesystem;

namespace {

// Units of a TMX unit: its source variant with each other variant.
void AddTmxUnit(const TmxUnit& unit, const std::string& origin, std::vector<MemoryUnit>& units,
                std::size_t& leftOut)
{
    // Each TMX variant becomes a MemoryVariant of its language and text, the form VariantUnits
    // takes.
    std::vector<MemoryVariant> variants;
    variants.reserve(unit.Variants.size());
    for (const TmxVariant& variant : unit.Variants) {
        variants.push_back({variant.Language, variant.Text});
    }
    std::vector<MemoryUnit> made =
        VariantUnits(unit.SourceLanguage, variants, unit.Origin.empty() ? origin : unit.Origin, unit.Id);
    // A unit that yields no memory unit is counted once as left out, and the import reports these
    // as units without a translation.
    if (made.empty()) {
        ++leftOut;
    }
    units.insert(units.end(), std::make_move_iterator(made.begin()), std::make_move_iterator(made.end()));
}

} // namespace

int RunMemoryAdd(CommandContext& context, const Invocation& call)
{
    // The project is opened first, so a bad project fails before the memory is opened.
    auto opened = context.Open(call.Positionals[0]);
    if (!opened) {
        return opened.error();
    }
    auto memory = OpenMemory(context, call);
    if (!memory) {
        return memory.error();
    }
    // The absolute path is the key the pair is stored under; FillMemoryFrom looks it up the same
    // way, so both must stay absolute.
    auto languages =
        ProjectLanguagePair(context, call, **memory, Absolute(call.Positionals[0]), "memory add");
    if (!languages) {
        return languages.error();
    }
    const std::vector<MemoryUnit> units = ProjectUnits(**opened, *languages);
    // added counts the units that were new to the memory and is shown against units.size(), e.g.
    // "Added 12 of 40 translations".
    auto added = (*memory)->AddUnits(units);
    if (!added) {
        return FailMemory(context, added.error());
    }
    context.Out() << "Added " << *added << " of " << units.size() << " translations ("
                  << (languages->Source.empty() ? "?" : languages->Source) << " -> " << languages->Target
                  << ") to " << (*memory)->File().string() << '\n';
    return kExitOk;
}

int RunMemoryImport(CommandContext& context, const Invocation& call)
{
    const std::string& file = call.Positionals[0];
    // Only a .tmx extension is accepted, and it is checked before anything is read.
    if (ExchangeFormatOf(file) != ExchangeFormat::Tmx) {
        return context.Usage("cannot import " + file + ": a translation memory comes as .tmx",
                             "memory import");
    }
    // The file is read before the memory is opened, so an unreadable file leaves the memory and
    // its default folder untouched.
    auto tmx = ReadTmxFile(file);
    if (!tmx) {
        return context.Fail(kExitRefused, DescribeExchangeError(tmx.error(), file));
    }
    auto memory = OpenMemory(context, call);
    if (!memory) {
        return memory.error();
    }
    std::vector<MemoryUnit> units;
    std::size_t leftOut = 0;
    // Only the file name, without folders, is kept as the units' fallback origin.
    const std::string origin = fs::path(file).filename().string();
    for (const TmxUnit& unit : *tmx) {
        AddTmxUnit(unit, origin, units, leftOut);
    }
    auto added = (*memory)->AddUnits(units);
    if (!added) {
        return FailMemory(context, added.error());
    }
    // Three different counts: units read, memory units made from them, and how many of those were
    // new.
    context.Out() << "Read " << tmx->size() << " units of " << file << ": " << units.size()
                  << " translations, " << *added << " new";
    if (leftOut > 0) {
        context.Out() << ", " << leftOut << " units without a translation left out";
    }
    context.Out() << '\n';
    return kExitOk;
}

int RunMemoryExport(CommandContext& context, const Invocation& call)
{
    const std::string& file = call.Positionals[0];
    if (ExchangeFormatOf(file) != ExchangeFormat::Tmx) {
        return context.Usage("cannot export to " + file + ": a translation memory is written as .tmx",
                             "memory export");
    }
    auto memory = OpenMemory(context, call);
    if (!memory) {
        return memory.error();
    }
    auto units = (*memory)->Units();
    if (!units) {
        return FailMemory(context, units.error());
    }
    std::vector<TmxUnit> tmx;
    tmx.reserve(units->size());
    for (const MemoryUnit& unit : *units) {
        // An unknown source language is written as "und", the tag for an undetermined language,
        // both on the unit and on its source variant.
        const std::string source = unit.SourceLanguage.empty() ? "und" : unit.SourceLanguage;
        // Each memory unit becomes one TMX unit with two variants, the source text and its
        // translation, keeping its origin id and map.
        tmx.push_back(TmxUnit{unit.OriginId,
                              source,
                              {{source, unit.Source}, {unit.TargetLanguage, unit.Translation}},
                              unit.OriginMap});
    }
    auto written = WriteTmxFile(file, tmx);
    if (!written) {
        return context.Fail(kExitWriteFailed, DescribeExchangeError(written.error(), file));
    }
    context.Out() << "Exported " << written->Written << " units to " << file;
    // Units skipped for control characters do not fail the export; they are only counted here.
    if (written->LeftOut > 0) {
        context.Out() << " (" << written->LeftOut << " left out: control characters XML cannot carry)";
    }
    context.Out() << '\n';
    // The size warning is advisory: it goes to the error stream and the command still succeeds.
    if (auto warning = ExportSizeWarning(file, written->Bytes)) {
        context.Err() << kProgram << ": " << *warning << '\n';
    }
    return kExitOk;
}

int RunMemoryStats(CommandContext& context, const Invocation& call)
{
    auto memory = OpenMemory(context, call);
    if (!memory) {
        return memory.error();
    }
    auto stats = (*memory)->Stats();
    if (!stats) {
        return FailMemory(context, stats.error());
    }
    // Units are summed over all language pairs; the signed count is cast to unsigned for
    // GroupDigits.
    std::int64_t total = 0;
    context.Out() << "Memory: " << (*memory)->File().string() << '\n';
    for (const LanguagePairCount& pair : *stats) {
        // An empty source language is shown as "?".
        context.Out() << "  " << (pair.Languages.Source.empty() ? "?" : pair.Languages.Source) << " -> "
                      << pair.Languages.Target << ": " << GroupDigits(static_cast<std::uint64_t>(pair.Units))
                      << '\n';
        total += pair.Units;
    }
    context.Out() << "Units: " << GroupDigits(static_cast<std::uint64_t>(total)) << '\n';
    return kExitOk;
}

std::string DescribeMemoryError(const MemoryError& error)
{
    // Every message names the file as "the translation memory F".
    const std::string file = "the translation memory " + error.File;
    switch (error.Code) {
    case MemoryErrorCode::CannotOpen:
        return "cannot open " + file + ": " + error.Detail;
    case MemoryErrorCode::Damaged:
        return file + " is damaged or no translation memory (" + error.Detail + ")";
    case MemoryErrorCode::NewerVersion:
        // Shows the file's version next to kMemorySchemaVersion, the one this program reads, and
        // states that the file was not changed.
        return file + " was written by a newer version of Verdanis (its version " +
               std::to_string(error.Version) + ", this one reads " + std::to_string(kMemorySchemaVersion) +
               "); it was left unchanged";
    case MemoryErrorCode::ReadOnly:
        return "cannot write " + file + ": it or its folder is read-only";
    case MemoryErrorCode::Busy:
        return file + " is locked by another program; try again when it is done";
    case MemoryErrorCode::Full:
        return "cannot write " + file + ": the disk is full";
    case MemoryErrorCode::Failed:
        return file + ": " + error.Detail;
    }
    return file + ": failed";
}

int FailMemory(CommandContext& context, const MemoryError& error)
{
    // Errors that make the memory unusable exit as refused, errors that stop a write exit as a
    // failed write, and Failed or any unnamed code exits as unexpected.
    int code = kExitUnexpected;
    switch (error.Code) {
    case MemoryErrorCode::CannotOpen:
    case MemoryErrorCode::Damaged:
    case MemoryErrorCode::NewerVersion:
        code = kExitRefused;
        break;
    case MemoryErrorCode::ReadOnly:
    case MemoryErrorCode::Busy:
    case MemoryErrorCode::Full:
        code = kExitWriteFailed;
        break;
    case MemoryErrorCode::Failed:
        break;
    }
    return context.Fail(code, DescribeMemoryError(error));
}

std::string MemoryFileFor(const Invocation& call)
{
    // --memory wins; otherwise the default place is used, whose text may be empty when there is
    // none.
    if (auto file = call.Value("--memory")) {
        return *file;
    }
    return DefaultMemoryFile().string();
}

std::expected<std::unique_ptr<TranslationMemory>, int> OpenMemory(CommandContext& context,
                                                                  const Invocation& call)
{
    const std::string file = MemoryFileFor(call);
    // An empty file name means there is no default place, so the user must give --memory.
    if (file.empty()) {
        return std::unexpected(context.Fail(
            kExitUsage, "no place for the translation memory (HOME is not set): give --memory FILE"));
    }
    // The default memory's folder is made on first use; one given by hand must have its folder.
    if (!call.Value("--memory")) {
        std::error_code error;
        fs::create_directories(fs::path(file).parent_path(), error);
    }
    auto memory = TranslationMemory::Open(file);
    if (!memory) {
        return std::unexpected(FailMemory(context, memory.error()));
    }
    return std::move(*memory);
}

std::expected<LanguagePair, int> ProjectLanguagePair(CommandContext& context, const Invocation& call,
                                                     TranslationMemory& memory, const std::string& project,
                                                     const std::string& command)
{
    // recorded holds either a failure or an optional pair that is nullopt while the project has
    // none stored.
    auto recorded = memory.ProjectLanguages(project);
    if (!recorded) {
        return std::unexpected(FailMemory(context, recorded.error()));
    }
    LanguagePair pair = recorded->value_or(LanguagePair{});
    const auto language = call.Value("--language");
    const auto sourceLanguage = call.Value("--source-language");
    // Options given now override the stored pair, each normalized first: with de and en stored and
    // --language pt-BR given, Target becomes the normalized pt-BR and Source stays en.
    if (language) {
        pair.Target = NormalizeLanguage(*language);
    }
    if (sourceLanguage) {
        pair.Source = NormalizeLanguage(*sourceLanguage);
    }
    // The target language is required; the source may stay empty and then shows as "?".
    if (pair.Target.empty()) {
        return std::unexpected(context.Usage("the translation's language of " + project +
                                                 " is not known yet: give --language (de, pt-BR ...)",
                                             command));
    }
    // Given once, kept for the project: later runs need not repeat it.
    if (!*recorded || (*recorded)->Target != pair.Target || (*recorded)->Source != pair.Source) {
        if (auto set = memory.SetProjectLanguages(project, pair); !set) {
            return std::unexpected(FailMemory(context, set.error()));
        }
    }
    return pair;
}

void FillMemoryFrom(CommandContext& context, const Invocation& call, const TKtrProject& project)
{
    const std::string file = MemoryFileFor(call);
    std::error_code error;
    // Without a memory file no language can have been recorded for the project: nothing to do.
    if (file.empty() || !fs::exists(file, error)) {
        return;
    }
    // Every failure below is only a warning: the import has already saved the project and goes on
    // to succeed.
    auto warn = [&](const MemoryError& failure) {
        context.Err() << kProgram << ": warning: " << DescribeMemoryError(failure)
                      << " (the project itself is fine)\n";
    };
    auto memory = TranslationMemory::Open(file);
    if (!memory) {
        warn(memory.error());
        return;
    }
    // Looks the project up by the same absolute path ProjectLanguagePair stores under.
    auto languages = (*memory)->ProjectLanguages(Absolute(project.ProjectFile));
    if (!languages) {
        warn(languages.error());
        return;
    }
    // With no stored pair the project was never given a language for the memory, so nothing is
    // added.
    if (!*languages) {
        return;
    }
    if (auto added = (*memory)->AddUnits(ProjectUnits(project, **languages)); !added) {
        warn(added.error());
    }
}

} // namespace verdanis
