#include "ui/StatusText.h"

#include "project/model/KtrProject.h"

#include <QCoreApplication>

#include <cstdlib>
#include <filesystem>

namespace verdanis {
namespace {

} // namespace

QString EntryIdentity(const TStrPair& pair, EntryList list)
{
    if (list == EntryList::TriggerStrings) {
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
    return QCoreApplication::translate("StatusText", "%1 Bytes").arg(GroupedDecimal(bytes));
}

} // namespace verdanis
