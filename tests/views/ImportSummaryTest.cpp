// What the window tells of an import: the summary with its file counts, the enzyme table and its
// filter, the title, and the alert about a file without REBASE entries.

#include "ImportSummary.h"
#include "EnzymeDetails.h"
#include "EnzymeTable.h"
#include "EnzymeTableModel.h"
#include "Fixtures.h"
#include "Gzipped.h"
#include "Locations.h"
#include "RENZExportButton.h"
#include "RebaseReleases.h"
#include "ScriptedFileServices.h"
#include "SupplierFilesModel.h"
#include "TextImportButton.h"
#include "renz/RenzReader.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <fstream>
#include <iterator>

using namespace cleavora;
using namespace cleavora::testing;

namespace {

// Points at the sample release in the source tree; every test that imports it expects its release
// label 303-sample, 55 records, 48 enzymes and 16 supplier rows.
const QString sample = QStringLiteral(CLEAVORA_SOURCE_DIR "/data/sample.bairoch");

// Queues the chooser outcome before clicking, so the chooser that the import button opens gets
// this file or error at once, with no dialog shown.
void importFile(TestWindow& test, const ChooserOutcome& file) {
    test.dialogs->textFiles.push_back(file);
    test.window.importButton()->click();
    // Runs pending events so that work the click has queued reaches the window before the caller
    // starts checking labels and models.
    QCoreApplication::processEvents();
}

// Returns the display text of one cell. The tests compare this text, not typed values, so counts
// come back as strings such as "48".
QString cell(const QAbstractItemModel& model, int row, int column) {
    return model.data(model.index(row, column)).toString();
}

// How many enzymes a RENZ file holds: an enzyme with two sites has a second entry, announced by
// the third key byte of its first.
std::size_t enzymesIn(const QString& fileName) {
    // Opens the file in binary mode because RENZ data is bytes. A missing file simply gives an
    // empty byte vector.
    std::ifstream in(QFile::encodeName(fileName).toStdString(), std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    // The reader returns a variant. get_if yields null unless it holds the entry vector, and then
    // the loop below never runs and the count is 0.
    const auto read = readRenzData(bytes);
    const auto* entries = std::get_if<std::vector<RenzEntry>>(&read);
    std::size_t enzymes = 0;
    // Counts each entry once but skips the one after an entry whose third key byte is 1. For
    // example, entries A(keys[2]=1), A's second site, then B count as 2 enzymes.
    for (std::size_t entry = 0; entries != nullptr && entry < entries->size(); ++entry) {
        ++enzymes;
        if ((*entries)[entry].keys[2] == 1)
            ++entry;
    }
    return enzymes;
}

} // namespace

// Each private slot is one QtTest case run in declaration order. Each case builds its own
// TestWindow, so nothing but files on disk carries from one to the next.
class ImportSummaryTest : public QObject {
    Q_OBJECT

private slots:
    // Checks that leaving out enzymes that need modified DNA changes the summary counts, the
    // supplier rows, the table and the exported file together, and that unticking the box undoes
    // it.
    void leavingOutModifiedDNAChangesCountsFilesAndTable() {
        TestWindow test;
        ImportSummary& summary = *test.window.summary();
        SupplierFilesModel& files = *summary.files();
        EnzymeTable& table = *test.window.enzymeTable();
        importFile(test, locationFromLocalFile(sample));
        QCheckBox& box = *summary.modifiedDNABox();
        QCOMPARE(box.text(), QStringLiteral("Leave out enzymes that need modified DNA (type R2*)"));
        QVERIFY(box.toolTip().contains(QStringLiteral("DpnI")));
        QVERIFY(box.toolTip().contains(QStringLiteral("AbaSI")));
        QVERIFY(!box.isChecked());
        // Counts choiceChanged emissions so the test can require exactly one per toggle of the
        // box.
        QSignalSpy choice(&files, &SupplierFilesModel::choiceChanged);
        const auto shownNames = [&table] {
            QStringList names;
            for (int row = 0; row < table.shownRows()->rowCount(); ++row)
                names.append(cell(*table.shownRows(), row, EnzymeTableModel::NameColumn));
            return names;
        };
        // Before the box is ticked, DpnI is still among the shown names.
        QVERIFY(shownNames().contains(QStringLiteral("DpnI")));

        // The sample's one such enzyme is DpnI, which New England Biolabs (row 7) sells.
        const QString neb = cell(files, 7, SupplierFilesModel::EnzymesColumn);
        // Ticking drops DpnI: 48 becomes 47 enzymes and 49 becomes 48 entries. The 55 records
        // stay, because the file itself is unchanged.
        box.setChecked(true);
        QCOMPARE(choice.count(), 1);
        QCOMPARE(summary.enzymesLabel()->text(),
                 QStringLiteral("47 commercial enzymes in 48 entries, of 55 records in the file"));
        // The table's total stays 48 while the shown count drops to 47, so the left-out enzyme
        // counts as filtered, not removed.
        QCOMPARE(table.shownCount()->text(), QStringLiteral("47 of 48 shown"));
        QVERIFY(!shownNames().contains(QStringLiteral("DpnI")));
        // The text and sequence filters apply to what is left.
        table.filterField()->setText(QStringLiteral("=AGATCA"));
        // Of the four enzymes whose GATC site occurs in AGATCA, only three remain once DpnI is
        // left out.
        QCOMPARE(shownNames().size(), 3); // DpnII, MboI, Sau3AI
        QVERIFY(!shownNames().contains(QStringLiteral("DpnI")));
        table.filterField()->clear();
        // Row 15 is the all-commercial row, whose count falls from 49 to 48.
        QCOMPARE(cell(files, 15, SupplierFilesModel::EnzymesColumn), QStringLiteral("48"));
        // Row 7's count falls by exactly one, since DpnI is the sample's only such enzyme.
        QCOMPARE(cell(files, 7, SupplierFilesModel::EnzymesColumn).toInt(), neb.toInt() - 1);
        QVERIFY(files.choice().filter.leaveOutModifiedDNA);

        QTemporaryDir output;
        // Queues the output folder for the folder chooser that the export click opens. Files go
        // into a subfolder named after the release.
        test.dialogs->folders.push_back(locationFromLocalFile(output.path()));
        test.window.exportButton()->click();
        const QString commercial = output.filePath(
            QStringLiteral("Restriction Enzymes 303-sample/All Commercial Enzymes.renz"));
        // The written all-commercial file agrees with the row's 48, so the export honours the same
        // filter flag.
        QCOMPARE(enzymesIn(commercial), std::size_t{48});

        // Unticking restores every count shown before the box was ticked.
        box.setChecked(false);
        QCOMPARE(summary.enzymesLabel()->text(),
                 QStringLiteral("48 commercial enzymes in 49 entries, of 55 records in the file"));
        QCOMPARE(cell(files, 7, SupplierFilesModel::EnzymesColumn), neb);
        QCOMPARE(table.shownCount()->text(), QStringLiteral("48 of 48 shown"));
    }

