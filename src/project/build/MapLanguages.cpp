/*
 * Finds which translated trigger-string files a map archive carries, and copies one of them into a
 * project as its translations. ReadMapLanguages opens the map read-only and asks the archive for
 * the folder file of every known game locale plus war3map.wts under any locale id. It then groups
 * the hits by locale code into one sorted entry per language. TakeUpLanguage resolves the code
 * first. It reads that language's "_Locales" file, or else its locale-tagged war3map.wts, and
 * closes the archive. It then parses the text into a scratch project and copies the differing
 * texts into the caller's project, matched by number.
 */
#include "project/build/MapLanguages.h"

#include "archive/MpqClass.h"
#include "archive/MpqLocale.h"
#include "project/build/ArchiveFailures.h"
#include "project/build/MapTextFiles.h"
#include "project/wts/TriggerStrings.h"

#include <algorithm>
#include <map>
#include <unordered_map>

namespace verdanis {
namespace {

constexpr std::string_view kTriggerStringsName = "war3map.wts";
constexpr std::string_view kFolderPrefix = "_Locales\\";
constexpr std::string_view kFolderSuffix = ".w3mod\\war3map.wts";

// Archived names compare without regard to case, as the archive's hashes do.
bool SameName(std::string_view a, std::string_view b)
{
    // Only ASCII a–z are folded: c - 32 turns 'a' (97) into 'A' (65), and every other byte,
    // non-ASCII included, must match exactly.
    auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return upper(x) == upper(y); });
}

// The code of a "_Locales\<code>.w3mod\war3map.wts" name, or nothing for any other name.
std::optional<std::string> FolderLocale(std::string_view name)
{
    // The name must be longer than prefix plus suffix, so a name with nothing between them, such
    // as "_Locales\.w3mod\war3map.wts", is rejected.
    if (name.size() <= kFolderPrefix.size() + kFolderSuffix.size() ||
        !SameName(name.substr(0, kFolderPrefix.size()), kFolderPrefix) ||
        !SameName(name.substr(name.size() - kFolderSuffix.size()), kFolderSuffix)) {
        return std::nullopt;
    }
    // The prefix is 9 characters and the suffix 18, so a 31-character name yields the 4 characters
    // starting at index 9.
    const auto code =
        name.substr(kFolderPrefix.size(), name.size() - kFolderPrefix.size() - kFolderSuffix.size());
    // A code the game knows is returned as the locale table spells it; an unknown one is kept as
    // written.
    if (auto known = FindGameLocale(code)) {
        return std::string(known->Code);
    }
    return std::string(code);
}

std::vector<std::string> FolderNames()
{
    std::vector<std::string> names;
    // One candidate per known locale; these names let ListFiles find the folder files even in an
    // archive that keeps no list of names.
    for (const GameLocale& locale : GameLocales()) {
        names.push_back(LocaleTriggerStringsName(locale.Code));
    }
    return names;
}

} // namespace

std::expected<std::vector<MapLanguage>, ProjectError> ReadMapLanguages(const std::string& mapFile)
{
    TMpqArchive map;
    map.SetFolder("");
    if (!map.OpenArchive(mapFile, true)) {
        return std::unexpected(MapOpenFailure(map, mapFile));
    }
    // A protected map keeps no list of its names: the folders of the game's languages are looked for
    // by name.
    const std::vector<std::string> folderNames = FolderNames();
    std::vector<std::string_view> candidates(folderNames.begin(), folderNames.end());
    candidates.push_back(kTriggerStringsName);
    auto files = map.ListFiles(candidates);
    // The archive is closed before the listing is checked; only the listed entries are used below.
    map.CloseArchive();
    if (!files) {
        return std::unexpected(ProjectError{ProjectErrorCode::MapFileUnreadable, mapFile,
                                            files.error().System, files.error().Detail});
    }
    std::map<std::string, MapLanguage> found;
    for (const TArchiveEntry& file : *files) {
        // An entry whose name stays unknown cannot be tied to a language.
        if (!file.NameKnown) {
            continue;
        }
        // A folder file and a tagged copy of the same language merge into one entry with both
        // flags set; keying by code keeps the result sorted and free of duplicates.
        if (auto code = FolderLocale(file.Name)) {
            auto& language = found[*code];
            language.Locale = *code;
            language.InLocalesFolder = true;
        } else if (file.Locale != 0 && SameName(file.Name, kTriggerStringsName)) {
            const std::string code = LocaleLabel(file.Locale);
            auto& language = found[code];
            language.Locale = code;
            language.LocaleTagged = true;
        }
    }
    std::vector<MapLanguage> languages;
    for (auto& [code, language] : found) {
        languages.push_back(std::move(language));
    }
    return languages;
}

std::expected<std::int64_t, LanguageError> TakeUpLanguage(TKtrProject& project, std::string_view locale)
{
    const auto language = FindGameLocale(locale);
    if (!language) {
        return std::unexpected(LanguageError{LanguageErrorCode::UnknownLocale, std::string(locale), {}});
    }
    const std::string code(language->Code);
    TMpqArchive map;
    map.SetFolder("");
    if (!map.OpenArchive(project.MapFile, true)) {
        return std::unexpected(
            LanguageError{LanguageErrorCode::None, code, MapOpenFailure(map, project.MapFile)});
    }
    // Reforged's file first: where both are there, it is the one a current game shows.
    auto bytes = ReadFirstMapFile(map, project.MapFile, {LocaleTriggerStringsName(code)});
    // The tagged copy is tried only when the folder file is absent and was read without error. If
    // the tagged copy is not found either, bytes stays empty and becomes LocaleMissing below.
    if (bytes && !*bytes) {
        auto tagged = map.ReadLocaleFile(kTriggerStringsName, language->Id);
        if (tagged) {
            *bytes = std::move(*tagged);
        } else if (tagged.error().Code != ArchiveErrorCode::FileNotFound) {
            bytes = std::unexpected(ProjectError{ProjectErrorCode::MapFileUnreadable, project.MapFile,
                                                 tagged.error().System, std::string(kTriggerStringsName)});
        }
    }
    map.CloseArchive();
    if (!bytes) {
        return std::unexpected(LanguageError{LanguageErrorCode::None, code, bytes.error()});
    }
    if (!*bytes) {
        return std::unexpected(LanguageError{LanguageErrorCode::LocaleMissing, code, {}});
    }

    // The parsed entries go into a scratch project, so the caller's project changes only in the
    // matching loop.
    TKtrProject copy;
    ExtractTriggerStrings(**bytes, copy, {});
    std::unordered_map<std::int32_t, const std::string*> texts;
    for (const TStrPair& pair : copy.TriggerStrings()) {
        texts.emplace(pair.Index, &pair.SourceText); // a number given twice: the first
    }
    std::int64_t taken = 0;
    for (std::int32_t i = 0; i < project.TriggerStringCount(); ++i) {
        TStrPair* pair = project.GetTriggerString(i);
        const auto text = texts.find(pair->Index);
        // Numbers missing from the language's file and texts equal to the source are skipped, so
        // such entries keep any translation they had. Only the changed entries count toward taken.
        if (text == texts.end() || *text->second == pair->SourceText) {
            continue;
        }
        pair->Translation = *text->second;
        pair->SetTranslated(true);
        ++taken;
    }
    return taken;
}

} // namespace verdanis
