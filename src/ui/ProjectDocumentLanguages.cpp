// One map for players of several languages: the choice of the other projects, remembered per project,
// and the build that puts their trigger strings beside the open project's.
#include "ui/ProjectDocument.h"

#include "archive/MpqLocale.h"
#include "project/build/LocaleBuild.h"

#include "ui/AnsiText.h"
#include "ui/ErrorText.h"
#include "ui/SettingsKeys.h"

#include <QFileInfo>
#include <QVariantMap>

#include <memory>
#include <vector>

namespace verdanis {
namespace {

// The remembered choice is a list in the command line's words: "LOCALE=PROJECT.ktr" for each
// language, and the two switches when they are on.
const QString kClassicLocales = QStringLiteral("--classic-locales");
const QString kProtect = QStringLiteral("--protect");

// Settings are keyed by the absolute path, so the same project reached through a relative path or
// from another working directory finds the same remembered choice.
QString ProjectKey(const QString& projectFile)
{
    return QFileInfo(projectFile).absoluteFilePath();
}

// Each locale's Code is read as Latin-1 from its data and size, in the order GameLocales() gives
// them; this list is what the language dialog offers.
QStringList GameLocaleCodes()
{
    QStringList codes;
    for (const GameLocale& locale : GameLocales()) {
        codes << QString::fromLatin1(locale.Code.data(), static_cast<qsizetype>(locale.Code.size()));
    }
    return codes;
}

} // namespace

// A project with no entry yields an empty list and so the default choice. Items equal to a switch
// set it; the rest go through ParseLanguageChoice, and any item it rejects is dropped alone, the
// others kept in stored order.
TMoreLanguages TProjectDocument::RememberedLanguages(const QString& projectFile)
{
    TMoreLanguages choice;
    const QStringList items =
        ReadSetting(ESettingsKey::MoreLanguages).toMap().value(ProjectKey(projectFile)).toStringList();
    for (const QString& item : items) {
        if (item == kClassicLocales) {
            choice.ClassicLocales = true;
        } else if (item == kProtect) {
            choice.Protect = true;
        } else if (auto language = ParseLanguageChoice(item.toStdString())) {
            choice.Languages.push_back(
                {QString::fromStdString(language->first), QString::fromStdString(language->second)});
        }
    }
    return choice;
}

// Language paths are stored absolute, so they still point at the same files whatever the working
// directory when read back; the switches follow the languages, and RememberedLanguages accepts
// them in any position.
void TProjectDocument::RememberLanguages(const QString& projectFile, const TMoreLanguages& choice)
{
    QStringList items;
    for (const TMoreLanguages::TLanguage& language : choice.Languages) {
        items << language.Locale + QLatin1Char('=') + QFileInfo(language.ProjectFile).absoluteFilePath();
    }
    if (choice.ClassicLocales) {
        items << kClassicLocales;
    }
    if (choice.Protect) {
        items << kProtect;
    }
    // The whole map is read and written back so that only this project's entry is replaced and the
    // choices remembered for other projects survive.
    QVariantMap byProject = ReadSetting(ESettingsKey::MoreLanguages).toMap();
    byProject.insert(ProjectKey(projectFile), items);
    WriteSetting(ESettingsKey::MoreLanguages, byProject);
}

void TProjectDocument::BuildWithMoreLanguages()
{
    if (m_busy || !m_project) {
        return;
    }
    // Emitted before anything below reads m_project for the dialog or the build.
    emit CommitRequested();
    const QString projectFile = PathToQString(m_project->ProjectFile);
    const std::optional<TMoreLanguages> choice =
        m_user.ChooseMoreLanguages(RememberedLanguages(projectFile), GameLocaleCodes());
    if (!choice) {
        return;
    }
    // Remembered as chosen, even should the build be refused: the user mends one project, not all.
    RememberLanguages(projectFile, *choice);
    // Switches alone make no build; the choice stored above still keeps them.
    if (choice->Languages.empty()) {
        m_user.ShowMessage(QString(), tr("Choose at least one other project to build the map with."));
        return;
    }
    if (!GoOnDespiteErrors()) {
        return;
    }
    // Only their trigger strings are used, and the build compares them with this map's: their own
    // map need not be at hand.
    std::vector<std::unique_ptr<TKtrProject>> projects;
    std::vector<AddedLanguage> languages;
    for (const TMoreLanguages::TLanguage& language : choice->Languages) {
        auto opened = TKtrProject::OpenProject(QStringToPath(language.ProjectFile), MapCheck::Skipped);
        // The first project that fails to open stops everything before the build; those opened so
        // far are released with projects.
        if (!opened) {
            ShowError(tr("The project for %1 could not be opened; nothing was written.").arg(language.Locale),
                      opened.error());
            return;
        }
        languages.push_back({language.Locale.toStdString(), opened->get()});
        projects.push_back(std::move(*opened));
    }

    BeginOperation();
    // Saved because the build may change BuildCount even when it fails; the failure path puts it
    // back.
    const std::int32_t buildCount = m_project->BuildCount;
    auto built = BuildWithLanguages(*m_project, languages,
                                    {.Protect = choice->Protect, .ClassicLocales = choice->ClassicLocales},
                                    [this](std::int64_t p, std::int64_t t) { emit Progress(p, t); });
    EndOperation();
    if (!built) {
        // A build that wrote no map is no build: the count and the project stay as they were.
        m_project->BuildCount = buildCount;
        m_user.ShowMessage(QString(), LanguageErrorText(built.error()));
        return;
    }
    emit DetailsChanged();
    SetModified(true);

    QStringList codes;
    for (const LanguageSkips& language : built->Languages) {
        codes << QString::fromStdString(language.Locale);
    }
    QString text = BuildCompletedText(choice->Protect, built->Main) +
                   tr("\n\nMore languages in the map: %1").arg(codes.join(QStringLiteral(", ")));
    // built->Languages[i] is paired with codes[i] and projects[i], which holds only while the
    // build reports the languages in the order they were passed in.
    for (std::size_t i = 0; i < built->Languages.size(); ++i) {
        const std::vector<SkippedEntry>& skipped = built->Languages[i].Skipped;
        if (skipped.empty()) {
            continue;
        }
        const QString list = SkippedEntriesText(BuildReport{skipped, 0}, *projects[i]);
        const int count = static_cast<int>(skipped.size());
        // One skipped entry takes the fixed singular sentence; any other count goes through %n so
        // the translation picks its plural form, e.g. 3 gives "3 translations were left out".
        text += count == 1
                    ? tr("\n\n%1: 1 translation was left out; the map's own text stays for it:\n%2")
                          .arg(codes[static_cast<qsizetype>(i)], list)
                    : tr("\n\n%1: %n translations were left out; the map's own text stays for them:\n%2",
                         nullptr, count)
                          .arg(codes[static_cast<qsizetype>(i)], list);
    }
    m_user.ShowMessage(QString(), text);
}

// Maps each LanguageErrorCode to its message. None still yields the generic write failure with the
// project's details from ErrorText, and the return after the switch covers any value outside the
// listed codes. OtherMap adds Project.Detail in parentheses only when it is not empty.
QString TProjectDocument::LanguageErrorText(const LanguageError& error) const
{
    const QString locale = QString::fromStdString(error.Locale);
    switch (error.Code) {
    case LanguageErrorCode::None:
        return ErrorText(tr("The translated map could not be written."), error.Project);
    case LanguageErrorCode::UnknownLocale:
        return tr("The game has no language \"%1\"; nothing was written.").arg(locale);
    case LanguageErrorCode::RepeatedLocale:
        return tr("%1 is chosen for more than one project; each language can have one project only. "
                  "Nothing was written.")
            .arg(locale);
    case LanguageErrorCode::OtherMap: {
        QString text = tr("\"%1\", chosen for %2, is not a project of this map: its trigger strings are not "
                          "the map's. Nothing was written.")
                           .arg(PathToQString(error.Project.Path), locale);
        if (!error.Project.Detail.empty()) {
            text += QStringLiteral("\n(") + QString::fromStdString(error.Project.Detail) + QLatin1Char(')');
        }
        return text;
    }
    case LanguageErrorCode::LocaleMissing:
        return tr("The map holds no trigger strings for %1.").arg(locale);
    }
    return ErrorText(tr("The translated map could not be written."), error.Project);
}

} // namespace verdanis