    // Checks the All, None and Only This actions and the Space key against which supplier rows are
    // chosen.
    void allNoneOnlyThisAndSpaceChooseFiles() {
        TestWindow test;
        ImportSummary& summary = *test.window.summary();
        SupplierFilesModel& files = *summary.files();
        importFile(test, locationFromLocalFile(sample));
        QTableView& table = *summary.fileTable();
        // Renders the choice as one character per file row, x for chosen and . for not, so 16 rows
        // give a 16-character string.
        const auto chosen = [&files] {
            QString marks;
            for (std::size_t file = 0; file < files.files().size(); ++file)
                marks += isChosen(files.choice(), file) ? QLatin1Char('x') : QLatin1Char('.');
            return marks;
        };
        const QString every(16, QLatin1Char('x'));
        QCOMPARE(chosen(), every);

        // Space toggles the row's box from any of its cells.
        table.setCurrentIndex(files.index(2, SupplierFilesModel::EnzymesColumn));
        // Space on a cell of row 2 (0-based) toggles the third mark even though the current cell
        // is in the enzymes column, not the check column. A second press restores it.
        QTest::keyClick(&table, Qt::Key_Space);
        QCOMPARE(chosen(), QStringLiteral("xx.xxxxxxxxxxxxx"));
        QTest::keyClick(&table, Qt::Key_Space);
        QCOMPARE(chosen(), every);

        // With nothing chosen there is nothing to write, so export is disabled.
        summary.noneAction()->trigger();
        QCOMPARE(chosen(), QString(16, QLatin1Char('.')));
        QVERIFY(!test.window.exportButton()->isEnabled());
        summary.allAction()->trigger();
        QCOMPARE(chosen(), every);
        // Only This acts on the current row, here row 7, which leaves the eighth mark as the only
        // x.
        table.setCurrentIndex(files.index(7, SupplierFilesModel::NameColumn));
        summary.onlyThisAction()->trigger();
        QCOMPARE(chosen(), QStringLiteral(".......x........"));
        QVERIFY(test.window.exportButton()->isEnabled());
        // The same actions in the list's context menu.
        QVERIFY(table.actions().contains(summary.onlyThisAction()));
        QVERIFY(table.actions().contains(summary.addSetAction()));
        // No set row exists yet, so there is nothing to remove.
        QVERIFY(!summary.removeSetAction()->isEnabled());
    }

