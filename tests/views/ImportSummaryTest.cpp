// What the window tells of an import: the summary with its file counts, the enzyme table and its
// filter, the title, and the alert about a file without REBASE entries.

#include "ImportSummary.h"
#include "EnzymeTable.h"
#include "EnzymeTableModel.h"
#include "Fixtures.h"
#include "Gzipped.h"
#include "Locations.h"
#include "RENZExportButton.h"
#include "SupplierFilesModel.h"
#include "TextImportButton.h"
#include "renz/RenzReader.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <fstream>
#include <iterator>

using namespace cleavora;
using namespace cleavora::testing;

namespace {

const QString sample = QStringLiteral(CLEAVORA_SOURCE_DIR "/data/sample.bairoch");

void importFile(TestWindow& test, const ChooserOutcome& file) {
    test.dialogs->textFiles.push_back(file);
    test.window.importButton()->click();
    QCoreApplication::processEvents();
}

QString cell(const QAbstractItemModel& model, int row, int column) {
    return model.data(model.index(row, column)).toString();
}

// How many enzymes a RENZ file holds: an enzyme with two sites has a second entry, announced by
// the third key byte of its first.
std::size_t enzymesIn(const QString& fileName) {
    std::ifstream in(QFile::encodeName(fileName).toStdString(), std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    const auto read = readRenzData(bytes);
    const auto* entries = std::get_if<std::vector<RenzEntry>>(&read);
    std::size_t enzymes = 0;
    for (std::size_t entry = 0; entries != nullptr && entry < entries->size(); ++entry) {
        ++enzymes;
        if ((*entries)[entry].keys[2] == 1)
            ++entry;
    }
    return enzymes;
}

} // namespace

class ImportSummaryTest : public QObject {
    Q_OBJECT

private slots:
    void leavingOutModifiedDNAChangesCountsAndFiles() {
        TestWindow test;
        ImportSummary& summary = *test.window.summary();
        SupplierFilesModel& files = *summary.files();
        importFile(test, locationFromLocalFile(sample));
        QCheckBox& box = *summary.modifiedDNABox();
        QCOMPARE(box.text(), QStringLiteral("Leave out enzymes that need modified DNA (type R2*)"));
        QVERIFY(!box.isChecked());
        QSignalSpy choice(&files, &SupplierFilesModel::choiceChanged);

        // The sample's one such enzyme is DpnI, which New England Biolabs (row 7) sells.
        const QString neb = cell(files, 7, SupplierFilesModel::EnzymesColumn);
        box.setChecked(true);
        QCOMPARE(choice.count(), 1);
        QCOMPARE(summary.enzymesLabel()->text(), QStringLiteral("48"));
        QCOMPARE(cell(files, 15, SupplierFilesModel::EnzymesColumn), QStringLiteral("48"));
        QCOMPARE(cell(files, 7, SupplierFilesModel::EnzymesColumn).toInt(), neb.toInt() - 1);
        QVERIFY(files.choice().filter.leaveOutModifiedDNA);

        QTemporaryDir output;
        test.dialogs->folders.push_back(locationFromLocalFile(output.path()));
        test.window.exportButton()->click();
        const QString commercial = output.filePath(
            QStringLiteral("Restriction Enzymes 303-sample/All Commercial Enzymes.renz"));
        QCOMPARE(enzymesIn(commercial), std::size_t{48});

        box.setChecked(false);
        QCOMPARE(summary.enzymesLabel()->text(), QStringLiteral("49"));
        QCOMPARE(cell(files, 7, SupplierFilesModel::EnzymesColumn), neb);
    }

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

