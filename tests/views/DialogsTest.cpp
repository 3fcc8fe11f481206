// The alerts' texts and the desktop dialogs built from them.

#include "Alert.h"
#include "Locations.h"
#include "SystemDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <variant>

using namespace cleavora;

class DialogsTest : public QObject {
    Q_OBJECT

private slots:
    void exportAlertTexts() {
        // The lines printed by the export. exportAlert puts all of them in the details, one per
        // line.
        const std::vector<Report> printed = {
            {.code = ReportCode::fileWriteFailed, .file = "B.renz", .reason = "disk full"},
            {.code = ReportCode::folderSelected, .file = "out"}};
        struct Case {
            ExportOutcome::Result result;
            Alert::Kind kind;
            QString title;
            QString message;
            QString details;
        };
        // Each case gives the expected kind, title, message and details for one export result.
        static const Case cases[] = {
            {ExportOutcome::Result::Completed, Alert::Kind::Information,
             "RENZ file export completed",
             "The files were saved to /tmp/out/R 310\n\nWritten: 3 files with 1 enzyme.", ""},
            {ExportOutcome::Result::Incomplete, Alert::Kind::Warning, "RENZ file export incomplete",
             "Some files could not be saved to /tmp/out/R 310.\n\n"
             "Error writing data to B.renz: disk full",
             "Error writing data to B.renz: disk full\nSelected folder: out"},
            {ExportOutcome::Result::Failed, Alert::Kind::Warning, "RENZ file export failed",
             "No files were saved.\n\nError writing data to B.renz: disk full",
             "Error writing data to B.renz: disk full\nSelected folder: out"},
        };
        for (const Case& c : cases) {
            const bool completed = c.result == ExportOutcome::Result::Completed;
            const ExportOutcome outcome{
                c.result, completed ? std::vector<Report>{} : std::vector<Report>{printed[0]}, 3,
                1};
            const Alert alert = exportAlert(outcome, "/tmp/out/R 310", printed);
            QCOMPARE(alert.kind, c.kind);
            QCOMPARE(alert.title, c.title);
            QCOMPARE(alert.message, c.message);
            QCOMPARE(alert.details, c.details);
            // Only a complete export offers to open its folder.
            QCOMPARE(alert.folder, completed ? QStringLiteral("/tmp/out/R 310") : QString());
        }
    }

    // Every report reaches the window as the line the command line prints for it.
    void everyCodeShowsItsLineInTheExportAlert() {
        for (const ReportCode code : allReportCodes()) {
            const Report report{.code = code, .file = "F.renz", .enzyme = "EcoRI", .reason = "why"};
            const Alert alert =
                exportAlert({ExportOutcome::Result::Failed, {report}, 0, 0}, "out", {report});
            const QString line = QString::fromStdString(renderReport(report));
            QCOMPARE(alert.details, line);
            // The message puts a blank line between its own text and the report line.
            QVERIFY(alert.message.endsWith(QStringLiteral("\n\n") + line));
        }
    }

    void exportFailureWithoutLines() {
        const Alert alert = exportAlert({ExportOutcome::Result::Failed, {}, 0, 0}, "somewhere", {});
        // With no reports, nothing follows the sentence, not even the blank line.
        QCOMPARE(alert.message, QStringLiteral("No files were saved."));
        QVERIFY(alert.details.isEmpty());
    }

    void messageBoxHasTheAlertsTextsAndOneOkButton() {
        const Alert alert{Alert::Kind::Information, "RENZ file export completed",
                          "The files were saved to /tmp/a <b>b</b>", "", ""};
        const auto box = makeMessageBox(nullptr, alert);
        QCOMPARE(box->windowTitle(), alert.title);
        // The title is used as both the window title and the main text. The message becomes the
        // informative text.
        QCOMPARE(box->text(), alert.title);
        QCOMPARE(box->informativeText(), alert.message);
        // Plain text format makes the markup in the message show as written, not as bold.
        QCOMPARE(box->textFormat(), Qt::PlainText);
        QCOMPARE(box->icon(), QMessageBox::Information);
        QCOMPARE(box->buttons().size(), 1);
        QCOMPARE(box->buttons().front()->text(), QStringLiteral("OK"));
        QVERIFY(box->detailedText().isEmpty());
        // An alert without a folder has only the OK button and no "Open Folder".
        QCOMPARE(openFolderButton(*box), nullptr);
    }

    void aFolderAddsAnOpenFolderButton() {
        const Alert alert{Alert::Kind::Information, "RENZ file export completed", "saved", "",
                          "/tmp/out/R 310"};
        const auto box = makeMessageBox(nullptr, alert);
        QCOMPARE(box->buttons().size(), 2);
        QAbstractButton* open = openFolderButton(*box);
        QVERIFY(open != nullptr);
        QCOMPARE(open->text(), QStringLiteral("Open Folder"));
        // Adding "Open Folder" keeps OK as the default button.
        QCOMPARE(box->defaultButton()->text(), QStringLiteral("OK"));
    }

