// The window group: every window has its own converter state, and windows come and go alone.

#include "CleavoraApp.h"
#include "Fixtures.h"
#include "ImportSummary.h"
#include "Locations.h"
#include "RENZExportButton.h"
#include "StartArguments.h"
#include "SupplierFilesModel.h"
#include "TextImportButton.h"

#include <QAction>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QTest>

#include <sys/stat.h>

using namespace cleavora;
using namespace cleavora::testing;

// Each test builds its own CleavoraApp around a FakeDialogs, so the alerts it records and the
// files pushed into textFiles belong to that test alone. Results that arrive later through the
// event loop are checked with QTRY_ macros, which poll until the condition holds or time runs out.
class WindowGroupTest : public QObject {
    Q_OBJECT

private slots:
    void aFileOnTheCommandLineIsImportedAtStart() {
        QTemporaryDir folder;
        writeFile(folder, "bairoch.310", twoEnzymes);
        const QString file = QDir(folder.path()).filePath(QStringLiteral("bairoch.310"));
        // The program name comes first in the list. The one path after it becomes arguments.file,
        // and no screenshot path is set.
        const StartArguments arguments = parseStartArguments({QStringLiteral("cleavora"), file});
        QCOMPARE(arguments.file, file);
        QVERIFY(arguments.screenshot.isEmpty());

        CleavoraApp app(std::make_shared<FakeDialogs>());
        // start hands back the window at once while the import is still finishing. That is why the
        // title is polled with QTRY_COMPARE instead of being compared right away.
        ContentView* window = app.start(arguments.file);
        QCOMPARE(app.windows().size(), 1);
        QTRY_COMPARE(window->windowTitle(),
                     QStringLiteral("bairoch.310 (release 310) \u2014 Cleavora"));
        QVERIFY(window->exportButton()->isEnabled());

        // Here only the program name is given, so the file passed to start is whatever the parser
        // leaves empty. The window still opens and shows initialStatus, with nothing imported.
        ContentView* empty = app.start(parseStartArguments({QStringLiteral("cleavora")}).file);
        QCOMPARE(empty->statusLine()->text(), QString::fromUtf8(initialStatus));
    }

    // Sets on the command line join the first window's files to export; a set file that cannot be
    // read is told, and a pipe refused without waiting.
    void setsOnTheCommandLineAreAdded() {
        QTemporaryDir folder;
        writeFile(folder, "bairoch.310", twoEnzymes);
        writeFile(folder, "Freezer.txt", "EcoRI\n");
        const QDir at(folder.path());
        QVERIFY(::mkfifo(QFile::encodeName(at.filePath("pipe")).constData(), 0600) == 0);
        const StartArguments arguments =
            parseStartArguments({"cleavora", "--set", at.filePath("Freezer.txt"), "--set",
                                 at.filePath("pipe"), at.filePath("bairoch.310")});
        // The parser keeps both --set values in their order, the fifo included. The fifo is
        // refused only later, when the window tries to add it.
        QCOMPARE(arguments.sets, QStringList({at.filePath("Freezer.txt"), at.filePath("pipe")}));

        auto dialogs = std::make_shared<FakeDialogs>();
        CleavoraApp app(dialogs);
        ContentView* window = app.start(arguments.file);
        for (const QString& set : arguments.sets)
            window->addEnzymeSetFile(locationFromLocalFile(set));
        // The row count is polled until it settles at four, after both set files have been offered
        // to the window.
        QTRY_COMPARE(window->summary()->files()->rowCount(), 4);
        QCOMPARE(window->summary()->files()->sets(),
                 (std::vector<EnzymeSet>{{"Freezer", {"EcoRI"}}}));
        // There is exactly one alert because Freezer.txt was added and only the pipe failed.
        QCOMPARE(dialogs->alerts.size(), std::size_t{1});
        QCOMPARE(dialogs->alerts.front().title, QStringLiteral("Enzyme set not added"));
        QVERIFY(dialogs->alerts.front().message.endsWith(
            QStringLiteral("couldn\u2019t be opened because it is not a regular file.")));
    }

