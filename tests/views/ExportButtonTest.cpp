// The export button: the folder chooser, the export it starts and the alert that follows.

#include "Fixtures.h"
#include "ImportSummary.h"
#include "RENZExportButton.h"
#include "ScriptedFileServices.h"
#include "SupplierFilesModel.h"
#include "TextImportButton.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

#include <algorithm>

using namespace cleavora;
using namespace cleavora::testing;

namespace {

// A window that has imported `twoEnzymes`.
struct ImportedWindow {
    // Members are built in declaration order, so both temporary folders exist before the window.
    // They are destroyed after it.
    explicit ImportedWindow(ViewModelServices services = {}) : test(std::move(services)) {
        // The import file is written into `input`, so the folder chooser's starting point can be
        // checked against that folder later.
        test.dialogs->textFiles.push_back(writeFile(input, "bairoch.310", twoEnzymes));
        test.window.importButton()->click();
        // The window enables the export button once the import has returned.
        QCoreApplication::processEvents();
        // Drops the import's printed lines, so each test sees only what the export prints.
        test.printed->clear();
    }

    QTemporaryDir input;
    QTemporaryDir output;
    TestWindow test;
};

ViewModelServices servicesWith(std::shared_ptr<FileServices> files) {
    ViewModelServices services;
    // Keeps the default services except for the file services, which the test scripts.
    services.files = std::move(files);
    return services;
}

Location location(const QTemporaryDir& folder) {
    // encodeName gives the path in the local file-system encoding that Location holds.
    return Location(QFile::encodeName(folder.path()).toStdString());
}

QString outputFolder(const QTemporaryDir& folder) {
    // The export writes into this subfolder of the chosen folder, not into the folder itself.
    return QDir(folder.path()).filePath(QStringLiteral("Restriction Enzymes 310"));
}

bool printedLineContains(const TestWindow& test, const std::string& text) {
    return std::any_of(test.printed->begin(), test.printed->end(), [&](const std::string& line) {
        // True if any printed line holds `text` anywhere in it.
        return line.find(text) != std::string::npos;
    });
}

} // namespace

class ExportButtonTest : public QObject {
    Q_OBJECT

private slots:
    void exportWritesTheFilesAndConfirms() {
        ImportedWindow imported;
        TestWindow& test = imported.test;
        QVERIFY(test.window.exportButton()->isEnabled());
        test.dialogs->folders.push_back(location(imported.output));
        test.window.exportButton()->click();

        // The folder chooser is asked exactly once, and it answers with the queued output folder.
        QCOMPARE(test.dialogs->folderRequests, 1);
        const QDir written(outputFolder(imported.output));
        for (const char* name :
             {"Alpha Labs.renz", "Beta Labs.renz", "All Commercial Enzymes.renz"})
            QVERIFY2(QFileInfo(written.filePath(QString::fromUtf8(name))).size() > 0, name);

        QCOMPARE(test.dialogs->alerts.size(), std::size_t{1});
        const Alert& alert = test.dialogs->alerts.front();
        QCOMPARE(alert.kind, Alert::Kind::Information);
        QCOMPARE(alert.title, QStringLiteral("RENZ file export completed"));
        QCOMPARE(alert.message, QStringLiteral("The files were saved to ") + written.path() +
                                    QStringLiteral("\n\nWritten: 3 files with 2 enzymes."));
        QVERIFY(alert.details.isEmpty());
        QCOMPARE(alert.folder, written.path());
        // The folder chooser started beside the imported file.
        QCOMPARE(test.dialogs->folderStart, QFileInfo(imported.input.path()).absoluteFilePath());

        QVERIFY(!test.printed->empty());
        // "Selected folder" is the last printed line and names only the folder, not its full path.
        QCOMPARE(QString::fromStdString(test.printed->back()),
                 QStringLiteral("Selected folder: ") +
                     QFileInfo(imported.output.path()).fileName());
        QVERIFY(!test.window.exportButton()->isCompletePresented());
        // Once the alert has been shown, the button no longer reports itself as presenting.
        QVERIFY(!test.window.exportButton()->isPresented());
    }

    void exportWritesOnlyTheCheckedFiles() {
        ImportedWindow imported;
        TestWindow& test = imported.test;
        SupplierFilesModel& files = *test.window.summary()->files();
        QCOMPARE(files.rowCount(), 3);
        // As a click on the check box does it.
        QVERIFY(files.setData(files.index(0, SupplierFilesModel::CodeColumn), Qt::Unchecked,
                              Qt::CheckStateRole));
        QVERIFY(test.window.exportButton()->isEnabled());
        test.dialogs->folders.push_back(location(imported.output));
        test.window.exportButton()->click();

        const QDir written(outputFolder(imported.output));
        QCOMPARE(written.entryList(QDir::Files),
                 (QStringList{"All Commercial Enzymes.renz", "Beta Labs.renz"}));
        // One success line per written file, in writing order, then the folder line.
        QCOMPARE(*test.printed, (TestWindow::Lines{
                                    "Successfully wrote data to Beta Labs.renz",
                                    "Successfully wrote data to All Commercial Enzymes.renz",
                                    "Selected folder: " +
                                        QFileInfo(imported.output.path()).fileName().toStdString(),
                                }));
        QVERIFY(test.dialogs->alerts.front().message.endsWith(
            QStringLiteral("Written: 2 files with 2 enzymes.")));

        // With nothing checked there is nothing to export.
        files.setChosen(1, false);
        files.setChosen(2, false);
        // With every row unchecked the button turns off. Checking any one row turns it back on.
        QVERIFY(!test.window.exportButton()->isEnabled());
        files.setChosen(2, true);
        QVERIFY(test.window.exportButton()->isEnabled());
    }

