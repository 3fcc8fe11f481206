// Keeping current in the window: the placeholder before any import, the download dialog against a
// server of the test's own on 127.0.0.1, the "Changes" tab, and the one-step update.

#include "DownloadDialog.h"
#include "EnzymeTable.h"
#include "Fixtures.h"
#include "ImportSummary.h"
#include "RENZExportButton.h"
#include "RecentFilesMenu.h"
#include "ReleaseChangesView.h"
#include "StartPlaceholder.h"
#include "SupplierFilesModel.h"
#include "TextImportButton.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

using namespace cleavora;
using namespace cleavora::testing;

namespace {

// A release under a supplier table, of "name site type suppliers" rows.
std::string release(const std::string& number, const std::string& date, const std::string& table,
                    const std::vector<std::vector<std::string>>& enzymes) {
    // Rows are read as name, site, type, suppliers, but each record writes ET (the type) before RS
    // (the site). For {"EcoRI", "GAATTC, 1", "R2", "AB"} the record is "ID   EcoRI", "ET   R2",
    // "RS   GAATTC, 1;", "CR   AB." and "//", each on its own line. The header names the file
    // bairoch.<number>, and the supplier table ends at the first "//".
    std::string text = "CC\nCC   REBASE version " + number + "                      bairoch." +
                       number + "\nCC\nCC   Rich Roberts                          " + date +
                       "\nCC\n" + table + "\n//\n";
    // Every row must hold four strings, since index 3 is read without a check. An empty supplier
    // string still writes a record, as "CR   .", which is how OldI ends up sold by no one in the
    // newer release.
    for (const auto& enzyme : enzymes)
        text += "ID   " + enzyme[0] + "\nET   " + enzyme[2] + "\nRS   " + enzyme[1] + ";\nCR   " +
                enzyme[3] + ".\n//\n";
    return text;
}

// The handmade pair: B is renamed, G goes, N comes; NewI is newly sold, OldI no longer, HinI's
// cut and type change, and EcoRI leaves A.
const std::string older =
    release("001", "Jan 10 2022",
            "CC   A=Acme Enzymes (1/20)\nCC   B=Beta Labs (2/20)\nCC   G=Gone Inc. (3/20)",
            {{"EcoRI", "GAATTC, 1", "R2", "AB"},
             {"BamHI", "GGATCC, 1", "R2", "A"},
             {"DraI", "TTTAAA, 3", "R2", "G"},
             {"OldI", "ACGT, 2", "R2", "B"},
             {"HinI", "GANTC, 1", "R2", "B"}});
// Against older, EcoRI loses supplier A and OldI loses B; these two are the ones expected under
// "Dropped by suppliers". GoneI, named in a set later, is in neither release.
const std::string newer = release(
    "002", "Feb 25 2023",
    "CC   A=Acme Enzymes (5/22)\nCC   B=Beta Laboratories (2/22)\nCC   N=Newco Enzymes (1/22)",
    {{"EcoRI", "GAATTC, 1", "R2", "B"},
     {"BamHI", "GGATCC, 1", "R2", "AB"},
     {"DraI", "TTTAAA, 3", "R2", "N"},
     {"OldI", "ACGT, 2", "R2", ""},
     {"HinI", "GANTC, 2", "R2*", "B"},
     {"NewI", "CCGG, 1", "R2", "N"}});

// Items are read in display order, so comparing the result against a fixed list checks the order
// of the sections as well as their names.
QStringList topLevelTexts(const QTreeWidget& tree) {
    QStringList texts;
    for (int item = 0; item < tree.topLevelItemCount(); ++item)
        texts.append(tree.topLevelItem(item)->text(0));
    return texts;
}

// The section must match one heading exactly. None or several give an empty list, so a missing or
// duplicated heading fails the comparison instead of dereferencing nothing.
QStringList childTexts(const QTreeWidget& tree, const QString& section) {
    const QList<QTreeWidgetItem*> found = tree.findItems(section, Qt::MatchExactly);
    QStringList texts;
    if (found.size() == 1)
        for (int child = 0; child < found.front()->childCount(); ++child)
            texts.append(found.front()->child(child)->text(0));
    return texts;
}

// The files and folders in `folder`, by name.
QStringList entriesOf(const QString& folder) {
    // Hidden entries are included so that any hidden leftover makes the list differ from what is
    // expected. Sorting by name keeps comparisons with fixed lists stable.
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                                  QDir::Name);
}

// The row of supplier `code` among the files to export.
std::size_t supplierRow(const SupplierFilesModel& files, const std::string& code) {
    // A linear scan over the export rows. When no supplier row has the code it returns
    // files().size(), one past the last row.
    for (std::size_t row = 0; row < files.files().size(); ++row)
        if (files.files()[row].kind == ExportFile::Kind::supplier &&
            files.files()[row].code == code)
            return row;
    return files.files().size();
}

} // namespace

