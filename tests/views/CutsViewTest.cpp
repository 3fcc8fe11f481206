// The enzyme table with a sequence in its filter: how often each enzyme cuts it, where, and the
// pieces it leaves; a sequence typed, opened or dropped.

#include "ContentView.h"
#include "EnzymeDetails.h"
#include "EnzymeTable.h"
#include "EnzymeTableModel.h"
#include "Fixtures.h"
#include "Locations.h"
#include "TextImportButton.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace cleavora;
using namespace cleavora::testing;

namespace {

// The sample import file read by several tests below, found under the source tree the build names
// in CLEAVORA_SOURCE_DIR.
const QString sample = QStringLiteral(CLEAVORA_SOURCE_DIR "/data/sample.bairoch");

void importSample(TestWindow& test) {
    // The fake dialogs answer the next text-file chooser with this location, so the click below
    // imports the sample without showing any window.
    test.dialogs->textFiles.push_back(locationFromLocalFile(sample));
    test.window.importButton()->click();
    // Lets any events that the click queued run before a test reads the table.
    QCoreApplication::processEvents();
}

QString cell(const QAbstractItemModel& model, int row, int column) {
    // Reads the display role. On a proxy, `row` counts shown rows in their shown order, not rows
    // of the source model.
    return model.data(model.index(row, column)).toString();
}

// The shown rows' names with their counts of cuts, in the order shown.
QStringList namesAndCuts(const EnzymeTable& table) {
    // The shown rows come after sorting and filtering, so the names below match what is on screen,
    // and 48 in the tests is the full count before filtering.
    const QSortFilterProxyModel& rows = *table.shownRows();
    QStringList shown;
    for (int row = 0; row < rows.rowCount(); ++row)
        shown.append(cell(rows, row, EnzymeTableModel::NameColumn) + QLatin1Char(' ') +
                     cell(rows, row, EnzymeTableModel::CutsColumn));
    return shown;
}

// Chooses the shown row of `name` and returns the detail view's text.
QString detailsOf(EnzymeTable& table, const QString& name) {
    const QSortFilterProxyModel& rows = *table.shownRows();
    // The loop does not stop at a match, so if a name appeared twice the last match would be
    // chosen. If no row matches, the current row stays and the old details are returned.
    for (int row = 0; row < rows.rowCount(); ++row)
        if (cell(rows, row, EnzymeTableModel::NameColumn) == name)
            table.tableView()->setCurrentIndex(rows.index(row, 0));
    // The details follow the current row, so they are read after setCurrentIndex has run.
    return table.details()->toPlainText();
}

// Drags the file over `target` and drops it there.
void dropFile(QWidget& target, const Location& file) {
    // The MIME data lives on the stack and outlives both events, since sendEvent delivers them
    // synchronously.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(file.string()))});
    // The enter event goes first, as in a real drag, so a target that accepts drags in its enter
    // handler also sees the drop.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &drop);
}

} // namespace

