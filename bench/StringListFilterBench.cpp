// How long one keystroke in the filter line takes on a list of 100,000 rows: the rows chosen again,
// the counts set and the list painted.
//   string_list_filter_bench [rows]   (other arguments, meant for other benchmarks, are ignored)
#include "BenchTiming.h"
#include "ui/MainForm.h"
#include "ui/ProjectDocument.h"
#include "ui/ScriptedUserInteraction.h"
#include "ui/SettingsKeys.h"

#include <QApplication>
#include <QLineEdit>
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
    auto project = verdanis::TKtrProject::NewProject("/tmp/bench.ktr", "/tmp/bench.w3x");
    for (int i = 0; i < rows; ++i) {
        std::string text = "Trigger string number " + std::to_string(i) + " with a few Wörds";
        project->AddPair(verdanis::EntryList::TriggerStrings, 1, i, text,
                         i % 4 == 0 ? "Übersetzung " + std::to_string(i) : text,
                         i % 3 == 0 ? verdanis::PairMark::Translated : verdanis::PairMark::Untranslated);
    }
    form.Document().Adopt(std::move(project));
    QApplication::processEvents();
    auto* line = form.findChild<QLineEdit*>(QStringLiteral("filterLine"));
    QTableView* list = form.findChild<QTableView*>(QStringLiteral("stringList"));

    // A translator types a word letter by letter, deletes it, and types another: every step is one
    // keystroke, the whole list filtered again and painted.
    const QStringList words{QStringLiteral("number 4711"), QStringLiteral("wörds"),
                            QStringLiteral("übersetzung 99")};
    std::vector<double> keystrokes;
    double first = 0;
    for (int round = 0; round < 3; ++round) {
        for (const QString& word : words) {
            for (qsizetype length = 1; length <= word.size(); ++length) {
                const auto start = Clock::now();
                line->setText(word.left(length));
                list->viewport()->repaint();
                const double ms = Milliseconds(Clock::now() - start);
                if (keystrokes.empty() && first == 0) {
                    first = ms; // includes reading every text once
                } else {
                    keystrokes.push_back(ms);
                }
            }
            for (qsizetype length = word.size() - 1; length >= 0; --length) {
                const auto start = Clock::now();
                line->setText(word.left(length));
                list->viewport()->repaint();
                keystrokes.push_back(Milliseconds(Clock::now() - start));
            }
        }
    }
    std::printf("string list filter: %d rows, one keystroke filtered and painted in %.1f ms (median of %zu, "
                "slowest %.1f ms); the first one, reading every text, %.1f ms\n",
                rows, Median(keystrokes), keystrokes.size(),
                *std::max_element(keystrokes.begin(), keystrokes.end()), first);
    user.QueueAnswer(verdanis::TUserInteraction::EAnswer::No);
    form.Document().Close();
    return 0;
}
