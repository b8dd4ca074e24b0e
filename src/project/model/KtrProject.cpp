/*
 * Holds the two entry lists of a translation project and the small rules around them: the sign of
 * Line as the translated mark, bounds-checked access by position, the default output name, and the
 * untranslated/total counts the window and command line show. Entries come in through AddPair,
 * either directly or through the sink NewEntries returns for a scanner. Both append to the end of
 * a deque, so earlier records keep their address.
 */
#include "project/model/KtrProject.h"

#include "project/text/Utf8.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace verdanis {
namespace {

// Shared by the const and non-const getters, since auto* becomes const TStrPair* for a const list.
// A negative or past-the-end i gives nullptr instead of reaching outside the list.
template <typename List> auto* EntryAt(List& list, std::int32_t i)
{
    return i >= 0 && static_cast<std::size_t>(i) < list.size() ? &list[static_cast<std::size_t>(i)] : nullptr;
}

// Counts the entries whose Line is negative, the untranslated mark.
std::int32_t CountUntranslated(const std::deque<TStrPair>& list)
{
    return static_cast<std::int32_t>(
        std::ranges::count_if(list, [](const TStrPair& p) { return p.Line < 0; }));
}

} // namespace

std::int32_t TStrPair::LineNumber() const
{
    return Line == INT32_MIN ? INT32_MAX : (Line < 0 ? -Line : Line);
}

void TStrPair::SetTranslated(bool translated)
{
    // The mark is put back on the bare number, so calling this twice with the same value changes
    // nothing; a Line of 0 stays 0 and so never reads as translated.
    const std::int32_t number = LineNumber();
    Line = translated ? number : -number;
}

std::string TKtrProject::DefaultOutputFile(const std::string& mapFile)
{
    // The last dot of the whole path counts, even inside a folder name: "C:\My.Maps\Ruins" becomes
    // "C:\My_localize.Maps\Ruins". Stored projects carry names made this way.
    std::size_t dot = mapFile.rfind('.');
    // Without any dot the suffix goes at the end: "Ruins" becomes "Ruins_localize".
    if (dot == std::string::npos) {
        return mapFile + "_localize";
    }
    return mapFile.substr(0, dot) + "_localize" + mapFile.substr(dot);
}

std::unique_ptr<TKtrProject> TKtrProject::NewProject(std::string projectFile, std::string mapFile)
{
    auto project = std::make_unique<TKtrProject>();
    project->ProjectFile = std::move(projectFile);
    project->MapFile = std::move(mapFile);
    // Taken from the MapFile member because the mapFile parameter has already been moved from.
    project->OutputFile = DefaultOutputFile(project->MapFile);
    project->BuildCount = 1;
    return project;
}

TStrPair* TKtrProject::AddPair(EntryList list, std::int32_t line, std::int32_t index, std::string sourceText,
                               std::string translation, PairMark mark)
{
    // Any list other than TriggerStrings goes to the script literals.
    auto& entries = list == EntryList::TriggerStrings ? m_triggerStrings : m_scriptLiterals;
    return &entries.emplace_back(TStrPair{mark == PairMark::Translated ? line : -line, index,
                                          std::move(sourceText), std::move(translation)});
}

FoundTextSink TKtrProject::NewEntries(EntryList list)
{
    // The sink captures this, so it must not be called after the project is gone.
    return [this, list](std::int32_t line, std::int32_t index, std::string_view text) {
        std::string source = Utf8ToAnsi(text);
        // A fresh entry's translation starts as a copy of its source.
        std::string translation = source;
        AddPair(list, line, index, std::move(source), std::move(translation), PairMark::Untranslated);
    };
}

TStrPair* TKtrProject::GetTriggerString(std::int32_t i)
{
    return EntryAt(m_triggerStrings, i);
}

const TStrPair* TKtrProject::GetTriggerString(std::int32_t i) const
{
    return EntryAt(m_triggerStrings, i);
}

TStrPair* TKtrProject::GetScriptLiteral(std::int32_t i)
{
    return EntryAt(m_scriptLiterals, i);
}

const TStrPair* TKtrProject::GetScriptLiteral(std::int32_t i) const
{
    return EntryAt(m_scriptLiterals, i);
}

TStrPair* TKtrProject::GetEntry(EntryList list, std::int32_t i)
{
    return list == EntryList::TriggerStrings ? GetTriggerString(i) : GetScriptLiteral(i);
}

std::int32_t TKtrProject::TriggerStringCount() const
{
    return static_cast<std::int32_t>(m_triggerStrings.size());
}

std::int32_t TKtrProject::ScriptLiteralCount() const
{
    return static_cast<std::int32_t>(m_scriptLiterals.size());
}

std::int32_t TKtrProject::UntranslatedTriggerStrings() const
{
    return CountUntranslated(m_triggerStrings);
}

std::int32_t TKtrProject::UntranslatedScriptLiterals() const
{
    return CountUntranslated(m_scriptLiterals);
}

bool Listed(const TStrPair& pair, EntryList list)
{
    // Script literals are always listed; a trigger string is listed only when its source is
    // non-empty.
    return list == EntryList::ScriptLiterals || !pair.SourceText.empty();
}

namespace {

std::string CountsText(std::size_t untranslatedStrings, std::size_t strings, std::size_t untranslatedLiterals,
                       std::size_t literals)
{
    return "N: " + std::to_string(untranslatedStrings) + "/" + std::to_string(strings) +
           "  J: " + std::to_string(untranslatedLiterals) + "/" + std::to_string(literals);
}

} // namespace

std::string CountsText(const TKtrProject& project, bool onlyListed)
{
    struct Counts
    {
        std::size_t Untranslated = 0;
        std::size_t Total = 0;
    };
    // Tallies one list; with onlyListed, entries that Listed rejects are left out of both numbers.
    auto counts = [onlyListed](const std::deque<TStrPair>& pairs, EntryList list) {
        Counts result;
        for (const TStrPair& pair : pairs) {
            if (!onlyListed || Listed(pair, list)) {
                ++result.Total;
                // An entry counts as untranslated unless its Line is positive.
                result.Untranslated += pair.Translated() ? 0 : 1;
            }
        }
        return result;
    };
    const Counts strings = counts(project.TriggerStrings(), EntryList::TriggerStrings);
    const Counts literals = counts(project.ScriptLiterals(), EntryList::ScriptLiterals);
    return CountsText(strings.Untranslated, strings.Total, literals.Untranslated, literals.Total);
}

std::string CountsText(const ExtractedCounts& counts)
{
    // Every extracted entry starts untranslated, so each total doubles as its untranslated count:
    // 3 strings and 5 literals give "N: 3/3  J: 5/5".
    return CountsText(counts.TriggerStrings, counts.TriggerStrings, counts.ScriptLiterals,
                      counts.ScriptLiterals);
}

} // namespace verdanis