class CutsViewTest : public QObject {
    Q_OBJECT

private slots:
    // The Cuts column shows only while the filter holds a sequence. The quick-filter boxes work on
    // it and rule each other out.
    void theCutsColumnSortsAndTheQuickFiltersChoose() {
        TestWindow test;
        EnzymeTable& table = *test.window.enzymeTable();
        importSample(test);
        QVERIFY(table.tableView()->isColumnHidden(EnzymeTableModel::CutsColumn));

        // EcoRI twice, BamHI once; DpnI, a modified-DNA enzyme, is counted by its sites.
        table.filterField()->setText(QStringLiteral("=AAGAATTCAAGGATCCAAGAATTCAA"));
        QVERIFY(!table.tableView()->isColumnHidden(EnzymeTableModel::CutsColumn));
        QCOMPARE(table.shownRows()->headerData(EnzymeTableModel::CutsColumn, Qt::Horizontal),
                 QVariant(QStringLiteral("Cuts")));
        // Sorting by Cuts in descending order puts the largest count, EcoRI's 2, in the first row.
        table.tableView()->sortByColumn(EnzymeTableModel::CutsColumn, Qt::DescendingOrder);
        const QStringList cutting = namesAndCuts(table);
        QCOMPARE(cutting.first(), QStringLiteral("EcoRI 2"));
        QVERIFY2(cutting.contains(QStringLiteral("BamHI 1")), qPrintable(cutting.join(", ")));
        QVERIFY2(cutting.contains(QStringLiteral("DpnI ~1")), qPrintable(cutting.join(", ")));
        // All rows here cut at least once, so the count shown is the number of enzymes that cut,
        // out of the 48 imported.
        QCOMPARE(table.shownCount()->text(), QStringLiteral("%1 of 48 shown").arg(cutting.size()));

        table.cutsOnceBox()->setChecked(true);
        const QStringList once = namesAndCuts(table);
        QVERIFY(!once.isEmpty());
        // A count of sites stands as it is: DpnI has one site.
        for (const QString& shown : once)
            QVERIFY2(shown.endsWith(QStringLiteral(" 1")) || shown.endsWith(QStringLiteral(" ~1")),
                     qPrintable(shown));

        table.doesNotCutBox()->setChecked(true);
        // Checking "does not cut" clears "cuts once": the two quick filters are never both on.
        QVERIFY(!table.cutsOnceBox()->isChecked());
        const QStringList sparing = namesAndCuts(table);
        // Every enzyme either cuts or does not, so the cutting rows and the sparing rows add up to
        // all 48.
        QCOMPARE(sparing.size() + cutting.size(), 48);
        for (const QString& shown : sparing)
            QVERIFY2(shown.endsWith(QStringLiteral(" 0")) || shown.endsWith(QStringLiteral(" ~0")),
                     qPrintable(shown));

        // Pasted with its FASTA header, with N where a base is not known.
        table.doesNotCutBox()->setChecked(false);
        // The ">" header line is dropped. GGNTCC has an N where BamHI needs a known base, so only
        // EcoRI's GAATTC counts.
        table.filterField()->setText(QStringLiteral("=>insert 1\nNNGAATTCNNGGNTCC"));
        QCOMPARE(namesAndCuts(table), QStringList{QStringLiteral("EcoRI 1")});

        // Without a sequence the column goes and the quick filters do nothing.
        table.filterField()->setText(QStringLiteral("ecori"));
        // A filter without "=" is a plain text search, so the Cuts column hides again. The box
        // left checked above is ignored, and "ecori" matches one row.
        QVERIFY(table.tableView()->isColumnHidden(EnzymeTableModel::CutsColumn));
        QCOMPARE(table.shownCount()->text(), QStringLiteral("1 of 48 shown"));
    }

    void aTypedFilterSetsCaseAsideAsFileNamesDo() {
        QTemporaryDir folder;
        TestWindow test;
        EnzymeTable& table = *test.window.enzymeTable();
        std::string release(twoEnzymes);
        // Replaces the 9 characters of "Beta Labs" with "Weiß Labs", so the supplier name holds a
        // sharp s.
        release.replace(release.find("Beta Labs"), 9, "Wei\u00DF Labs");
        test.dialogs->textFiles.push_back(writeFile(folder, "bairoch.310", release));
        test.window.importButton()->click();
        QCoreApplication::processEvents();
        // Full case folding: the sharp s is "ss", which Qt's own comparison does not see.
        table.filterField()->setText(QStringLiteral("WEISS LABS"));
        // Without a sequence the cuts text is empty, which leaves a trailing space after each
        // name.
        QCOMPARE(namesAndCuts(table), (QStringList{"AatII ", "EcoRI "}));
        table.filterField()->setText(QStringLiteral("alpha labs"));
        // The plain ASCII name still matches without regard to case.
        QCOMPARE(namesAndCuts(table), QStringList{QStringLiteral("AatII ")});
    }