    // Checks that a set row is added from a name file, replaced when the same file is added again,
    // exported and removed, together with its spelling alerts.
    void aSetRowIsAddedExportedAndRemoved() {
        TestWindow test;
        ImportSummary& summary = *test.window.summary();
        SupplierFilesModel& files = *summary.files();
        // The tester checks the model's row insert and remove signals on every change below, and
        // reports any breach as a test failure.
        QAbstractItemModelTester tester(&files,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        importFile(test, locationFromLocalFile(sample));
        QTemporaryDir folder;
        // A comment line, an exact name, a case-variant name, an unknown name and a duplicate. The
        // set counts 2 enzymes: EcoRI once and ecorv matched to EcoRV.
        test.dialogs->setFiles.push_back(writeFile(folder, QStringLiteral("Freezer.txt"),
                                                   "# ours\nEcoRI\necorv\nEcoR1\nEcoRI\n"));
        summary.addSetAction()->trigger();

        // The set row is appended after the 16 supplier rows, at index 16. It is named after the
        // file without its extension and is chosen at once.
        QCOMPARE(files.rowCount(), 17);
        QCOMPARE(cell(files, 16, SupplierFilesModel::CodeColumn), QStringLiteral("Set"));
        QCOMPARE(cell(files, 16, SupplierFilesModel::NameColumn), QStringLiteral("Freezer"));
        QCOMPARE(cell(files, 16, SupplierFilesModel::EnzymesColumn), QStringLiteral("2"));
        QCOMPARE(files.data(files.index(16, 0), Qt::CheckStateRole), QVariant(Qt::Checked));
        // Both problems arrive in a single alert, one line each. The duplicate EcoRI causes no
        // line.
        QCOMPARE(test.dialogs->alerts.size(), std::size_t{1});
        QCOMPARE(test.dialogs->alerts.back().message,
                 QStringLiteral("Enzyme set \u201CFreezer\u201D: \u201Cecorv\u201D is spelled "
                                "\u201CEcoRV\u201D in this release\n"
                                "Enzyme set \u201CFreezer\u201D: no enzyme \u201CEcoR1\u201D in "
                                "this release (closest: "
                                "\u201CEcoRI\u201D, \u201CEcoRV\u201D)"));

        // The same file added again, changed, takes the place of its row.
        test.dialogs->setFiles.push_back(
            writeFile(folder, QStringLiteral("Freezer.txt"), "EcoRI\nEcoRV\nHindIII\n"));
        // Re-adding the same file keeps 17 rows and replaces the count, here with 3 names.
        summary.addSetAction()->trigger();
        QCOMPARE(files.rowCount(), 17);
        QCOMPARE(cell(files, 16, SupplierFilesModel::EnzymesColumn), QStringLiteral("3"));
        test.dialogs->setFiles.push_back(
            writeFile(folder, QStringLiteral("Freezer.txt"), "# ours\nEcoRI\necorv\n"));
        // The text goes back to one with a case variant, so a second alert is raised.
        summary.addSetAction()->trigger();
        QCOMPARE(test.dialogs->alerts.size(), std::size_t{2});
        // An alert names 20 names at most.
        std::string many;
        // 25 unknown names: the alert lists 20, then one summary line for the 25 - 20 = 5 left,
        // which gives 21 lines.
        for (int name = 1; name <= 25; ++name)
            many += "Unknown" + std::to_string(name) + "I\n";
        test.dialogs->setFiles.push_back(writeFile(folder, QStringLiteral("Many.txt"), many));
        summary.addSetAction()->trigger();
        const QStringList told = test.dialogs->alerts.back().message.split(QLatin1Char('\n'));
        QCOMPARE(told.size(), 21);
        QCOMPARE(told.back(),
                 QStringLiteral("\u2026 and 5 more names not found as they are written"));
        // A set that selects nothing is a file not written, which the alert warns of.
        summary.noneAction()->trigger();
        // Row 17 is the "Many" set. It is the only choice, so the export has nothing to write and
        // warns about it.
        files.setChosen(17, true);
        QTemporaryDir nothing;
        test.dialogs->folders.push_back(locationFromLocalFile(nothing.path()));
        test.window.exportButton()->click();
        QCOMPARE(test.dialogs->alerts.back().kind, Alert::Kind::Warning);
        QVERIFY(test.dialogs->alerts.back().message.contains(
            QStringLiteral("Enzyme set \u201CMany\u201D not written: no name in \u201CMany\u201D "
                           "matches an enzyme of release 303-sample")));
        // Removing acts on the current row, so the set row is made current first. This brings the
        // table back to 17 rows.
        summary.fileTable()->setCurrentIndex(files.index(17, SupplierFilesModel::NameColumn));
        summary.removeSetAction()->trigger();
        QCOMPARE(files.rowCount(), 17);

        summary.noneAction()->trigger();
        // Only the Freezer set is chosen, so the folder gets exactly one file. It holds the 2
        // enzymes of the last Freezer text.
        files.setChosen(16, true);
        QTemporaryDir output;
        test.dialogs->folders.push_back(locationFromLocalFile(output.path()));
        test.window.exportButton()->click();
        const QDir written(output.filePath(QStringLiteral("Restriction Enzymes 303-sample")));
        QCOMPARE(written.entryList(QDir::Files), QStringList{QStringLiteral("Freezer.renz")});
        QCOMPARE(enzymesIn(written.filePath(QStringLiteral("Freezer.renz"))), std::size_t{2});

        // Removing the last set returns the model to its 16 supplier rows and empties the set
        // list.
        summary.fileTable()->setCurrentIndex(files.index(16, SupplierFilesModel::NameColumn));
        QVERIFY(summary.removeSetAction()->isEnabled());
        summary.removeSetAction()->trigger();
        QCOMPARE(files.rowCount(), 16);
        QVERIFY(files.sets().empty());
    }

    // The enzymes checked in the table (those a filter shows, and one unchecked again) are saved
    // as a set's file and become a set row; saving again under that name replaces the row.
    void theCheckColumnMakesASetSavedAsAFile() {
        TestWindow test;
        EnzymeTable& table = *test.window.enzymeTable();
        EnzymeTableModel& enzymes = *table.enzymes();
        QAbstractItemModelTester tester(&enzymes,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        SupplierFilesModel& files = *test.window.summary()->files();
        importFile(test, locationFromLocalFile(sample));
        // Saving a set is disabled while nothing is checked.
        QVERIFY(!table.saveSetAction()->isEnabled());
        QVERIFY(enzymes.flags(enzymes.index(0, EnzymeTableModel::NameColumn)) &
                Qt::ItemIsUserCheckable);

        // Check Shown ticks only the rows the filter shows: first the four GATC cutters, then
        // EcoRI. Clearing the filter keeps those checks.
        table.filterField()->setText(QStringLiteral("=AGATCA"));
        table.checkShownAction()->trigger();
        table.filterField()->setText(QStringLiteral("EcoRI"));
        table.checkShownAction()->trigger();
        table.filterField()->clear();
        const QSortFilterProxyModel& rows = *table.shownRows();
        // Unchecking DpnI through the proxy reaches the source model. The four checks left are
        // DpnII, MboI, Sau3AI and EcoRI.
        for (int row = 0; row < rows.rowCount(); ++row)
            if (cell(rows, row, EnzymeTableModel::NameColumn) == QStringLiteral("DpnI"))
                QVERIFY(table.shownRows()->setData(rows.index(row, EnzymeTableModel::NameColumn),
                                                   Qt::Unchecked, Qt::CheckStateRole));
        QCOMPARE(table.checkedCount()->text(), QStringLiteral("4 checked"));
        // Space toggles the row's check from any of its cells.
        table.tableView()->setCurrentIndex(rows.index(0, EnzymeTableModel::SiteColumn));
        // Space on a site cell toggles row 0's check, which was unchecked, giving 5. A second
        // press gives 4 again.
        QTest::keyClick(table.tableView(), Qt::Key_Space);
        QCOMPARE(table.checkedCount()->text(), QStringLiteral("5 checked"));
        QTest::keyClick(table.tableView(), Qt::Key_Space);
        QCOMPARE(table.checkedCount()->text(), QStringLiteral("4 checked"));
        QVERIFY(table.saveSetAction()->isEnabled());

        QTemporaryDir folder;
        const QString saved = QDir(folder.path()).filePath(QStringLiteral("GATC cutters.txt"));
        test.dialogs->savedSetFiles.push_back(locationFromLocalFile(saved));
        // The saved file starts with a header comment, then one checked name per line. With these
        // four the names come out in alphabetical order.
        table.saveSetAction()->trigger();
        QFile written(saved);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(written.readAll()),
                 QStringLiteral("# Enzyme set: one enzyme name a line\nDpnII\nEcoRI\nMboI\n"
                                "Sau3AI\n"));
        // The saved file also becomes set row 16, named after the file without ".txt".
        QCOMPARE(files.rowCount(), 17);
        QCOMPARE(cell(files, 16, SupplierFilesModel::NameColumn), QStringLiteral("GATC cutters"));
        QCOMPARE(cell(files, 16, SupplierFilesModel::EnzymesColumn), QStringLiteral("4"));

        // Row 16 is unchosen first so the test can show that replacing the row keeps that choice
        // (see the check of row 16 below).
        files.setChosen(16, false);
        table.uncheckAllAction()->trigger();
        QVERIFY(!table.saveSetAction()->isEnabled());
        table.filterField()->setText(QStringLiteral("EcoRI"));
        table.checkShownAction()->trigger();
        // Saving under the same name replaces row 16 in place: still 17 rows, now counting the
        // single EcoRI.
        test.dialogs->savedSetFiles.push_back(locationFromLocalFile(saved));
        table.saveSetAction()->trigger();
        QCOMPARE(files.rowCount(), 17);
        QCOMPARE(cell(files, 16, SupplierFilesModel::EnzymesColumn), QStringLiteral("1"));
        QVERIFY(!isChosen(files.choice(), 16));

        // A cancelled chooser saves nothing; a file that cannot be written is told.
        table.saveSetAction()->trigger();
        // A folder given as the file to write cannot be opened for writing. It raises the only
        // alert of this test and adds no row.
        test.dialogs->savedSetFiles.push_back(locationFromLocalFile(folder.path()));
        table.saveSetAction()->trigger();
        QCOMPARE(test.dialogs->alerts.size(), std::size_t{1});
        QCOMPARE(test.dialogs->alerts.back().title, QStringLiteral("Enzyme set not saved"));
        QCOMPARE(files.rowCount(), 17);
    }

    // "Show checked only" narrows the table to the set being made; a row unchecked there goes.
    void showCheckedOnlyNarrowsTheTableToTheCheckedRows() {
        // Checks that "Show checked only" limits the table to checked rows, combines with the text
        // filter, and drops a row once it is unchecked.
        TestWindow test;
        EnzymeTable& table = *test.window.enzymeTable();
        importFile(test, locationFromLocalFile(sample));
        QSortFilterProxyModel& rows = *table.shownRows();
        table.filterField()->setText(QStringLiteral("=AGATCA"));
        table.checkShownAction()->trigger(); // DpnI, DpnII, MboI, Sau3AI
        table.filterField()->clear();

        QCheckBox& checkedOnly = *table.checkedOnlyBox();
        QCOMPARE(checkedOnly.text(), QStringLiteral("Show checked only"));
        checkedOnly.setChecked(true);
        // The four GATC cutters are the only checked rows, out of 48.
        QCOMPARE(table.shownCount()->text(), QStringLiteral("4 of 48 shown"));
        table.filterField()->setText(QStringLiteral("dpn"));
        // The text "dpn" leaves DpnI and DpnII among the checked rows.
        QCOMPARE(rows.rowCount(), 2);
        QVERIFY(rows.setData(rows.index(0, EnzymeTableModel::NameColumn), Qt::Unchecked,
                             Qt::CheckStateRole));
        // Unchecking a row while the box is on removes that row from view at once, so 1 of 48 is
        // shown and 3 stay checked.
        QCOMPARE(table.shownCount()->text(), QStringLiteral("1 of 48 shown"));
        QCOMPARE(table.checkedCount()->text(), QStringLiteral("3 checked"));
        checkedOnly.setChecked(false);
        // With the box off, only the text filter applies, and it shows both Dpn enzymes again.
        QCOMPARE(table.shownCount()->text(), QStringLiteral("2 of 48 shown"));
    }

    void staleFilesAreNamedAndRemovedWhenAsked() {
        // The scripted file services take the place of real removal, so the test can make a
        // removal fail on demand.
        const auto disk = std::make_shared<ScriptedFileServices>();
        ViewModelServices services;
        services.files = disk;
        TestWindow test(std::move(services));
        SupplierFilesModel& files = *test.window.summary()->files();
        importFile(test, locationFromLocalFile(sample));
        QTemporaryDir output;
        const QDir written(output.filePath(QStringLiteral("Restriction Enzymes 303-sample")));
        test.dialogs->folders.push_back(locationFromLocalFile(output.path()));
        test.window.exportButton()->click();
        // Counts the files written when every row is chosen. The later count must be exactly one
        // less.
        const qsizetype everyFile = written.entryList(QDir::Files).size();
        QVERIFY(written.exists(QStringLiteral("Agilent Technologies.renz")));
        // A first export into an empty folder leaves nothing stale, so no action is offered.
        QVERIFY(test.dialogs->actions.empty());

        // Agilent Technologies (row 2) left out: its earlier file is named, and goes on request.
        files.setChosen(2, false);
        test.dialogs->folders.push_back(locationFromLocalFile(output.path()));
        // Queues a yes for the alert's action, so the stale file is removed.
        test.dialogs->answers.push_back(true);
        test.window.exportButton()->click();
        QCOMPARE(test.dialogs->actions, std::vector<QString>{QStringLiteral("Remove Them")});
        QVERIFY(test.dialogs->alerts.back().message.endsWith(
            QStringLiteral("Left from an earlier export, not written this time:\n"
                           "Agilent Technologies.renz")));
        QCOMPARE(written.entryList(QDir::Files).size(), everyFile - 1);
        QVERIFY(!written.exists(QStringLiteral("Agilent Technologies.renz")));

        // A removal that fails is told.
        files.setChosen(2, true);
        // Choosing the row again and exporting rewrites that file, so the next export finds only
        // the newly unchosen row 0 stale.
        test.dialogs->folders.push_back(locationFromLocalFile(output.path()));
        test.window.exportButton()->click();
        files.setChosen(0, false); // Thermo Fisher Scientific
        // Makes every removal fail with "busy". The alert reports the file, and the file stays on
        // disk.
        disk->removeFailure = "busy";
        test.dialogs->folders.push_back(locationFromLocalFile(output.path()));
        test.dialogs->answers.push_back(true);
        test.window.exportButton()->click();
        QCOMPARE(test.dialogs->alerts.back().title, QStringLiteral("Files not removed"));
        QCOMPARE(test.dialogs->alerts.back().message,
                 QStringLiteral("Some files left from an earlier export could not be removed:\n\n"
                                "Failed to remove Thermo Fisher Scientific.renz: busy"));
        QVERIFY(written.exists(QStringLiteral("Thermo Fisher Scientific.renz")));
    }

    // Gzip-compresses the sample in memory and imports it. The line and record counts match the
    // plain text, and the label keeps the .gz name.
    void aGzipFileImportsAsTheTextItHolds() {
        TestWindow test;
        QFile plain(sample);
        QVERIFY(plain.open(QIODevice::ReadOnly));
        const QByteArray text = plain.readAll();
        QTemporaryDir folder;
        importFile(test, writeFile(folder, QStringLiteral("sample.bairoch.gz"),
                                   gzipped({text.constData(), std::size_t(text.size())})));
        QCOMPARE(test.window.statusLine()->text(),
                 QStringLiteral("File contains 653 lines and 50 enzyme records"));
        QCOMPARE(test.window.summary()->fileLabel()->text(), QStringLiteral("sample.bairoch.gz"));
        QVERIFY(test.dialogs->alerts.empty());
    }

    // Checks the summary labels and supplier rows after import, and that each row's count equals
    // the enzymes in the file the export writes for it.
    void summaryCountsWhatTheExportWrites() {
        TestWindow test;
        ImportSummary& summary = *test.window.summary();
        // Before any import, the release label shows an em dash.
        QCOMPARE(summary.releaseLabel()->text(), QStringLiteral("\u2014"));
        SupplierFilesModel& files = *summary.files();
        QAbstractItemModelTester tester(&files,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        importFile(test, locationFromLocalFile(sample));

        QCOMPARE(summary.releaseLabel()->text(), QStringLiteral("303-sample"));
        QCOMPARE(summary.fileLabel()->text(), QStringLiteral("sample.bairoch"));
        // Of the 55 records, 49 entries are sold; BaeI is two of them.
        QCOMPARE(summary.enzymesLabel()->text(),
                 QStringLiteral("48 commercial enzymes in 49 entries, of 55 records in the file"));
        // 15 supplier rows plus the all-commercial row as the last one, index 15.
        QCOMPARE(files.rowCount(), 16);
        QCOMPARE(cell(files, 0, SupplierFilesModel::CodeColumn), QStringLiteral("B"));
        QCOMPARE(cell(files, 0, SupplierFilesModel::NameColumn),
                 QStringLiteral("Thermo Fisher Scientific"));
        QCOMPARE(cell(files, 15, SupplierFilesModel::NameColumn),
                 QStringLiteral("All Commercial Enzymes"));
        QCOMPARE(cell(files, 15, SupplierFilesModel::EnzymesColumn), QStringLiteral("49"));
        // Every row starts chosen.
        for (int row = 0; row < files.rowCount(); ++row)
            QCOMPARE(files.data(files.index(row, 0), Qt::CheckStateRole), QVariant(Qt::Checked));

        QTemporaryDir output;
        test.dialogs->folders.push_back(locationFromLocalFile(output.path()));
        test.window.exportButton()->click();
        const QDir written(output.filePath(QStringLiteral("Restriction Enzymes 303-sample")));
        // Each row's file is its name plus ".renz". The row's count must equal what enzymesIn
        // reads back from that file.
        for (int row = 0; row < files.rowCount(); ++row) {
            const QString name = cell(files, row, SupplierFilesModel::NameColumn);
            const QString file = written.filePath(name + QStringLiteral(".renz"));
            QCOMPARE(cell(files, row, SupplierFilesModel::EnzymesColumn).toULongLong(),
                     static_cast<qulonglong>(enzymesIn(file)));
        }
    }

    // Checks that the table shows one row per enzyme name, with its headers, the hidden Cuts
    // column, the column sizing, the cells and tooltip of AatII, and the isoschizomer column.
    void tableShowsOneRowPerEnzymeName() {
        TestWindow test;
        EnzymeTable& table = *test.window.enzymeTable();
        // The tester watches the proxy, so filtering and sorting below are also checked for
        // consistent model signals.
        QAbstractItemModelTester tester(table.shownRows(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        importFile(test, locationFromLocalFile(sample));
        const QSortFilterProxyModel& rows = *table.shownRows();
        // 49 entries, BaeI given twice: it cuts on both sides of its site.
        QCOMPARE(rows.rowCount(), 48);
        // After an import, the table tab is the current one.
        QCOMPARE(test.window.tabs()->currentWidget(), &table);

        QStringList headers;
        for (int column = 0; column < rows.columnCount(); ++column)
            headers.append(rows.headerData(column, Qt::Horizontal).toString());
        // The Cuts column stays hidden until a sequence is in the filter.
        QCOMPARE(headers, QStringList({"Name", "Site", "Overhang", "Type", "Suppliers",
                                       "Isoschizomers", "Cuts"}));
        // No sequence is in the filter yet, so Cuts stays hidden.
        QVERIFY(table.tableView()->isColumnHidden(EnzymeTableModel::CutsColumn));
        const QHeaderView& header = *table.tableView()->horizontalHeader();
        QCOMPARE(header.sectionResizeMode(EnzymeTableModel::SiteColumn), QHeaderView::Stretch);
        QCOMPARE(header.sectionResizeMode(EnzymeTableModel::SuppliersColumn), QHeaderView::Stretch);

        // Sorting by name puts AatII at row 0 and BaeI at row 6.
        table.tableView()->sortByColumn(EnzymeTableModel::NameColumn, Qt::AscendingOrder);
        // A site cut after 5 of GACGTC reads GACGT^C. On the other strand the palindrome is cut
        // one base in, so 5 - 1 = 4 bases overhang at the 3′ end.
        const QStringList aatII = {"AatII",
                                   "GACGT^C",
                                   "3\u2032 4 nt",
                                   "R2",
                                   "Thermo Fisher Scientific, SibEnzyme Ltd., Takara Bio Inc., "
                                   "Roche Applied Science, New England Biolabs, Vivantis "
                                   "Technologies",
                                   "",
                                   ""};
        for (int column = 0; column < rows.columnCount(); ++column)
            QCOMPARE(cell(rows, 0, column), aatII[column]);
        // The tooltip lists the same suppliers, one per line instead of comma-separated.
        QCOMPARE(
            rows.data(rows.index(0, EnzymeTableModel::SuppliersColumn), Qt::ToolTipRole).toString(),
            QStringLiteral("Thermo Fisher Scientific\nSibEnzyme Ltd.\nTakara Bio Inc.\nRoche "
                           "Applied Science\nNew England Biolabs\nVivantis Technologies"));
        QCOMPARE(cell(rows, 6, EnzymeTableModel::NameColumn), QStringLiteral("BaeI"));
        QCOMPARE(cell(rows, 6, EnzymeTableModel::SiteColumn),
                 QStringLiteral("(10/15)ACNNNNGTAYC(12/7)"));
        QCOMPARE(cell(rows, 7, EnzymeTableModel::NameColumn), QStringLiteral("BamHI"));
        // MboI's isoschizomers, by name.
        table.filterField()->setText(QStringLiteral("mboi"));
        // With "mboi" as the filter, MboI is row 0, and its isoschizomers are listed by name.
        QCOMPARE(cell(rows, 0, EnzymeTableModel::IsoschizomersColumn),
                 QStringLiteral("DpnII, Sau3AI"));
    }

    // Checks that the filter matches names, sites and suppliers as text, or sequences after "=",
    // and that the shown-count label follows each result or names the sequence error.
    void filterTakesTextOrASequenceAndCountsWhatItShows() {
        TestWindow test;
        EnzymeTable& table = *test.window.enzymeTable();
        importFile(test, locationFromLocalFile(sample));
        const QSortFilterProxyModel& rows = *table.shownRows();
        QCOMPARE(table.shownCount()->text(), QStringLiteral("48 of 48 shown"));

        struct Case {
            QString filter;
            bool circular;
            int rows;
            QString count;
        };
        // Each case sets the circular box and the filter text, then expects a row count and a
        // count label.
        const Case cases[] = {
            {"ecori", false, 1, "1 of 48 shown"},    // name, in any case
            {"GAATTC", false, 1, "1 of 48 shown"},   // site
            {"SinaClon", false, 8, "8 of 48 shown"}, // supplier
            {"no such", false, 0, "0 of 48 shown"},
            {"", false, 48, "48 of 48 shown"},
            // A sequence: the enzymes with a site in it, pasted with digits and line ends.
            {"= 1 gaat\n 5 tc", false, 1, "1 of 48 shown"},
            {"=GGATCC", false, 5,
             "5 of 48 shown"}, // BamHI, and the GATC of DpnI, DpnII, MboI, Sau3AI
            {"=ATTCAAGA", false, 0, "0 of 48 shown"},
            {"=ATTCAAGA", true, 1, "1 of 48 shown"}, // across the end of a circular one
            {"=", false, 48, "48 of 48 shown"},      // no sequence yet
            {"=GAAUTC", false, 1, "1 of 48 shown"},  // U read as T
            {"=GAAXTC", false, 0,
             "Not a DNA sequence: \u201CX\u201D at character 4; a sequence holds A, C, G, T and "
             "the IUPAC letters, with blanks, digits and line ends skipped"},
        };
        for (const Case& c : cases) {
            // The box is set before the text, so each case is filtered in the mode it names.
            table.circularBox()->setChecked(c.circular);
            table.filterField()->setText(c.filter);
            QCOMPARE(rows.rowCount(), c.rows);
            QCOMPARE(table.shownCount()->text(), c.count);
        }
        // Without "=", GAATTC is matched as text, and the circular box leaves the EcoRI result
        // unchanged.
        table.circularBox()->setChecked(true);
        table.filterField()->setText(QStringLiteral("GAATTC"));
        QCOMPARE(cell(rows, 0, EnzymeTableModel::NameColumn), QStringLiteral("EcoRI"));

        // The find action switches back from tab 1 to the table and selects the filter text.
        test.window.tabs()->setCurrentIndex(1);
        test.window.findAction()->trigger();
        QCOMPARE(test.window.tabs()->currentWidget(), &table);
        QCOMPARE(table.filterField()->selectedText(), QStringLiteral("GAATTC"));
    }

    // Release 303: a sequence finds every enzyme whose site, IUPAC codes read as biologists read
    // them, occurs in it; the header's date names the release.
    void aSequenceFindsTheEnzymesOfARealRelease() {
        // Locates a full release file for this test. The macro on the next line decides what
        // happens when that file is absent.
        const std::filesystem::path file = testing::rebaseRelease("bairoch.303");
        CLEAVORA_QTEST_NEEDS_RELEASE(file);
        const QString release = QString::fromStdString(file.string());
        TestWindow test;
        EnzymeTable& table = *test.window.enzymeTable();
        importFile(test, locationFromLocalFile(release));
        // The header's date appears in both the title and the release label.
        QCOMPARE(test.window.windowTitle(),
                 QStringLiteral("bairoch.303 (release 303, 25 February 2023) \u2014 Cleavora"));
        QCOMPARE(test.window.summary()->releaseLabel()->text(),
                 QStringLiteral("303 (25 February 2023)"));
        // The record count is formatted with the current locale, so the expected text matches the
        // label's digit grouping in any locale.
        QCOMPARE(test.window.summary()->enzymesLabel()->text(),
                 QStringLiteral("629 commercial enzymes in 640 entries, of %1 records in the file")
                     .arg(QLocale().toString(16703)));

        table.filterField()->setText(QStringLiteral("=GAATTC"));
        QStringList names;
        for (int row = 0; row < table.shownRows()->rowCount(); ++row)
            names.append(cell(*table.shownRows(), row, EnzymeTableModel::NameColumn));
        // On failure, the message lists every found name. ApoI's site RAATTY matches GAATTC with R
        // as G and Y as C, while BamHI's GGATCC does not occur.
        QVERIFY2(names.contains(QStringLiteral("EcoRI")), qPrintable(names.join(", ")));
        QVERIFY2(names.contains(QStringLiteral("ApoI")), qPrintable(names.join(", ")));
        QVERIFY(!names.contains(QStringLiteral("BamHI")));
    }

    // Checks the details pane: its prompt before a choice, the fields of the current enzyme, and
    // Return opening the current row.
    void detailViewShowsTheChosenEnzyme() {
        TestWindow test;
        EnzymeTable& table = *test.window.enzymeTable();
        importFile(test, locationFromLocalFile(sample));
        QTableView& view = *table.tableView();
        view.sortByColumn(EnzymeTableModel::NameColumn, Qt::AscendingOrder);
        // With no enzyme current, the pane shows a prompt.
        QVERIFY(table.details()->toPlainText().startsWith(QStringLiteral("Choose an enzyme")));

        // BaeI: two entries, one enzyme; its methylation site and accession.
        view.setCurrentIndex(table.shownRows()->index(6, 0));
        const QString baeI = table.details()->toPlainText();
        for (const QString& shown :
             {QStringLiteral("BaeI"), QStringLiteral("Bacillus sphaericus"),
              QStringLiteral("(10/15)ACNNNNGTAYC(12/7)"), QStringLiteral("3\u2032 5 nt"),
              QStringLiteral("Methylation site"), QStringLiteral("1(m6A),-4(m6A)"),
              QStringLiteral("REBASE accession"), QStringLiteral("RB00179"),
              QStringLiteral("New England Biolabs")})
            QVERIFY2(baeI.contains(shown), qPrintable(shown + " in:\n" + baeI));

        // Enter opens the details of the current enzyme.
        table.filterField()->setText(QStringLiteral("mboi"));
        view.setCurrentIndex(table.shownRows()->index(0, 0));
        // Return on the current row fills the pane. MboI has no methylation data, so that heading
        // is absent.
        QTest::keyClick(&view, Qt::Key_Return);
        const QString mboI = table.details()->toPlainText();
        for (const QString& shown : {QStringLiteral("Moraxella bovis"), QStringLiteral("^GATC"),
                                     QStringLiteral("DpnII, Sau3AI"), QStringLiteral("RB01204")})
            QVERIFY2(mboI.contains(shown), qPrintable(shown + " in:\n" + mboI));
        QVERIFY(!mboI.contains(QStringLiteral("Methylation")));
    }

    // Tab moves between the controls; the tables keep the arrow keys to themselves.
    void tabMovesBetweenControls() {
        TestWindow test;
        EnzymeTable& table = *test.window.enzymeTable();
        QVERIFY(!table.tableView()->tabKeyNavigation());
        QVERIFY(!test.window.summary()->fileTable()->tabKeyNavigation());
        QList<QWidget*> order;
        // Walks the focus chain from the filter field and collects at most three Tab-focusable
        // widgets inside the table pane. It stops early if the chain comes back to the field.
        for (QWidget* next = table.filterField()->nextInFocusChain();
             next != table.filterField() && order.size() < 3; next = next->nextInFocusChain()) {
            if ((next->focusPolicy() & Qt::TabFocus) && table.isAncestorOf(next))
                order.append(next);
        }
        QCOMPARE(order, QList<QWidget*>({table.openSequenceButton(), table.circularBox(),
                                         static_cast<QWidget*>(table.cutsOnceBox())}));
    }

    // Checks that a file without entries raises an alert but keeps a loaded list, its title and
    // its supplier choice, and that the choice carries by supplier name into a new list.
    void aFileWithoutEntriesIsToldAndTheListStays() {
        QTemporaryDir folder;
        TestWindow test;
        // With no list loaded yet, the alert ends by saying so and the title stays plain.
        importFile(test, writeFile(folder, "notes.txt", noEntry));
        QCOMPARE(test.dialogs->alerts.size(), std::size_t{1});
        QVERIFY(test.dialogs->alerts.back().message.endsWith(
            QStringLiteral("No enzyme list is loaded.")));
        QCOMPARE(test.window.windowTitle(), QStringLiteral("Cleavora"));

        // A good file raises no alert and sets the title from the file name and release.
        importFile(test, writeFile(folder, "bairoch.310", twoEnzymes));
        QCOMPARE(test.dialogs->alerts.size(), std::size_t{1});
        const QString title = QStringLiteral("bairoch.310 (release 310) \u2014 Cleavora");
        QCOMPARE(test.window.windowTitle(), title);

        // What the user chose of the list stays with it; a new list leaves out the same suppliers
        // (by name).
        SupplierFilesModel& files = *test.window.summary()->files();
        // Unchooses row 0, the first supplier of the fixture.
        files.setChosen(0, false);
        // A file without entries changes the line list's tab, but leaves the loaded list and its
        // choice as they were.
        importFile(test, writeFile(folder, "notes.txt", noEntry));
        QCOMPARE(files.data(files.index(0, 0), Qt::CheckStateRole), QVariant(Qt::Unchecked));
        // The lines are those of the file just read; title, summary and table keep the list's.
        QTabWidget& tabs = *test.window.tabs();
        QCOMPARE(tabs.tabText(tabs.indexOf(test.window.lineList())),
                 QStringLiteral("Lines of notes.txt"));
        QCOMPARE(test.dialogs->alerts.size(), std::size_t{2});
        const Alert& alert = test.dialogs->alerts.back();
        QCOMPARE(alert.kind, Alert::Kind::Information);
        QCOMPARE(alert.title, QStringLiteral("No REBASE entries found"));
        QCOMPARE(alert.message,
                 QStringLiteral(
                     "No REBASE enzyme entries were found in \u201Cnotes.txt\u201D. Cleavora reads "
                     "the EMBL-style \u201Cbairoch\u201D text of a REBASE release (such as "
                     "bairoch.303), plain or gzip-compressed.\n\nThe enzyme list "
                     "of bairoch.310 (release 310) stays loaded for export."));
        QCOMPARE(test.window.windowTitle(), title);
        QCOMPARE(test.window.summary()->releaseLabel()->text(), QStringLiteral("310"));
        QCOMPARE(test.window.summary()->fileLabel()->text(), QStringLiteral("bairoch.310"));
        // Two rows: AatII and EcoRI. The methylase has no supplier and is not kept.
        QCOMPARE(test.window.enzymeTable()->shownRows()->rowCount(), 2);
        QVERIFY(test.window.exportButton()->isEnabled());

        // Re-importing the same release matches suppliers by name, so row 0 stays unchosen and row
        // 1 stays chosen.
        importFile(test, writeFile(folder, "bairoch.310", twoEnzymes));
        QCOMPARE(files.data(files.index(0, 0), Qt::CheckStateRole), QVariant(Qt::Unchecked));
        QCOMPARE(files.data(files.index(1, 0), Qt::CheckStateRole), QVariant(Qt::Checked));
    }

    // Checks the busy text during an import, that a failed chooser leaves the status alone, and
    // that the chooser opens in the folder of the last file.
    void importTellsItIsBusyAndChoosersStartBesideTheFiles() {
        QTemporaryDir folder;
        TestWindow test;
        QString statusDuringImport;
        // importStarting fires while the import is under way, so the slot sees the busy text
        // before it is replaced.
        connect(test.window.importButton(), &TextImportButton::importStarting, this,
                [&] { statusDuringImport = test.window.statusLine()->text(); });
        importFile(test, writeFile(folder, "bairoch.310", twoEnzymes));
        QCOMPARE(statusDuringImport, QStringLiteral("Importing bairoch.310\u2026"));
        // 26 lines and 3 records, the counts held in twoEnzymesLines and twoEnzymesRecords.
        QCOMPARE(test.window.statusLine()->text(),
                 QStringLiteral("File contains 26 lines and 3 enzyme records"));

        // A chooser error imports nothing. The next chooser starts in the folder of the file last
        // imported, and the status keeps the last import's counts.
        importFile(test, FileError{"the chooser broke"});
        QCOMPARE(test.dialogs->textFileStart, QFileInfo(folder.path()).absoluteFilePath());
        QCOMPARE(test.window.statusLine()->text(),
                 QStringLiteral("File contains 26 lines and 3 enzyme records"));
    }

    // The about action raises a single alert, and the window icon yields a non-null 32-pixel
    // image.
    void aboutAndIcon() {
        TestWindow test;
        test.window.aboutAction()->trigger();
        QCOMPARE(test.dialogs->alerts.size(), std::size_t{1});
        QCOMPARE(test.dialogs->alerts.front().title, QStringLiteral("About Cleavora"));
        QVERIFY(!test.window.windowIcon().pixmap(32).isNull());
    }
};

// Creates the application object that the widgets need and runs every slot. The moc include is
// required because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(ImportSummaryTest)
#include "ImportSummaryTest.moc"