    void summaryCountsWhatTheExportWrites() {
        TestWindow test;
        ImportSummary& summary = *test.window.summary();
        QCOMPARE(summary.releaseLabel()->text(), QStringLiteral("\u2014"));
        SupplierFilesModel& files = *summary.files();
        QAbstractItemModelTester tester(&files,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        importFile(test, locationFromLocalFile(sample));

        QCOMPARE(summary.releaseLabel()->text(), QStringLiteral("303-sample"));
        QCOMPARE(summary.fileLabel()->text(), QStringLiteral("sample.bairoch"));
        QCOMPARE(summary.enzymesLabel()->text(), QStringLiteral("49"));
        QCOMPARE(files.rowCount(), 16);
        QCOMPARE(cell(files, 0, SupplierFilesModel::CodeColumn), QStringLiteral("B"));
        QCOMPARE(cell(files, 0, SupplierFilesModel::NameColumn),
                 QStringLiteral("Thermo Fisher Scientific"));
        QCOMPARE(cell(files, 15, SupplierFilesModel::NameColumn),
                 QStringLiteral("All Commercial Enzymes"));
        QCOMPARE(cell(files, 15, SupplierFilesModel::EnzymesColumn), QStringLiteral("49"));
        for (int row = 0; row < files.rowCount(); ++row)
            QCOMPARE(files.data(files.index(row, 0), Qt::CheckStateRole), QVariant(Qt::Checked));

        QTemporaryDir output;
        test.dialogs->folders.push_back(locationFromLocalFile(output.path()));
        test.window.exportButton()->click();
        const QDir written(output.filePath(QStringLiteral("Restriction Enzymes 303-sample")));
        for (int row = 0; row < files.rowCount(); ++row) {
            const QString name = cell(files, row, SupplierFilesModel::NameColumn);
            const QString file = written.filePath(name + QStringLiteral(".renz"));
            QCOMPARE(cell(files, row, SupplierFilesModel::EnzymesColumn).toULongLong(),
                     static_cast<qulonglong>(enzymesIn(file)));
        }
    }

    void tableListsTheEnzymesAndFilters() {
        TestWindow test;
        EnzymeTable& table = *test.window.enzymeTable();
        QAbstractItemModelTester tester(table.shownRows(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        importFile(test, locationFromLocalFile(sample));
        const QSortFilterProxyModel& rows = *table.shownRows();
        QCOMPARE(rows.rowCount(), 49);
        QCOMPARE(test.window.tabs()->currentWidget(), &table);

        table.tableView()->sortByColumn(EnzymeTableModel::NameColumn, Qt::AscendingOrder);
        QCOMPARE(cell(rows, 0, EnzymeTableModel::NameColumn), QStringLiteral("AatII"));
        QCOMPARE(cell(rows, 0, EnzymeTableModel::PrototypeColumn), QStringLiteral("AatII"));
        QCOMPARE(cell(rows, 0, EnzymeTableModel::SitesColumn), QStringLiteral("GACGTC cut 5"));
        QCOMPARE(cell(rows, 0, EnzymeTableModel::SuppliersColumn),
                 QStringLiteral("Thermo Fisher Scientific, SibEnzyme Ltd., Takara Bio Inc., Roche "
                                "Applied Science, New England Biolabs, Vivantis Technologies"));

        struct Case {
            QString filter;
            int rows;
        };
        const Case cases[] = {
            {QStringLiteral("ecori"), 1},    // name, in any case
            {QStringLiteral("GAATTC"), 1},   // site
            {QStringLiteral("SinaClon"), 8}, // supplier
            {QStringLiteral("no such"), 0},  {QString(), 49},
        };
        for (const Case& c : cases) {
            table.filterField()->setText(c.filter);
            QCOMPARE(rows.rowCount(), c.rows);
        }
        table.filterField()->setText(QStringLiteral("GAATTC"));
        QCOMPARE(cell(rows, 0, EnzymeTableModel::NameColumn), QStringLiteral("EcoRI"));

        test.window.tabs()->setCurrentIndex(1);
        test.window.findAction()->trigger();
        QCOMPARE(test.window.tabs()->currentWidget(), &table);
        QCOMPARE(table.filterField()->selectedText(), QStringLiteral("GAATTC"));
    }

    void aFileWithoutEntriesIsToldAndTheListStays() {
        QTemporaryDir folder;
        TestWindow test;
        importFile(test, writeFile(folder, "notes.txt", noEntry));
        QCOMPARE(test.dialogs->alerts.size(), std::size_t{1});
        QVERIFY(test.dialogs->alerts.back().message.endsWith(
            QStringLiteral("No enzyme list is loaded.")));
        QCOMPARE(test.window.windowTitle(), QStringLiteral("Cleavora"));

        importFile(test, writeFile(folder, "bairoch.310", twoEnzymes));
        QCOMPARE(test.dialogs->alerts.size(), std::size_t{1});
        const QString title = QStringLiteral("bairoch.310 (release 310) \u2014 Cleavora");
        QCOMPARE(test.window.windowTitle(), title);

        // What the user chose of the list stays with it; a new list leaves out the same suppliers
        // (by name).
        SupplierFilesModel& files = *test.window.summary()->files();
        files.setChosen(0, false);
        importFile(test, writeFile(folder, "notes.txt", noEntry));
        QCOMPARE(files.data(files.index(0, 0), Qt::CheckStateRole), QVariant(Qt::Unchecked));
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
        QCOMPARE(test.window.enzymeTable()->shownRows()->rowCount(), 2);
        QVERIFY(test.window.exportButton()->isEnabled());

        importFile(test, writeFile(folder, "bairoch.310", twoEnzymes));
        QCOMPARE(files.data(files.index(0, 0), Qt::CheckStateRole), QVariant(Qt::Unchecked));
        QCOMPARE(files.data(files.index(1, 0), Qt::CheckStateRole), QVariant(Qt::Checked));
    }

    void importTellsItIsBusyAndChoosersStartBesideTheFiles() {
        QTemporaryDir folder;
        TestWindow test;
        QString statusDuringImport;
        connect(test.window.importButton(), &TextImportButton::importStarting, this,
                [&] { statusDuringImport = test.window.statusLine()->text(); });
        importFile(test, writeFile(folder, "bairoch.310", twoEnzymes));
        QCOMPARE(statusDuringImport, QStringLiteral("Importing bairoch.310\u2026"));
        QCOMPARE(test.window.statusLine()->text(),
                 QStringLiteral("File contains 26 lines and 3 enzyme records"));

        importFile(test, FileError{"the chooser broke"});
        QCOMPARE(test.dialogs->textFileStart, QFileInfo(folder.path()).absoluteFilePath());
        QCOMPARE(test.window.statusLine()->text(),
                 QStringLiteral("File contains 26 lines and 3 enzyme records"));
    }

    void aboutAndIcon() {
        TestWindow test;
        test.window.aboutAction()->trigger();
        QCOMPARE(test.dialogs->alerts.size(), std::size_t{1});
        QCOMPARE(test.dialogs->alerts.front().title, QStringLiteral("About Cleavora"));
        QVERIFY(!test.window.windowIcon().pixmap(32).isNull());
    }
};

QTEST_MAIN(ImportSummaryTest)
#include "ImportSummaryTest.moc"
