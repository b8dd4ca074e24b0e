/*
 * Maps each settings key to the name it is stored under, and reads, writes and removes values by
 * key. Each call uses a fresh default QSettings, which takes the application's organisation and
 * application names.
 */
#include "ui/SettingsKeys.h"

#include <QSettings>

namespace verdanis {

QString SettingsKeyName(ESettingsKey key)
{
    // The names of earlier versions stay, so that an upgrade keeps the user's layout and choices.
    switch (key) {
    case ESettingsKey::WindowGeometry:
        return QStringLiteral("Window/Geometry");
    case ESettingsKey::ListSplitter:
        return QStringLiteral("Window/LeftSplitter");
    case ESettingsKey::BoxSplitter:
        return QStringLiteral("Window/MiddleSplitter");
    case ESettingsKey::FilterText:
        return QStringLiteral("Filter/Text");
    case ESettingsKey::FilterState:
        return QStringLiteral("Filter/State");
    case ESettingsKey::WrapLongLines:
        return QStringLiteral("View/WrapLongLines");
    case ESettingsKey::FillRepeats:
        return QStringLiteral("Edit/FillRepeats");
    case ESettingsKey::HideCodeLike:
        return QStringLiteral("scriptList/hideCodeLike");
    case ESettingsKey::RecentProjects:
        return QStringLiteral("RecentProjects");
    case ESettingsKey::ExchangeLanguage:
        return QStringLiteral("exchange/language");
    case ESettingsKey::LastRows:
        return QStringLiteral("Projects/LastRows");
    case ESettingsKey::Language:
        return QStringLiteral("View/Language");
    case ESettingsKey::MoreLanguages:
        return QStringLiteral("moreLanguages/byProject");
    case ESettingsKey::MemoryFile:
        return QStringLiteral("Memory/File");
    }
    // A value outside the enumeration gets an empty name.
    return QString();
}

QVariant ReadSetting(ESettingsKey key, const QVariant& fallback)
{
    // A key that was never written, or has been removed, gives the fallback, which is a null
    // QVariant unless the caller passes one.
    return QSettings().value(SettingsKeyName(key), fallback);
}

void WriteSetting(ESettingsKey key, const QVariant& value)
{
    QSettings().setValue(SettingsKeyName(key), value);
}

void RemoveSetting(ESettingsKey key)
{
    // QSettings::remove also drops any subkeys stored under the name.
    QSettings().remove(SettingsKeyName(key));
}

} // namespace verdanis