    void openFolderThatCannotOpenShowsThePathToCopy() {
        const QString folder = QStringLiteral("/tmp/out/Restriction Enzymes 310");
        // Runs once with an opener that fails and once with one that succeeds.
        for (const bool opens : {false, true}) {
            QList<QUrl> opened;
            // The opener lambda records each URL it is asked to open and returns the answer for
            // this run, so no real file manager starts.
            SystemDialogs dialogs([&](const QUrl& url) {
                opened.append(url);
                return opens;
            });
            // Each box that opens is read, then answered with "Open Folder" where it has one.
            QList<Alert> shown;
            bool pathSelectable = false;
            // showAlert shows its box modally and blocks. The timer answers each box from inside
            // that loop, every 10 ms.
            QTimer answering;
            connect(&answering, &QTimer::timeout, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (box == nullptr)
                    return;
                // Only the kind, title and message are read back. Details and folder stay empty
                // because the box is not checked for them.
                shown.append({box->icon() == QMessageBox::Warning ? Alert::Kind::Warning
                                                                  : Alert::Kind::Information,
                              box->text(),
                              box->informativeText(),
                              {},
                              {}});
                for (const QLabel* label : box->findChildren<QLabel*>())
                    if (label->text().contains(folder))
                        pathSelectable = label->textInteractionFlags() & Qt::TextSelectableByMouse;
                QAbstractButton* open = openFolderButton(*box);
                (open != nullptr ? open : box->defaultButton())->click();
            });
            answering.start(10);
            dialogs.showAlert(nullptr, {Alert::Kind::Information, "RENZ file export completed",
                                        "The files were saved to " + folder, "", folder});
            answering.stop();

            // Exactly one URL in both runs means the second box, shown when opening fails, offers
            // no "Open Folder".
            QCOMPARE(opened, QList<QUrl>{QUrl::fromLocalFile(folder)});
            QVERIFY(pathSelectable);
            if (opens) {
                QCOMPARE(shown.size(), 1);
                continue;
            }
            QCOMPARE(shown.size(), 2);
            const Alert expected = folderNotOpenedAlert(folder);
            QCOMPARE(expected.kind, Alert::Kind::Warning);
            QCOMPARE(expected.title, QStringLiteral("The folder could not be opened"));
            QCOMPARE(expected.message,
                     "No file manager could show the folder. Its path, to copy:\n\n" + folder);
            QCOMPARE(shown[1].kind, expected.kind);
            QCOMPARE(shown[1].title, expected.title);
            QCOMPARE(shown[1].message, expected.message);
        }
    }

    void aboutNamesTheVersionAndCitesREBASE() {
        const Alert about = aboutAlert();
        QCOMPARE(about.title, QStringLiteral("About Cleavora"));
        // The version comes from CLEAVORA_TEST_VERSION, given to the test as a string macro, and
        // is followed by a newline.
        QVERIFY(about.message.startsWith(QStringLiteral("Cleavora " CLEAVORA_TEST_VERSION "\n")));
        QVERIFY(about.message.contains(QStringLiteral(
            "Roberts RJ, Vincze T, Posfai J, Macelis D. REBASE\u2014a database for DNA restriction "
            "and modification: enzymes, genes and genomes. Nucleic Acids Res. 2023; "
            "51(D1):D629\u2013D630.")));
    }

    void warningBoxCarriesItsDetails() {
        const Alert alert{Alert::Kind::Warning, "RENZ file export failed", "No files were saved.",
                          "Selected folder: out", ""};
        const auto box = makeMessageBox(nullptr, alert);
        QCOMPARE(box->icon(), QMessageBox::Warning);
        // Warnings carry their details as the box's detailed text.
        QCOMPARE(box->detailedText(), alert.details);
    }

    void choosersTakeOneTextFileOrOneFolder() {
        const auto textFile = makeTextFileDialog(nullptr, QDir::tempPath());
        QCOMPARE(textFile->directory(), QDir(QDir::tempPath()));
        QCOMPARE(textFile->fileMode(), QFileDialog::ExistingFile);
        QCOMPARE(textFile->acceptMode(), QFileDialog::AcceptOpen);
        // The first filter, for bairoch files, is the one selected by default. The second also
        // accepts gzip files.
        QVERIFY(textFile->nameFilters().front().contains(QStringLiteral("bairoch*.*")));
        QVERIFY(textFile->nameFilters().at(1).contains(QStringLiteral("*.gz")));
        QCOMPARE(textFile->selectedNameFilter(), textFile->nameFilters().front());
        const auto folder = makeFolderDialog(nullptr);
        QCOMPARE(folder->fileMode(), QFileDialog::Directory);
        // The folder chooser picks a directory and lists only directories.
        QVERIFY(folder->testOption(QFileDialog::ShowDirsOnly));
    }

    void chosenUrlsBecomeOutcomes() {
        // A local URL with a space and a non-ASCII letter comes back as the same Location.
        const ChooserOutcome local = chooserOutcome(QUrl::fromLocalFile("/tmp/Caf\u00e9 1/x.txt"));
        QVERIFY(std::holds_alternative<Location>(local));
        QCOMPARE(std::get<Location>(local), Location("/tmp/Caf\u00e9 1/x.txt"));
        const ChooserOutcome remote = chooserOutcome(QUrl("https://example.org/x.txt"));
        // A URL that is not a local file becomes a FileError, not a Location, and its description
        // is not empty.
        QVERIFY(std::holds_alternative<FileError>(remote));
        QVERIFY(!describe(std::get<FileError>(remote)).empty());
    }
};

QTEST_MAIN(DialogsTest)
#include "DialogsTest.moc"
