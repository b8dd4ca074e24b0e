#pragma once

#include <QString>
#include <QVariant>

namespace verdanis {

// Every value the window keeps in the user's settings between runs. The names a key is stored under
// live in one table (SettingsKeys.cpp), so no key is spelled twice.
enum class ESettingsKey
{
    WindowGeometry,
    ListSplitter, // the string list beside the editing panel
    BoxSplitter,  // the source box over the translation box
    FilterText,
    FilterState,
    WrapLongLines,
    FillRepeats,
    HideCodeLike,
    RecentProjects,
    ExchangeLanguage, // the translation's language, as last given for a translation memory
    LastRows,         // where each project was left: its list and row, by the project's absolute path
    Language,         // the window's language as chosen under View → Language; empty: the system's
    MoreLanguages,    // each project's last "Translate with More Languages..." choice, by its absolute path
    MemoryFile        // the translation memory's file; unset: the one of the application-data folder,
                      // empty: the window uses no memory
};

// The name a key is stored under.
QString SettingsKeyName(ESettingsKey key);

QVariant ReadSetting(ESettingsKey key, const QVariant& fallback = QVariant());
void WriteSetting(ESettingsKey key, const QVariant& value);
void RemoveSetting(ESettingsKey key);

} // namespace verdanis
