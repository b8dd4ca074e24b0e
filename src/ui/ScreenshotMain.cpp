// Makes a picture of the main window with a project made from a real map, for the documentation:
//   verdanis-screenshot <map> <output.png>
#include "ui/InformationPanel.h"
#include "ui/MainForm.h"
#include "ui/ProjectDocument.h"
#include "ui/ScriptedUserInteraction.h"
#include "ui/StringListModel.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>

#include <cstdio>
#include <map>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // No remembered layout or filter of the person running it.
    QStandardPaths::setTestModeEnabled(true);
    if (argc != 3) {
        std::fprintf(stderr, "usage: verdanis-screenshot <map> <output.png>\n");
        return 2;
    }
    QString map = QString::fromLocal8Bit(argv[1]);
    QString output = QString::fromLocal8Bit(argv[2]);
    QTemporaryDir folder;

    verdanis::TScriptedUserInteraction user;
    verdanis::TMainForm window(user);
    window.PlaceOnScreen();
    window.show();

    user.QueueFile(folder.filePath(QStringLiteral("Translation.ktr")));
    user.QueueFile(map);
    window.Document().Create();
    if (window.Document().Project() == nullptr) {
        for (const auto& message : user.Messages) {
            std::fprintf(stderr, "%s\n", qPrintable(message.Text));
        }
        return 1;
    }

    // A translator at work: a few rows translated and marked, one being typed. The controls are
    // found by the object names the window gives them.
    QTableView* list = window.findChild<QTableView*>(QStringLiteral("stringList"));
    auto* sourceBox = window.findChild<QPlainTextEdit*>(QStringLiteral("sourceBox"));
    auto* translationBox = window.findChild<QPlainTextEdit*>(QStringLiteral("translationBox"));
    auto* model = window.findChild<verdanis::TStringListModel*>(QStringLiteral("stringListModel"));
    const int rows = model->rowCount();
    for (int row = 0; row < rows && row < 4; ++row) {
        list->setCurrentIndex(list->model()->index(row, verdanis::TStringListModel::SourceColumn));
        translationBox->setPlainText(QStringLiteral("[translated] ") + sourceBox->toPlainText());
    }
    window.NextUntranslated();
    translationBox->setFocus();
    translationBox->setPlainText(QStringLiteral("Translation being typed..."));

    // A filtered list: the word that most rows share, but not all of them.
    std::map<QString, int> words;
    for (int row = 0; row < rows; ++row) {
        const QStringList found =
            model->Pair(row) == nullptr
                ? QStringList()
                : model->data(model->index(row, verdanis::TStringListModel::SourceColumn))
                      .toString()
                      .split(QRegularExpression(QStringLiteral("\\W+")), Qt::SkipEmptyParts);
        for (const QString& word : QSet<QString>(found.begin(), found.end())) {
            if (word.size() >= 4) {
                ++words[word.toLower()];
            }
        }
    }
    QString common;
    int commonRows = 0;
    for (const auto& [word, count] : words) {
        if (count > commonRows && count < rows) {
            common = word;
            commonRows = count;
        }
    }
    if (auto* filter = window.findChild<QLineEdit*>(QStringLiteral("filterLine"));
        filter && !common.isEmpty()) {
        filter->setText(common);
    }
    window.ShowProgress(100, 100);
    QApplication::processEvents();

    if (!window.grab().save(output)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(output));
        return 1;
    }
    return 0;
}
