#include "ui/StatusText.h"

#include "project/KtrProject.h"

#include <cstdlib>
#include <filesystem>

namespace verdanis {

bool Listed(const TStrPair& pair, EntryList list)
{
    return list == EntryList::ScriptLiterals || !pair.SourceText.empty();
}

namespace {

struct TListCounts
{
    int Untranslated = 0;
    int Total = 0;
};

TListCounts CountListed(const std::deque<TStrPair>& pairs, EntryList list)
{
    TListCounts counts;
    for (const TStrPair& pair : pairs) {
        if (Listed(pair, list)) {
            ++counts.Total;
            counts.Untranslated += pair.Translated() ? 0 : 1;
        }
    }
    return counts;
}

} // namespace

QString CountsText(const TKtrProject& project)
{
    // What the list cannot show, nobody can translate: such entries would keep the count above zero.
    const TListCounts normal = CountListed(project.TriggerStrings(), EntryList::TriggerStrings);
    const TListCounts jass = CountListed(project.ScriptLiterals(), EntryList::ScriptLiterals);
    return QStringLiteral("N: %1/%2  J: %3/%4")
        .arg(normal.Untranslated)
        .arg(normal.Total)
        .arg(jass.Untranslated)
        .arg(jass.Total);
}

QString EntryIdentity(const TStrPair& pair, EntryList list)
{
    if (list == EntryList::TriggerStrings) {
        return QStringLiteral("STRING %1").arg(pair.Index);
    }
    return QStringLiteral("line %1, literal %2").arg(std::abs(pair.Line)).arg(pair.Index + 1);
}

QString GroupedDecimal(std::int64_t value)
{
    QString digits = QString::number(value);
    qsizetype firstDigit = digits.startsWith(QLatin1Char('-')) ? 1 : 0;
    for (qsizetype at = digits.size() - 3; at > firstDigit; at -= 3) {
        digits.insert(at, QLatin1Char(','));
    }
    return digits;
}

QString MapSizeText(const std::string& mapFile)
{
    std::error_code error;
    auto size = std::filesystem::file_size(std::filesystem::path(mapFile), error);
    std::int64_t bytes = error ? 0 : static_cast<std::int64_t>(size);
    return GroupedDecimal(bytes) + QStringLiteral(" Bytes");
}

} // namespace verdanis
