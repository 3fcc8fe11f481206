// The window before and after imports: status line, line list, export button, drops, shortcuts.

#include "Fixtures.h"
#include "LinesModel.h"
#include "RENZExportButton.h"
#include "TextImportButton.h"
#include "rebase/EMBLReading.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QListView>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>

using namespace cleavora;
using namespace cleavora::testing;

namespace {

QString rowText(const ContentView& window, int row) {
    const QAbstractItemModel* model = window.lineList()->model();
    return model->data(model->index(row, 0)).toString();
}

int rows(const ContentView& window) {
    return window.lineList()->model()->rowCount();
}

QString importedStatus(int lines, int records) {
    return QStringLiteral("File contains %1 lines and %2 enzyme records").arg(lines).arg(records);
}

void importThroughChooser(TestWindow& test, const Location& file) {
    test.dialogs->textFiles.push_back(file);
    test.window.importButton()->click();
}

} // namespace

class ContentViewTest : public QObject {
    Q_OBJECT

private slots:
    // A fresh window has no lines, keeps its status as plain text so it is not read as markup, and
    // allows only import. Uniform item sizes let the list skip measuring each row, which the
    // million-line test relies on.
    void startsEmptyWithExportDisabled() {
        TestWindow test;
        QCOMPARE(test.window.windowTitle(), QStringLiteral("Cleavora"));
        QCOMPARE(test.window.statusLine()->text(), QString::fromUtf8(initialStatus));
        QCOMPARE(test.window.statusLine()->textFormat(), Qt::PlainText);
        QCOMPARE(rows(test.window), 0);
        QVERIFY(!test.window.exportButton()->isEnabled());
        QVERIFY(test.window.importButton()->isEnabled());
        QVERIFY(test.window.lineList()->uniformItemSizes());
    }

    void toolbarShowsImportThenExportWithTitleAndIcon() {
        TestWindow test;
        const auto* toolBar = test.window.findChild<QToolBar*>();
        QVERIFY(toolBar != nullptr);
        // Exactly two actions: the import button, then the export button, each a widget in the
        // toolbar.
        QCOMPARE(toolBar->actions().size(), 2);
        QCOMPARE(toolBar->widgetForAction(toolBar->actions().at(0)), test.window.importButton());
        QCOMPARE(toolBar->widgetForAction(toolBar->actions().at(1)), test.window.exportButton());
        const QToolButton* buttons[] = {test.window.importButton(), test.window.exportButton()};
        const QString titles[] = {QStringLiteral("Import Text"), QStringLiteral("Export .renz")};
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(buttons[i]->text(), titles[i]);
            QCOMPARE(buttons[i]->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
            QVERIFY(!buttons[i]->icon().isNull());
        }
    }

