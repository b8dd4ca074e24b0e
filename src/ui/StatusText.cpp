/*
 * Builds the window's status texts: per-list counts of marked, to-review and untouched entries, an
 * entry's name as the map gives it, a map's file size and the extra languages it holds. Every
 * number goes through GroupedDecimal. The counting skips entries the list does not show, so the
 * numbers agree with the visible list.
 */
#include "ui/StatusText.h"

#include "project/build/MapLanguages.h"
#include "project/model/KtrProject.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdlib>
#include <filesystem>

namespace verdanis {
namespace {

// Untouched is not stored; it is derived as Total minus Translated minus Review.
struct TListCounts
{
    std::int64_t Translated = 0;
    std::int64_t Review = 0;
    std::int64_t Total = 0;
};

// What the list shows: an entry it cannot show (an empty trigger string) is nobody's to translate.
TListCounts CountList(const std::deque<TStrPair>& pairs, EntryList list)
{
    TListCounts counts;
    for (const TStrPair& pair : pairs) {
        if (!Listed(pair, list)) {
            continue;
        }
        ++counts.Total;
        // A marked entry counts as translated whatever its text. An unmarked one counts for review
        // only when its translation differs from its source, so an unmarked copy of the source
        // counts as untouched.
        if (pair.Translated()) {
            ++counts.Translated;
        } else if (pair.Translation != pair.SourceText) {
            ++counts.Review;
        }
    }
    return counts;
}

QString ScriptName(ScriptLanguage language)
{
    switch (language) {
    case ScriptLanguage::Jass:
        return QCoreApplication::translate("StatusText", "JASS");
    case ScriptLanguage::Lua:
        return QCoreApplication::translate("StatusText", "Lua");
    }
    // A value outside the enumeration gives an empty name.
    return QString();
}

QString ListTip(const QString& list, const TListCounts& counts)
{
    return QCoreApplication::translate(
               "StatusText",
               "%1: %2 of %3 translated; %4 to review (a translation not yet marked), %5 untouched")
        .arg(list, GroupedDecimal(counts.Translated), GroupedDecimal(counts.Total),
             GroupedDecimal(counts.Review), GroupedDecimal(counts.Total - counts.Translated - counts.Review));
}

} // namespace

QString TranslatedCountsText(const TKtrProject& project, ScriptLanguage language)
{
    const TListCounts strings = CountList(project.TriggerStrings(), EntryList::TriggerStrings);
    const TListCounts literals = CountList(project.ScriptLiterals(), EntryList::ScriptLiterals);
    return QCoreApplication::translate("StatusText", "%1 of %2 strings, %3 of %4 %5")
        .arg(GroupedDecimal(strings.Translated), GroupedDecimal(strings.Total),
             GroupedDecimal(literals.Translated), GroupedDecimal(literals.Total), ScriptName(language));
}

QString TranslatedCountsTip(const TKtrProject& project, ScriptLanguage language)
{
    // Both lists are counted again here, independently of TranslatedCountsText.
    return ListTip(QCoreApplication::translate("StatusText", "Trigger strings"),
                   CountList(project.TriggerStrings(), EntryList::TriggerStrings)) +
           QLatin1Char('\n') +
           ListTip(QCoreApplication::translate("StatusText", "%1 literals").arg(ScriptName(language)),
                   CountList(project.ScriptLiterals(), EntryList::ScriptLiterals));
}

QString EntryIdentity(const TStrPair& pair, EntryList list)
{
    if (list == EntryList::TriggerStrings) {
        // Trigger strings show their index as stored; literals add 1 to theirs so that they count
        // from 1.
        return QStringLiteral("STRING %1").arg(pair.Index);
    }
    return QCoreApplication::translate("StatusText", "line %1, literal %2")
        .arg(pair.LineNumber())
        .arg(pair.Index + 1);
}

QString GroupedDecimal(std::int64_t value)
{
    QString digits = QString::number(value);
    qsizetype firstDigit = digits.startsWith(QLatin1Char('-')) ? 1 : 0;
    // For -1234567, digits has 8 characters and firstDigit is 1, so commas go in at 5 and then 2,
    // giving -1,234,567. For 123 the loop starts at 0 and inserts nothing, and a comma never
    // follows a minus sign.
    for (qsizetype at = digits.size() - 3; at > firstDigit; at -= 3) {
        digits.insert(at, QLatin1Char(','));
    }
    return digits;
}

QString MapSizeText(const std::string& mapFile)
{
    std::error_code error;
    auto size = std::filesystem::file_size(std::filesystem::path(mapFile), error);
    // A missing or unreadable file shows as 0 Bytes rather than as an error.
    std::int64_t bytes = error ? 0 : static_cast<std::int64_t>(size);
    return QCoreApplication::translate("StatusText", "%1 Bytes").arg(GroupedDecimal(bytes));
}

QString MapLanguagesText(const std::string& mapFile)
{
    QStringList codes;
    // A map that cannot be read shows no languages; opening it says why elsewhere.
    if (auto languages = ReadMapLanguages(mapFile)) {
        for (const MapLanguage& language : *languages) {
            codes << QString::fromStdString(language.Locale);
        }
    }
    // The codes keep the order in which ReadMapLanguages gives them.
    return codes.join(QStringLiteral(", "));
}

} // namespace verdanis
