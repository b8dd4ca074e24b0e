/*
 * Reads a campaign archive into a CampaignProject. The campaign's own trigger strings become one
 * member, and each usable map inside becomes another, holding its trigger strings and script
 * literals. A map that cannot be used is returned as a notice and does not stop the extraction.
 * Map names come first from the campaign information, then from the archive listing. Map titles
 * come from the information's buttons, with TRIGSTR_ references resolved against the campaign
 * strings extracted first.
 */
#include "project/campaign/CampaignProject.h"

#include "archive/MpqClass.h"
#include "project/build/ArchiveFailures.h"
#include "project/campaign/CampaignArchive.h"
#include "project/campaign/CampaignInfo.h"
#include "project/campaign/MemberMapFile.h"
#include "project/file/ProjectFileAccess.h"
#include "project/text/Utf8.h"
#include "project/wts/TriggerStrings.h"

#include <algorithm>

namespace verdanis {
namespace {

// A text of the information file as the window shows it: a "TRIGSTR_" reference gives the campaign
// string it names, anything else is converted as extraction converts.
std::string ResolveText(const std::string& text, const TKtrProject& strings)
{
    constexpr std::string_view kReference = "TRIGSTR_";
    if (text.starts_with(kReference)) {
        // The digits after the prefix are looked up by Index in a linear search. A number that no
        // pair carries falls through, and the whole text, prefix included, is converted as plain
        // text.
        const std::int32_t number = TriggerStringNumber(std::string_view(text).substr(kReference.size()));
        for (const TStrPair& pair : strings.TriggerStrings()) {
            if (pair.Index == number) {
                return pair.SourceText;
            }
        }
    }
    return Utf8ToAnsi(text);
}

std::string MapTitle(const CampaignInfo& info, const std::string& name, const TKtrProject& strings)
{
    for (const CampaignMapButton& button : info.Buttons) {
        // The first matching button with any title wins; a button whose chapter and title are both
        // empty is passed over. For example, chapter "Chapter One" with title "The Siege" gives
        // "Chapter One - The Siege", and a title alone gives just the title.
        if (!SameArchivedName(button.Path, name)) {
            continue;
        }
        const std::string chapter = ResolveText(button.ChapterTitle, strings);
        const std::string title = ResolveText(button.MapTitle, strings);
        if (!chapter.empty() && !title.empty()) {
            return chapter + " - " + title;
        }
        if (!chapter.empty() || !title.empty()) {
            return chapter + title;
        }
    }
    return name;
}

bool IsMapName(std::string_view name)
{
    auto ends = [&](std::string_view extension) {
        // The name must be strictly longer than the extension, so a bare ".w3x" is not a map name.
        // The suffix is matched with SameArchivedName, the same comparison used for archive names
        // elsewhere.
        return name.size() > extension.size() &&
               SameArchivedName(name.substr(name.size() - extension.size()), extension);
    };
    return ends(".w3m") || ends(".w3x");
}

} // namespace

std::expected<std::vector<MemberNotice>, ProjectError>
CampaignProject::ExtractStrings(const TProgressProc& progress)
{
    // The creation time is read before the archive is opened, but it is stored only once the
    // extraction succeeds.
    auto time = ReadMapCreationTime(CampaignFile);
    if (!time) {
        return std::unexpected(time.error());
    }
    TMpqArchive archive;
    archive.SetFolder("");
    if (!archive.OpenArchive(CampaignFile, true)) {
        return std::unexpected(MapOpenFailure(archive, CampaignFile));
    }
    auto info = ReadCampaignArchiveInfo(archive, CampaignFile);
    if (!info) {
        return std::unexpected(info.error());
    }
    auto strings = ReadCampaignArchiveFile(archive, CampaignFile, kCampaignStringsName);
    if (!strings) {
        return std::unexpected(strings.error());
    }

    // Every map the information names, in its order, then any other map the archive lists.
    std::vector<std::string> names = CampaignMapNames(*info);
    // named marks where the information's names end; the reporting rule below depends on it.
    const std::size_t named = names.size();
    // If the listing cannot be read, only the maps the information names are extracted.
    if (auto listed = archive.ListFiles()) {
        for (const TArchiveEntry& entry : *listed) {
            if (entry.NameKnown && IsMapName(entry.Name) &&
                std::ranges::none_of(names,
                                     [&](const std::string& n) { return SameArchivedName(n, entry.Name); })) {
                names.push_back(entry.Name);
            }
        }
    }

    // Members go to a project of their own first: this one is changed only by a whole extraction.
    CampaignProject read;
    CampaignMember& own = read.AddMember(MemberKind::CampaignStrings, std::string(kCampaignStringsName), {});
    // The lists stay where they are while the members around them move.
    TKtrProject& ownLists = *own.Project;
    // Part 0 is the campaign strings and part i+1 is map i. With three names there are four parts,
    // each a quarter of the bar.
    const std::int64_t steps = static_cast<std::int64_t>(names.size()) + 1;
    auto partOf = [&](std::int64_t part) { return PartProgress(progress, part, steps); };
    if (*strings) {
        ExtractTriggerStrings(**strings, ownLists, partOf(0));
    }
    own.Title = ResolveText(info->Name, ownLists);

    std::vector<MemberNotice> notices;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string& name = names[i];
        // The campaign strings file's own name cannot be a map name. A name the information
        // repeats is refused once an earlier copy has been added.
        if (SameArchivedName(name, kCampaignStringsName) || read.FindMember(name) >= 0) {
            notices.push_back({name, MemberProblem::NameTaken, std::nullopt});
            continue;
        }
        auto member = ReadCampaignMember(archive, CampaignFile, name);
        if (!member) {
            const bool missing = member.error().Problem == MemberProblem::NotInArchive;
            // A map the archive lists but the information does not name is reported only when it
            // is there and broken.
            if (!missing || i < named) {
                notices.push_back(std::move(member.error()));
            }
            continue;
        }
        TKtrProject lists;
        lists.MapFile = member->Path();
        // A TKtrProject pointed at the scratch file extracts the map's lists. MapFileUnreadable
        // becomes Unreadable and any other failure becomes NotAMap, in both cases with the path
        // replaced by the member name.
        if (auto extracted = lists.ExtractStrings(partOf(static_cast<std::int64_t>(i) + 1)); !extracted) {
            ProjectError error = extracted.error();
            error.Path = name;
            notices.push_back({name,
                               error.Code == ProjectErrorCode::MapFileUnreadable ? MemberProblem::Unreadable
                                                                                 : MemberProblem::NotAMap,
                               std::move(error)});
            continue;
        }
        CampaignMember& added = read.AddMember(MemberKind::Map, name, MapTitle(*info, name, ownLists));
        for (const TStrPair& pair : lists.TriggerStrings()) {
            // The last argument keeps the lists apart: true files a pair with the trigger strings,
            // false with the script literals.
            added.Project->AddPair(pair.LineNumber(), pair.Index, pair.SourceText, pair.Translation,
                                   pair.Translated(), true);
        }
        for (const TStrPair& pair : lists.ScriptLiterals()) {
            added.Project->AddPair(pair.LineNumber(), pair.Index, pair.SourceText, pair.Translation,
                                   pair.Translated(), false);
        }
    }
    archive.CloseArchive();
    // This is the only place the project changes. Its members are replaced wholesale, and the time
    // is recorded for builds to compare against. Any failure returned earlier leaves both
    // untouched.
    m_members = std::move(read.m_members);
    CampaignCreationTime = *time;
    return notices;
}

} // namespace verdanis