    void failedWritesGiveAWarningWithTheirLines() {
        auto files = std::make_shared<ScriptedFileServices>();
        // Only the Beta Labs file fails to write. The other two are still written, so the export
        // is incomplete rather than failed.
        files->writeFailures["Beta Labs.renz"] = "disk full";
        ImportedWindow imported(servicesWith(files));
        TestWindow& test = imported.test;
        test.dialogs->folders.push_back(location(imported.output));
        test.window.exportButton()->click();

        QCOMPARE(test.dialogs->alerts.size(), std::size_t{1});
        const Alert& alert = test.dialogs->alerts.front();
        QCOMPARE(alert.kind, Alert::Kind::Warning);
        QCOMPARE(alert.title, QStringLiteral("RENZ file export incomplete"));
        QVERIFY2(alert.message.contains(QStringLiteral("disk full")), qPrintable(alert.message));
        QVERIFY(alert.message.contains(outputFolder(imported.output)));
        QVERIFY(alert.details.contains(QStringLiteral("Selected folder: ")));
        QVERIFY(printedLineContains(test, "disk full"));
        QCOMPARE(files->written.size(), std::size_t{2});
    }

    void folderThatCannotBeCreatedGivesAFailure() {
        auto files = std::make_shared<ScriptedFileServices>();
        // If the output folder cannot be created, no file is written and the export counts as
        // failed.
        files->createDirectoryFailure = "permission denied";
        ImportedWindow imported(servicesWith(files));
        TestWindow& test = imported.test;
        test.dialogs->folders.push_back(location(imported.output));
        test.window.exportButton()->click();

        QCOMPARE(test.dialogs->alerts.size(), std::size_t{1});
        const Alert& alert = test.dialogs->alerts.front();
        QCOMPARE(alert.kind, Alert::Kind::Warning);
        QCOMPARE(alert.title, QStringLiteral("RENZ file export failed"));
        QVERIFY2(alert.message.contains(QStringLiteral("Failed to write file: permission denied")),
                 qPrintable(alert.message));
        // A failed export leaves no exported location in the view model.
        QVERIFY(!test.window.viewModel().exportedLocation());
        QVERIFY(files->written.empty());
        // The folder line is still printed after a failure.
        QCOMPARE(QString::fromStdString(test.printed->back()),
                 QStringLiteral("Selected folder: ") +
                     QFileInfo(imported.output.path()).fileName());
    }

    void folderChooserErrorIsPrintedOnly() {
        auto files = std::make_shared<ScriptedFileServices>();
        ImportedWindow imported(servicesWith(files));
        TestWindow& test = imported.test;
        // The count taken before the click lets the check below show that a chooser error starts
        // no file operation.
        const int operationsBefore = files->operations;
        // A chooser that returns an error is printed as one line, with no alert.
        test.dialogs->folders.push_back(FileError{"The folder is gone"});
        test.window.exportButton()->click();

        QCOMPARE(*test.printed, TestWindow::Lines{"Error selecting folder: The folder is gone"});
        QVERIFY(test.dialogs->alerts.empty());
        QCOMPARE(files->operations, operationsBefore);
        QCOMPARE(files->startCalls, 1);
        QVERIFY(!test.window.viewModel().exportedLocation());
    }

    void cancelledFolderChooserDoesNothing() {
        ImportedWindow imported;
        TestWindow& test = imported.test;
        // Nothing is queued for folders, so the fake chooser cancels.
        test.window.exportButton()->click();
        QCOMPARE(test.dialogs->folderRequests, 1);
        QVERIFY(test.printed->empty());
        QVERIFY(test.dialogs->alerts.empty());
        // Cancelling writes nothing, prints nothing and shows no alert.
        QVERIFY(QDir(imported.output.path()).isEmpty());
    }

    void nothingToExportBeforeAnImport() {
        TestWindow test;
        // Before any import, neither the action nor choose() asks for a folder.
        test.window.exportButton()->exportAction()->trigger();
        test.window.exportButton()->choose();
        QCOMPARE(test.dialogs->folderRequests, 0);
    }
};

QTEST_MAIN(ExportButtonTest)
#include "ExportButtonTest.moc"
