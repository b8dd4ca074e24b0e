#include <QApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    // The window is driven without a display, also when the binary is run by hand.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    // Settings and application data go to test places, never the user's own.
    QApplication::setOrganizationName(QStringLiteral("VerdanisTests"));
    QApplication::setApplicationName(QStringLiteral("VerdanisTests"));
    QStandardPaths::setTestModeEnabled(true);
    // Settings the window remembers go to a folder of this run, never the user's own.
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