    void importShowsStatusAndLinesAndEnablesExport() {
        QTemporaryDir folder;
        TestWindow test;
        // The tester watches the list's model throughout the import and reports any broken row or
        // index rule as a QtTest failure.
        QAbstractItemModelTester tester(test.window.lineList()->model(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        importThroughChooser(test, writeFile(folder, "bairoch.310", twoEnzymes));

        QCOMPARE(test.dialogs->textFileRequests, 1);
        // The import finishes later, so this polls the event loop until the status changes. The
        // checks below assume the status has arrived.
        QTRY_COMPARE(test.window.statusLine()->text(),
                     importedStatus(twoEnzymesLines, twoEnzymesRecords));
        QCOMPARE(rows(test.window), twoEnzymesLines);
        QCOMPARE(rowText(test.window, 0), QStringLiteral("CC"));
        // Rows are the file's lines as they stand; twoEnzymes puts its first ID line at row 8.
        QCOMPARE(rowText(test.window, 8), QStringLiteral("ID   AatII"));
        QCOMPARE(rowText(test.window, twoEnzymesLines - 1), QStringLiteral("//"));
        QVERIFY(test.window.exportButton()->isEnabled());
        QVERIFY(test.dialogs->alerts.empty());
        QVERIFY(!test.window.importButton()->isPresented());
    }

    void importOfTheBundledSample() {
        const QString sample = QStringLiteral(CLEAVORA_SOURCE_DIR "/data/sample.bairoch");
        // The bundled sample is optional, so without it the test skips instead of failing.
        if (!QFile::exists(sample))
            QSKIP("data/sample.bairoch is not there");
        TestWindow test;
        importThroughChooser(test, locationFromSample(sample));
        QTRY_VERIFY(test.window.exportButton()->isEnabled());
        QVERIFY(test.window.statusLine()->text().startsWith(QStringLiteral("File contains ")));
        // The list shows one row per line that the view model holds, whatever the sample contains.
        QCOMPARE(rows(test.window), static_cast<int>(test.window.viewModel().lines().size()));
    }

    void importWithoutEntryKeepsTheEnzymes() {
        QTemporaryDir folder;
        TestWindow test;
        importThroughChooser(test, writeFile(folder, "bairoch.310", twoEnzymes));
        QTRY_VERIFY(test.window.exportButton()->isEnabled());

        importThroughChooser(test, writeFile(folder, "notes.txt", noEntry));
        // The line count follows the new file, three lines, but the record count is still the
        // earlier one. A file without entries does not replace the enzymes.
        QTRY_COMPARE(test.window.statusLine()->text(), importedStatus(3, twoEnzymesRecords));
        QCOMPARE(rows(test.window), 3);
        QCOMPARE(rowText(test.window, 1), QStringLiteral("same line"));
        QCOMPARE(rowText(test.window, 2), QStringLiteral("same line"));
        QVERIFY(test.window.exportButton()->isEnabled());
        // The enzymes from the first import survive, so export stays enabled.
        QCOMPARE(test.window.viewModel().reEnzymes().size(), std::size_t{twoEnzymesRecords});
    }

    void newLinesRebuildTheRowsAndOtherChangesOnlyRepaint() {
        QTemporaryDir folder;
        TestWindow test;
        importThroughChooser(test, writeFile(folder, "first.txt", "one\ntwo\n"));
        QTRY_COMPARE(rows(test.window), 2);
        const QAbstractItemModel* model = test.window.lineList()->model();
        // Resets and changed rows are counted separately to tell a rebuilt list from a repaint.
        QSignalSpy resets(model, &QAbstractItemModel::modelReset);
        QSignalSpy repaints(model, &QAbstractItemModel::dataChanged);

        // As many lines as before, in a new list.
        importThroughChooser(test, writeFile(folder, "second.txt", "three\nfour\n"));
        // The new list has the same count of two lines, yet it must still reset; comparing counts
        // alone would leave the old rows showing.
        QTRY_COMPARE(resets.count(), 1);
        QCOMPARE(rowText(test.window, 0), QStringLiteral("three"));

        // Changing only the exported location repaints the rows once and must not trigger another
        // reset.
        test.window.viewModel().setExportedLocation("/elsewhere");
        QTRY_COMPARE(repaints.count(), 1);
        QCOMPARE(resets.count(), 1);
    }

    void importWithoutEntryLeavesExportDisabled() {
        QTemporaryDir folder;
        TestWindow test;
        importThroughChooser(test, writeFile(folder, "notes.txt", noEntry));
        QTRY_COMPARE(test.window.statusLine()->text(), importedStatus(3, 0));
        QCOMPARE(rows(test.window), 3);
        QVERIFY(!test.window.exportButton()->isEnabled());
    }

    void cancelledChooserDoesNothing() {
        TestWindow test;
        // No file is queued before the click. The request is counted, but the status, printed
        // lines and alerts must stay as at start.
        test.window.importButton()->click();
        QCOMPARE(test.dialogs->textFileRequests, 1);
        // A zero wait runs pending events, so any deferred import would have changed the status by
        // now.
        QTest::qWait(0);
        QCOMPARE(test.window.statusLine()->text(), QString::fromUtf8(initialStatus));
        QVERIFY(test.printed->empty());
        QVERIFY(test.dialogs->alerts.empty());
    }

    void unreadableFileWarnsAndChangesNothing() {
        QTemporaryDir folder;
        TestWindow test;
        // The byte after "Caf" is not valid UTF-8 there. The read fails, and the window keeps its
        // initial status and empty list.
        importThroughChooser(test, writeFile(folder, "latin1.txt", "ID   Caf\xe9I\n//\n"));
        QCOMPARE(test.dialogs->alerts.size(), std::size_t{1});
        const Alert& alert = test.dialogs->alerts.front();
        QCOMPARE(alert.kind, Alert::Kind::Warning);
        QVERIFY(alert.message.startsWith(QStringLiteral("Failed to read file: ")));
        QCOMPARE(test.printed->size(), std::size_t{1});
        // The warning shown and the one line printed carry the same text.
        QCOMPARE(alert.message, QString::fromStdString(test.printed->front()));
        QTest::qWait(0);
        QCOMPARE(test.window.statusLine()->text(), QString::fromUtf8(initialStatus));
        QCOMPARE(rows(test.window), 0);
    }

    void chooserErrorIsReportedAndWarned() {
        TestWindow test;
        // The chooser's queue takes an error as well as a location. Here the click gets the error,
        // which is printed and shown with the "Failed to import file:" prefix.
        test.dialogs->textFiles.push_back(FileError{"the chooser broke"});
        test.window.importButton()->click();
        QCOMPARE(*test.printed, TestWindow::Lines{"Failed to import file: the chooser broke"});
        QCOMPARE(test.dialogs->alerts.size(), std::size_t{1});
        QCOMPARE(test.dialogs->alerts.front().message,
                 QStringLiteral("Failed to import file: the chooser broke"));
    }

    void droppedFileIsImported() {
        QTemporaryDir folder;
        TestWindow test;
        const Location file = writeFile(folder, "bairoch.310", twoEnzymes);
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(QString::fromStdString(file.string()))});

        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        // The drag must be accepted on entering, or no drop would follow in a real window.
        QApplication::sendEvent(&test.window, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&test.window, &drop);
        QVERIFY(drop.isAccepted());

        QTRY_COMPARE(test.window.statusLine()->text(),
                     importedStatus(twoEnzymesLines, twoEnzymesRecords));
        QVERIFY(test.window.exportButton()->isEnabled());
        // A dropped file is imported directly, without asking the chooser.
        QCOMPARE(test.dialogs->textFileRequests, 0);
    }