    // A pipe on the command line is refused at once: the window would wait for a writer.
    void aFileThatIsNotRegularIsRefusedWithoutWaiting() {
        QTemporaryDir folder;
        const QString pipe = QDir(folder.path()).filePath(QStringLiteral("pipe"));
        QVERIFY(::mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0);
        auto dialogs = std::make_shared<FakeDialogs>();
        CleavoraApp app(dialogs);
        // The status staying at initialStatus shows nothing was imported. The single alert carries
        // the whole message, with the pipe's path filled in.
        ContentView* window = app.start(pipe);
        QCOMPARE(window->statusLine()->text(), QString::fromUtf8(initialStatus));
        QCOMPARE(dialogs->alerts.size(), std::size_t{1});
        QCOMPARE(dialogs->alerts.front().message,
                 QStringLiteral("Failed to read file: The file \u201C%1\u201D couldn\u2019t be "
                                "opened because it is not a regular file.")
                     .arg(pipe));
    }

    void windowsDoNotShareState() {
        QTemporaryDir folder;
        auto dialogs = std::make_shared<FakeDialogs>();
        CleavoraApp app(dialogs);
        ContentView* first = app.openWindow();
        ContentView* second = app.openWindow();
        // Different addresses for the two view models show that each window owns its own state.
        QVERIFY(&first->viewModel() != &second->viewModel());

        dialogs->textFiles.push_back(writeFile(folder, "bairoch.310", twoEnzymes));
        first->importButton()->click();
        QTRY_VERIFY(first->exportButton()->isEnabled());

        // The second window is checked after the first window's import has finished. Its status,
        // line list, export button and content must all still be untouched.
        QCOMPARE(second->statusLine()->text(), QString::fromUtf8(initialStatus));
        QCOMPARE(second->lineList()->model()->rowCount(), 0);
        QVERIFY(!second->exportButton()->isEnabled());
        QVERIFY(second->viewModel().content().empty());
    }

    void newWindowOpensAFreshWindow() {
        QTemporaryDir folder;
        auto dialogs = std::make_shared<FakeDialogs>();
        CleavoraApp app(dialogs);
        ContentView* first = app.openWindow();
        dialogs->textFiles.push_back(writeFile(folder, "bairoch.310", twoEnzymes));
        first->importButton()->click();

        // The new window is appended to app.windows() at index 1. The first window's import is not
        // awaited, yet the new window must start with no enzymes.
        first->newWindowAction()->trigger();
        QCOMPARE(app.windows().size(), 2);
        ContentView* second = app.windows().at(1);
        QVERIFY(second != first);
        QVERIFY(second->isVisible());
        QCOMPARE(second->statusLine()->text(), QString::fromUtf8(initialStatus));
        QVERIFY(second->viewModel().reEnzymes().empty());
    }

    void closingOneWindowLeavesTheOthers() {
        QTemporaryDir folder;
        auto dialogs = std::make_shared<FakeDialogs>();
        CleavoraApp app(dialogs);
        // A QPointer turns null once the window object is destroyed, so the test can wait for that
        // after close. A raw pointer would be left dangling.
        QPointer<ContentView> first = app.openWindow();
        ContentView* second = app.openWindow();
        dialogs->textFiles.push_back(writeFile(folder, "bairoch.310", twoEnzymes));
        second->importButton()->click();
        QTRY_VERIFY(second->exportButton()->isEnabled());
        // The status is saved here so the test can show that closing the first window leaves the
        // second one's text unchanged.
        const QString status = second->statusLine()->text();

        first->close();
        QTRY_VERIFY(first.isNull());
        QCOMPARE(app.windows(), QList<ContentView*>{second});
        QVERIFY(second->isVisible());
        QCOMPARE(second->statusLine()->text(), status);
    }

    void quitClosesEveryWindow() {
        CleavoraApp app(std::make_shared<FakeDialogs>());
        ContentView* first = app.openWindow();
        first->newWindowAction()->trigger();
        QCOMPARE(app.windows().size(), 2);

        // The quit action is found among the first window's children by its Ctrl+Q shortcut. If
        // several actions match, the last one found wins.
        QAction* quit = nullptr;
        for (QAction* action : first->findChildren<QAction*>())
            if (action->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_Q))
                quit = action;
        QVERIFY(quit != nullptr);
        quit->trigger();
        // Closing the windows is not immediate, so the test polls until app.windows() is empty.
        QTRY_VERIFY(app.windows().isEmpty());
    }
};

QTEST_MAIN(WindowGroupTest)
#include "WindowGroupTest.moc"
