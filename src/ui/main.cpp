#include "ui/MainForm.h"
#include "ui/QtUserInteraction.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Verdanis"));

    verdanis::TQtUserInteraction user;
    verdanis::TMainForm window(user);
    user.SetOwner(&window);
    QApplication::setWindowIcon(window.windowIcon());
    window.PlaceOnScreen();
    window.show();
    return QApplication::exec();
}