    void dragsOtherThanOneLocalFileAreRefused() {
        QTemporaryDir folder;
        TestWindow test;
        const QUrl file = QUrl::fromLocalFile(
            QString::fromStdString(writeFile(folder, "a.txt", noEntry).string()));
        // The refused cases are two files at once, a folder, and a URL that is not a local file.
        const QList<QList<QUrl>> refused = {
            {file, file},
            {QUrl::fromLocalFile(folder.path())},
            {QUrl(QStringLiteral("https://rebase.neb.com/rebase/link_bairoch"))},
        };
        for (const QList<QUrl>& urls : refused) {
            QMimeData data;
            data.setUrls(urls);
            QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton,
                                  Qt::NoModifier);
            // Cleared first, so the later check sees only what the window's handler decided.
            enter.setAccepted(false);
            QApplication::sendEvent(&test.window, &enter);
            QVERIFY2(!enter.isAccepted(), qPrintable(urls.front().toString()));
        }
    }

    void shortcutsReachTheChoosers() {
        TestWindow test;
        test.window.show();
        // Shortcuts reach only the active window, so the test waits until the window is active
        // before pressing keys.
        QApplication::setActiveWindow(&test.window);
        QVERIFY(QTest::qWaitForWindowActive(&test.window));
        QTest::keyClick(&test.window, Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(test.dialogs->textFileRequests, 1);
        // Disabled until enzymes exist.
        QTest::keyClick(&test.window, Qt::Key_E, Qt::ControlModifier);
        // Ctrl+E asks for no folder while export is disabled.
        QCOMPARE(test.dialogs->folderRequests, 0);
    }

    void millionLinesShowAtOnce() {
        std::string content;
        for (int i = 0; i < 1'000'000; ++i)
            content += "RS   GACGTC, 5;\n";
        TestWindow test;
        REBaseViewModel& viewModel = test.window.viewModel();
        viewModel.setContent(std::move(content));
        // Content and lines are set directly, so no file read is part of the timing.
        viewModel.setLines(createLines(viewModel.content()));

        QElapsedTimer timer;
        // The timer starts after the million-line text is built and split. It covers the rows
        // appearing, showing the window and scrolling to the end, all within 3000 ms.
        timer.start();
        QTRY_COMPARE(rows(test.window), 1'000'000);
        test.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&test.window));
        test.window.lineList()->scrollToBottom();
        // The last row, index 999,999, must show the full short line after the scroll.
        QCOMPARE(rowText(test.window, 999'999), QStringLiteral("RS   GACGTC, 5;"));
        QVERIFY2(timer.elapsed() < 3000, qPrintable(QString::number(timer.elapsed())));
    }

    // A row shows the start of a long line and how much follows; copying takes the whole line.
    void aLongLineShowsItsStartAndCopiesWhole() {
        // Builds a line of `times` copies of `piece`, so long inputs stay readable in the cases
        // below.
        const auto repeated = [](const std::string& piece, int times) {
            std::string text;
            for (int i = 0; i < times; ++i)
                text += piece;
            return text;
        };
        // A row is cut after 1,000 characters, counted as characters, not bytes. The rest is
        // reported as a count: 1,001 "a" show 1,000 and "(1 more characters)".
        const QString more = QStringLiteral("\u2026 (%1 more characters)");
        const struct {
            std::string line;
            QString shown;
        } cases[] = {
            {repeated("a", 1000), QString(1000, QLatin1Char('a'))},
            {repeated("a", 1001), QString(1000, QLatin1Char('a')) + more.arg(1)},
            // 1,600 bytes, 800 characters.
            {repeated("\u00E9", 800), QString(800, QChar(0xE9))},
            {repeated("\u00E9", 1500), QString(1000, QChar(0xE9)) + more.arg(500)},
            // A character of two code points is not cut apart.
            {repeated("e\u0301", 1200),
             QString::fromUtf8(repeated("e\u0301", 1000)) + more.arg(200)},
            {repeated("ab", 100'000), QString::fromUtf8(repeated("ab", 500)) + more.arg(199'000)},
        };
        std::string content;
        for (const auto& c : cases)
            content += c.line + "\n";
        TestWindow test;
        REBaseViewModel& viewModel = test.window.viewModel();
        viewModel.setContent(std::move(content));
        viewModel.setLines(createLines(viewModel.content()));
        QTRY_COMPARE(rows(test.window), static_cast<int>(std::size(cases)));
        for (int row = 0; row < rows(test.window); ++row)
            QCOMPARE(rowText(test.window, row), cases[row].shown);

        QListView* list = test.window.lineList();
        // Row 5 is selected first and row 1 added. The copy still comes out in row order, row 1
        // then row 5, whole and joined by one newline with none at the end.
        list->selectionModel()->select(list->model()->index(5, 0),
                                       QItemSelectionModel::ClearAndSelect);
        list->selectionModel()->select(list->model()->index(1, 0), QItemSelectionModel::Select);
        test.window.copyLinesAction()->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QString::fromUtf8(cases[1].line + "\n" + cases[5].line));
    }

private:
    static Location locationFromSample(const QString& fileName) {
        // QFile::encodeName gives the file name's bytes in the local file-system encoding, which
        // the Location is built from.
        return Location(QFile::encodeName(fileName).toStdString());
    }
};

QTEST_MAIN(ContentViewTest)
#include "ContentViewTest.moc"