    void theDetailsListPositionsAndFragments() {
        TestWindow test;
        EnzymeTable& table = *test.window.enzymeTable();
        importSample(test);
        // EcoRI cuts after the G of each GAATTC, at bases 3 and 19. The linear fragments are 3,
        // 19−3=16 and 26−19=7.
        table.filterField()->setText(QStringLiteral("=AAGAATTCAAGGATCCAAGAATTCAA"));
        QString ecoRI = detailsOf(table, QStringLiteral("EcoRI"));
        for (const QString& shown : {QStringLiteral("Cut after bases"), QStringLiteral("3, 19"),
                                     QStringLiteral("Fragments"), QStringLiteral("3, 16, 7")})
            QVERIFY2(ecoRI.contains(shown), qPrintable(shown + " in:\n" + ecoRI));
        // On a circular sequence the piece before the first cut joins the last one, so 7+3 gives
        // 10 beside the 16.
        table.circularBox()->setChecked(true);
        ecoRI = detailsOf(table, QStringLiteral("EcoRI"));
        QVERIFY2(ecoRI.contains(QStringLiteral("16, 10")), qPrintable(ecoRI));
        const QString dpnI = detailsOf(table, QStringLiteral("DpnI"));
        // DpnI's count is shown with "~" and as sites, and no fragments are listed for it.
        QVERIFY2(dpnI.contains(QStringLiteral("~1 (sites")), qPrintable(dpnI));
        QVERIFY(!dpnI.contains(QStringLiteral("Fragments")));

        // The first hundred positions, and how many more.
        table.circularBox()->setChecked(false);
        // 101 copies of GAATTC give 606 bases and cuts after 1, 7, …, 601. Only the first 100 are
        // listed, ending 589, 595, and the 101st is reported as "1 more".
        table.filterField()->setText(QStringLiteral("=") + QStringLiteral("GAATTC").repeated(101));
        ecoRI = detailsOf(table, QStringLiteral("EcoRI"));
        QVERIFY2(ecoRI.contains(QStringLiteral("589, 595, \u2026 and 1 more")), qPrintable(ecoRI));
    }

    void aSequenceFileIsOpenedOrDroppedOnTheFilter() {
        QTemporaryDir folder;
        TestWindow test;
        EnzymeTable& table = *test.window.enzymeTable();
        importSample(test);
        // The GenBank LOCUS line marks the sequence as circular, and the opened file sets the
        // circular box from it.
        test.dialogs->sequenceFiles.push_back(
            writeFile(folder, "p1.gb",
                      "LOCUS       p1   8 bp    DNA     circular SYN 01-JAN-2026\n"
                      "ORIGIN\n        1 attcaaga\n//\n"));
        table.openSequenceButton()->click();
        // An opened file appears in the filter as "=@" followed by its file name, not as its
        // bases.
        QCOMPARE(table.filterField()->text(), QStringLiteral("=@p1.gb"));
        QVERIFY(table.circularBox()->isChecked());
        // The 8 bases only hold GAATTC across the origin (…aga then attc…), so EcoRI cuts once
        // when circular and nothing cuts once the box is cleared.
        QCOMPARE(namesAndCuts(table), QStringList{QStringLiteral("EcoRI 1")});
        table.circularBox()->setChecked(false);
        QCOMPARE(namesAndCuts(table), QStringList{});

        // Dropped: a FASTA file of two records is refused and the filter stays.
        dropFile(*table.filterField(), writeFile(folder, "two.fa", ">a\nGAATTC\n>b\nGGATCC\n"));
        QCOMPARE(table.filterField()->text(), QStringLiteral("=@p1.gb"));
        // The refusal is reported in the count label, in place of the "shown" text.
        QCOMPARE(table.shownCount()->text(),
                 QStringLiteral("two.fa was not read: The file holds 2 sequences; give a file of "
                                "one sequence"));

        dropFile(*table.filterField(), writeFile(folder, "one.fa", ">a\nAAGGATCCAA\n"));
        // A one-record FASTA file replaces the earlier file in the filter, and its GGATCC gives
        // BamHI one cut.
        QCOMPARE(table.filterField()->text(), QStringLiteral("=@one.fa"));
        QVERIFY(namesAndCuts(table).contains(QStringLiteral("BamHI 1")));
    }
};

QTEST_MAIN(CutsViewTest)
#include "CutsViewTest.moc"
