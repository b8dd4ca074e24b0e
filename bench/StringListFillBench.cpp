// How long the main window takes to fill its string list with 100,000 rows and to scroll through it.
//   string_list_fill_bench [rows]   (other arguments, meant for other benchmarks, are ignored)
#include "BenchTiming.h"
#include "ui/MainForm.h"
#include "ui/ProjectDocument.h"
#include "ui/ScriptedUserInteraction.h"
#include "ui/SettingsKeys.h"
#include "ui/StringListModel.h"

#include <QApplication>
#include <QScrollBar>
#include <QTableView>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace bench;

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("VerdanisBench"));
    // The list alone is measured: no translation memory looks the rows up meanwhile.
    verdanis::WriteSetting(verdanis::ESettingsKey::MemoryFile, QString());
    const int rows =
        argc > 1 && std::isdigit(static_cast<unsigned char>(argv[1][0])) ? std::atoi(argv[1]) : 100000;

    verdanis::TScriptedUserInteraction user;
    verdanis::TMainForm form(user);
    form.PlaceOnScreen();
    form.show();
    QApplication::processEvents();

    std::vector<double> fills;
    std::vector<double> scrolls;
    for (int run = 0; run < 5; ++run) {
        auto project = verdanis::TKtrProject::NewProject("/tmp/bench.ktr", "/tmp/bench.w3x");
        for (int i = 0; i < rows; ++i) {
            std::string text = "Trigger string number " + std::to_string(i) + " with a few words";
            project->AddPair(verdanis::EntryList::TriggerStrings, 1, i, text, text,
                             i % 3 == 0 ? verdanis::PairMark::Translated : verdanis::PairMark::Untranslated);
        }

        // Filling: from handing over the project to the first painted page.
        QTableView* list = form.findChild<QTableView*>(QStringLiteral("stringList"));
        auto start = Clock::now();
        form.Document().Adopt(std::move(project));
        list->viewport()->repaint();
        fills.push_back(Milliseconds(Clock::now() - start));

        // Scrolling: one page at a time through 200 pages spread over the list, each painted.
        QScrollBar* bar = list->verticalScrollBar();
        constexpr int steps = 200;
        start = Clock::now();
        for (int step = 0; step < steps; ++step) {
            bar->setValue(bar->maximum() / steps * step);
            list->viewport()->repaint();
        }
        scrolls.push_back(Milliseconds(Clock::now() - start) / steps);

        user.QueueAnswer(verdanis::TUserInteraction::EAnswer::No);
        form.Document().Close();
    }
    std::printf("string list: %d rows filled and painted in %.1f ms (median of 5); one scrolled page painted "
                "in %.2f ms\n",
                rows, Median(fills), Median(scrolls));
    return 0;
}
