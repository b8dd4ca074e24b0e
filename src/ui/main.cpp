#include "ui/LanguageSwitch.h"
#include "ui/MainForm.h"
#include "ui/QtUserInteraction.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The settings (layout, recent projects) and recovery copies live under these names.
    QApplication::setOrganizationName(QStringLiteral("Verdanis"));
    QApplication::setApplicationName(QStringLiteral("Verdanis"));
    // Before any window is built, so that every text is made in the user's language.
    verdanis::TLanguageSwitch languages;
    languages.Apply(verdanis::TLanguageSwitch::RememberedChoice());

    verdanis::TQtUserInteraction user;
    verdanis::TMainForm window(user);
    user.SetOwner(&window);
    window.OfferLanguages(languages);
    QApplication::setWindowIcon(window.windowIcon());
    window.PlaceOnScreen();
    window.show();
    // `verdanis PROJECT.ktr` or `verdanis MAP.w3x`, once the window is up to ask its questions.
    const QStringList arguments = QApplication::arguments().mid(1);
    QTimer::singleShot(0, &window, [&window, arguments] { window.OpenFromCommandLine(arguments); });
    return QApplication::exec();
}