// All slots share one data home, one served folder and one local HTTP server. initTestCase sets
// them up once, before any slot, and cleanupTestCase stops the server after the last.
class ReleaseUpdateTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        for (const char* proxy :
             {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "ftp_proxy", "FTP_PROXY",
              "all_proxy", "ALL_PROXY", "no_proxy", "NO_PROXY"})
            qunsetenv(proxy);
        // No test may reach REBASE's own server.
        qputenv("CLEAVORA_FETCH_FORBID_DEFAULT_SOURCE", "1");
        QVERIFY(dataHome_.isValid() && served_.isValid());
        // Downloaded releases land under Cleavora/releases in this folder, which is where the
        // dialog test looks for them.
        qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome_.path()));
        // The served folder holds a VERSION file naming 002 next to bairoch.002, the file the
        // dialog test expects to arrive.
        writeFile(served_, QStringLiteral("VERSION"), "002\n");
        // Large enough that the slow route takes seconds to send it.
        std::string large = newer;
        // Each filler record is 44 bytes plus the digits of its number, so the 1000 of them add
        // 46,890 bytes. The names Fill0I to Fill999I never clash with the six real enzymes.
        for (int entry = 0; entry < 1000; ++entry)
            large +=
                "ID   Fill" + std::to_string(entry) + "I\nET   R2\nRS   ACGT, 1;\nCR   A.\n//\n";
        writeFile(served_, QStringLiteral("bairoch.002"), large);

        // The server is given this path and writes the port it listens on into it; that is how the
        // test learns the port it picked.
        const QString portFile = QDir(served_.path()).filePath(QStringLiteral("port"));
        // The server runs under /usr/bin/python3, with the served folder and the port file as its
        // arguments.
        server_.start(QStringLiteral("/usr/bin/python3"),
                      {QStringLiteral(CLEAVORA_SOURCE_DIR "/tests/fetch/release_server.py"),
                       served_.path(), portFile});
        QVERIFY(server_.waitForStarted());
        // Polls for up to ten seconds, so the URL is not built before the server has written its
        // port.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(portFile), 10000);
        QFile port(portFile);
        QVERIFY(port.open(QIODevice::ReadOnly));
        serverUrl_ = QStringLiteral("http://127.0.0.1:%1/").arg(QString::fromUtf8(port.readAll()));
    }

    // Waiting after the kill reaps the process before the QProcess member is destroyed, which
    // would otherwise warn about a process still running.
    void cleanupTestCase() {
        server_.kill();
        server_.waitForFinished();
    }

    void thePlaceholderStandsUntilAFileIsImported() {
        TestWindow test;
        test.window.show();
        StartPlaceholder* placeholder = test.window.placeholder();
        QVERIFY(placeholder->isVisible());
        QCOMPARE(placeholder->importButton()->text(), QStringLiteral("Import Text\u2026"));
        QCOMPARE(placeholder->downloadButton()->text(),
                 QStringLiteral("Download Current Release\u2026"));
        QVERIFY(!test.window.compareAction()->isEnabled());

        // A cancelled chooser leaves it; an import puts the list in its place.
        placeholder->importButton()->click();
        // No file is queued, so the fake chooser returns none. The request is still counted, and
        // the placeholder stays.
        QCOMPARE(test.dialogs->textFileRequests, 1);
        QVERIFY(placeholder->isVisible());
        QTemporaryDir input;
        test.dialogs->textFiles.push_back(writeFile(input, "bairoch.310", twoEnzymes));
        placeholder->importButton()->click();
        // The window follows the converter state once the import has returned.
        QTRY_VERIFY(!placeholder->isVisible());
        QVERIFY(test.window.enzymeTable()->isVisible());
        QVERIFY(test.window.compareAction()->isEnabled());
    }

    void theDialogDownloadsShowsProgressAndCancels() {
        TestWindow test;
        test.window.show();
        test.window.placeholder()->downloadButton()->click();
        DownloadDialog* dialog = test.window.downloadDialog();
        QVERIFY(dialog != nullptr);
        // REBASE's folder unless the user gave another.
        QCOMPARE(dialog->sourceField()->text(), QStringLiteral("ftp://ftp.neb.com/pub/rebase/"));
        const QString releases =
            QDir(dataHome_.path()).filePath(QStringLiteral("Cleavora/releases"));

        // The slow route sends bairoch.002 slowly enough that progress can be seen, and the
        // download cancelled, before it ends.
        dialog->sourceField()->setText(serverUrl_ + QStringLiteral("slow/"));
        dialog->downloadButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(dialog->progressBar()->value() > 0, 10000);
        // The label must read as one amount of another, with a rate per second.
        QVERIFY(dialog->progressLabel()->text().contains(QStringLiteral(" of ")));
        QVERIFY(dialog->progressLabel()->text().contains(QStringLiteral("/s")));
        dialog->cancelButton()->click();
        // Once the download has stopped, nothing is left in the releases folder, no alert was
        // raised and no release was imported.
        QTRY_VERIFY_WITH_TIMEOUT(!dialog->isDownloading(), 10000);
        QCOMPARE(entriesOf(releases), QStringList());
        QVERIFY(test.dialogs->alerts.empty());
        QVERIFY(test.window.viewModel().reEnzymes().empty());

        // A failure is told in an alert, and the dialog stays for another try.
        dialog->sourceField()->setText(serverUrl_ + QStringLiteral("plain/missing/"));
        dialog->downloadButton()->click();
        // The server answers the missing path with HTTP 404. This reaches the user as exactly one
        // alert, and still no file is kept.
        QTRY_COMPARE_WITH_TIMEOUT(test.dialogs->alerts.size(), std::size_t{1}, 10000);
        QVERIFY(test.dialogs->alerts.front().message.contains(QStringLiteral("HTTP 404")));
        QCOMPARE(entriesOf(releases), QStringList());

        // A finished download is imported at once, joins Open Recent, and the source is
        // remembered.
        dialog->sourceField()->setText(serverUrl_ + QStringLiteral("plain/"));
        dialog->downloadButton()->click();
        // The import follows the download, so the release number is polled rather than read at
        // once.
        QTRY_COMPARE_WITH_TIMEOUT(test.window.viewModel().release().number, std::string("002"),
                                  10000);
        QCOMPARE(entriesOf(releases), QStringList{QStringLiteral("bairoch.002")});
        QCOMPARE(test.window.importButton()->listFile(),
                 QDir(releases).filePath(QStringLiteral("bairoch.002")));
        QTRY_VERIFY(!test.window.placeholder()->isVisible());
        QVERIFY(test.window.recentFilesMenu()->fileActions().front()->text().contains(
            QStringLiteral("bairoch.002")));
        // The update is offered, here declined.
        QCOMPARE(test.dialogs->actions, std::vector<QString>{QStringLiteral("Export")});
        // The dialog closes itself after a finished download. Opened again from the menu action,
        // it starts with the source last used.
        QTRY_VERIFY(test.window.downloadDialog() == nullptr);
        test.window.downloadAction()->trigger();
        QCOMPARE(test.window.downloadDialog()->sourceField()->text(),
                 serverUrl_ + QStringLiteral("plain/"));
    }

    void closingTheWindowStopsADownload() {
        QTemporaryDir otherHome;
        // A data home of its own keeps the bairoch.002 left by the previous slot out of the folder
        // checked below.
        qputenv("XDG_DATA_HOME", QFile::encodeName(otherHome.path()));
        const QString releases =
            QDir(otherHome.path()).filePath(QStringLiteral("Cleavora/releases"));
        {
            // The window is destroyed at the end of this block while the slow download is still
            // running.
            TestWindow test;
            test.window.downloadAction()->trigger();
            DownloadDialog* dialog = test.window.downloadDialog();
            dialog->sourceField()->setText(serverUrl_ + QStringLiteral("slow/"));
            dialog->downloadButton()->click();
            QTRY_VERIFY_WITH_TIMEOUT(dialog->progressBar()->value() > 0, 10000);
        }
        QCOMPARE(entriesOf(releases), QStringList());
        qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome_.path()));
    }

    void theChangesTabShowsEachSectionOlderFirst() {
        TestWindow test;
        QTemporaryDir input;
        // The newer release is loaded; the older one, picked, is OLD.
        test.dialogs->textFiles.push_back(writeFile(input, "bairoch.002", newer));
        test.window.importButton()->click();
        QTRY_VERIFY(test.window.compareAction()->isEnabled());
        // Of the four set members, GoneI is in neither release, so it is the one expected under
        // "missing".
        test.window.summary()->files()->putSet({"Cloning", {"OldI", "HinI", "GoneI", "BamHI"}});
        // This second queued file answers the compare chooser. It holds the older release and is
        // shown first, even though it was picked after the loaded one.
        test.dialogs->textFiles.push_back(writeFile(input, "bairoch.001", older));
        test.window.compareAction()->trigger();

        ReleaseChangesView* changes = test.window.changesView();
        QVERIFY(changes != nullptr);
        QCOMPARE(test.window.tabs()->currentWidget(), changes);
        const QString heading = changes->heading()->text();
        QVERIFY(heading.indexOf(QStringLiteral("bairoch.001")) <
                heading.indexOf(QStringLiteral("bairoch.002")));
        // The header date Jan 10 2022 is shown as 2022-01-10.
        QVERIFY(heading.contains(QStringLiteral("2022-01-10")));
        const QTreeWidget& tree = *changes->sections();
        QCOMPARE(topLevelTexts(tree),
                 (QStringList{"Set Cloning: missing (1)", "Set Cloning: no longer sold (1)",
                              "Set Cloning: no longer sold by (1)", "Set Cloning: changed (1)",
                              "Newly sold (1)", "No longer sold (1)", "Added by suppliers (1)",
                              "Dropped by suppliers (2)", "Suppliers came (1)",
                              "Suppliers went (1)", "Suppliers renamed (1)", "Changed (1)"}));
        QCOMPARE(childTexts(tree, "Set Cloning: missing (1)"), QStringList{"GoneI"});
        QCOMPARE(childTexts(tree, "Newly sold (1)"), QStringList{"NewI"});
        QCOMPARE(childTexts(tree, "Dropped by suppliers (2)"), (QStringList{"EcoRI", "OldI"}));
        QCOMPARE(childTexts(tree, "Suppliers renamed (1)"), QStringList{"B"});
        // The loaded release stays loaded while the offer is declined.
        QCOMPARE(test.window.viewModel().release().number, std::string("002"));

        // The same release twice is compared, with a warning.
        test.dialogs->textFiles.push_back(writeFile(input, "copy.002", newer));
        test.window.compareAction()->trigger();
        // The same view and tree are read again, so the second compare must update them in place
        // rather than replace them.
        QVERIFY(changes->heading()->text().contains(QStringLiteral("Both files hold release 002")));
        QVERIFY(topLevelTexts(tree).contains(QStringLiteral("Newly sold (0)")));
    }

    void theUpdateExportsTheNewerReleaseWithTheLastChoices() {
        TestWindow test;
        QTemporaryDir input;
        QTemporaryDir output;
        test.dialogs->textFiles.push_back(writeFile(input, "bairoch.001", older));
        test.window.importButton()->click();
        QTRY_VERIFY(test.window.compareAction()->isEnabled());
        SupplierFilesModel& files = *test.window.summary()->files();
        // Cloning holds OldI, which no supplier sells in the newer release, and the offer names
        // Cloning alone as changed. Steady holds just BamHI.
        files.putSet({"Cloning", {"OldI", "BamHI"}});
        files.putSet({"Steady", {"BamHI"}});
        // B is unchecked by its code, so the check must follow the supplier across its rename.
        files.setChosen(supplierRow(files, "B"), false);
        test.window.exportButton()->setChosenFolder(output.path());

        test.dialogs->textFiles.push_back(writeFile(input, "bairoch.002", newer));
        test.dialogs->answers.push_back(true);
        test.window.compareAction()->trigger();

        QCOMPARE(test.dialogs->actions, std::vector<QString>{QStringLiteral("Export")});
        const QString offer = test.dialogs->alerts.front().message;
        QVERIFY(offer.contains(QStringLiteral("\u201cRestriction Enzymes 002\u201d")));
        QVERIFY(offer.contains(QStringLiteral(
            "Supplier B \u201cBeta Labs\u201d is now \u201cBeta Laboratories\u201d; its file "
            "keeps its check")));
        QVERIFY(offer.contains(QStringLiteral("The enzymes of these sets changed: Cloning.")));
        // The newer release was imported, B unchecked by its code under its new name.
        QCOMPARE(test.window.viewModel().release().number, std::string("002"));
        QVERIFY(!isChosen(files.choice(), supplierRow(files, "B")));
        QVERIFY(isChosen(files.choice(), supplierRow(files, "N")));
        const QString folder =
            QDir(output.path()).filePath(QStringLiteral("Restriction Enzymes 002"));
        // The export goes into one folder named after the new release, and that folder is the only
        // entry in the output folder.
        QCOMPARE(entriesOf(output.path()), QStringList{QStringLiteral("Restriction Enzymes 002")});
        // B, unchecked, is not written under its new name.
        QCOMPARE(entriesOf(folder),
                 (QStringList{"Acme Enzymes.renz", "All Commercial Enzymes.renz", "Cloning.renz",
                              "Newco Enzymes.renz", "Steady.renz"}));
    }

private:
    // Holds the downloaded releases; initTestCase sets it as XDG_DATA_HOME.
    QTemporaryDir dataHome_;
    QTemporaryDir served_;
    // The local HTTP server, started in initTestCase and killed in cleanupTestCase.
    QProcess server_;
    QString serverUrl_;
};

QTEST_MAIN(ReleaseUpdateTest)
#include "ReleaseUpdateTest.moc"
