// What the windows remember between runs, kept in a settings file of the test's own (never the
// user's): read back by the next run, followed by the next window, and the recent files menu with
// a file that went away.

#include "RememberedState.h"
#include "ContentView.h"
#include "Fixtures.h"
#include "ImportSummary.h"
#include "Locations.h"
#include "RENZExportButton.h"
#include "RecentFilesMenu.h"
#include "SupplierFilesModel.h"
#include "TextImportButton.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QSettings>
#include <QTest>

using namespace cleavora;
using namespace cleavora::testing;

namespace {

// Kept in `file`, as the application keeps the user's.
std::shared_ptr<RememberedState> keptIn(const QString& file) {
    // Each call opens the file afresh in INI format, so a second call reads what earlier states
    // wrote, as the next run would.
    return std::make_shared<RememberedState>(
        std::make_unique<QSettings>(file, QSettings::IniFormat));
}

// dialogs is declared before window, so it is built first and is ready when window's initializer
// passes it on.
struct Window {
    explicit Window(std::shared_ptr<RememberedState> remembered)
        : dialogs(std::make_shared<FakeDialogs>()), window(dialogs, {}, std::move(remembered)) {}
    std::shared_ptr<FakeDialogs> dialogs;
    ContentView window;
};

// Turns a folder into the Location the fake folder chooser hands back.
Location locationOf(const QString& folder) {
    return locationFromLocalFile(folder);
}

} // namespace

// Each slot builds its states over a temporary settings file of its own, or over none.
class RememberedStateTest : public QObject {
    Q_OBJECT

private slots:
    void everythingIsReadBackByTheNextRun() {
        QTemporaryDir folder;
        const QString settings = folder.filePath(QStringLiteral("Cleavora.conf"));
        {
            const auto state = keptIn(settings);
            // Twelve files, 300 to 311, then 305 again. Only ten are kept, newest first, so the
            // repeat moves 305 to the top, and 300 and 301, the oldest, fall off.
            for (int release = 300; release < 312; ++release)
                state->addRecentFile(QStringLiteral("/data/bairoch.%1").arg(release));
            state->addRecentFile(QStringLiteral("/data/bairoch.305"));
            state->setImportFolder(QStringLiteral("/data"));
            state->setExportFolder(QStringLiteral("/out"));
            state->setUncheckedSuppliers({"Beta Labs", "All Commercial Enzymes"});
            state->setLeaveOutModifiedDNA(true);
            // An enzyme name with a comma inside, a set with no enzymes and an unchecked set must
            // each come back unchanged.
            state->setEnzymeSets({{"Freezer", {"EcoRI", "Hin, d III"}, true},
                                  {"Empty", {}, false},
                                  {"One", {"AatII"}, true}});
            // Any bytes serve as geometry here; they are only stored and read back.
            state->setWindowGeometry(QByteArrayLiteral("geometry"));
        }
        const auto again = keptIn(settings);
        QStringList recent{QStringLiteral("/data/bairoch.305")};
        for (int release : {311, 310, 309, 308, 307, 306, 304, 303, 302})
            recent.append(QStringLiteral("/data/bairoch.%1").arg(release));
        QCOMPARE(again->recentFiles(), recent);
        QCOMPARE(again->importFolder(), QStringLiteral("/data"));
        QCOMPARE(again->exportFolder(), QStringLiteral("/out"));
        QCOMPARE(again->uncheckedSuppliers(), (QStringList{"Beta Labs", "All Commercial Enzymes"}));
        QVERIFY(again->leaveOutModifiedDNA());
        QCOMPARE(again->enzymeSets(),
                 (QList<RememberedSet>{{"Freezer", {"EcoRI", "Hin, d III"}, true},
                                       {"Empty", {}, false},
                                       {"One", {"AatII"}, true}}));
        QCOMPARE(again->windowGeometry(), QByteArrayLiteral("geometry"));

        // Cleared values must be stored as empty.
        again->clearRecentFiles();
        again->setUncheckedSuppliers({});
        again->setEnzymeSets({});
        // cleared is opened while again still exists, so the setters must reach the file before
        // their state object goes away.
        const auto cleared = keptIn(settings);
        QCOMPARE(cleared->recentFiles(), QStringList());
        QCOMPARE(cleared->uncheckedSuppliers(), QStringList());
        QVERIFY(cleared->enzymeSets().isEmpty());
    }

    // A settings file damaged or written by hand: values of the wrong type and lists beyond their
    // bounds are left out, and dropped at the next save; the window starts all the same.
    void aCorruptSettingsFileIsReadWithinBounds() {
        QTemporaryDir folder;
        const QString settings = folder.filePath(QStringLiteral("Cleavora.conf"));
        {
            QFile file(settings);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // In INI form, @Rect(...) reads as a rectangle rather than a list of files, and an
            // unquoted value with commas reads as a list. That makes set 2's name "a, b" the wrong
            // type. The size claims 2147483647 sets, though only sets 1 to 3 have entries.
            QString text = QStringLiteral("[General]\nrecentFiles=@Rect(1 2 3 4)\n"
                                          "[export]\nenzymeSets\\size=2147483647\n"
                                          "enzymeSets\\1\\name=Freezer\n"
                                          "enzymeSets\\1\\enzymes=EcoRI, HindIII\n"
                                          "enzymeSets\\2\\name=a, b\n"
                                          "enzymeSets\\3\\name=Cloning\n"
                                          "uncheckedSuppliers=");
            // The 1500 names plus "last" are more than the limit, and only uncheckedSupplierLimit
            // of them are read.
            for (int supplier = 0; supplier < 1500; ++supplier)
                text += QStringLiteral("S%1, ").arg(supplier);
            text += QStringLiteral("last\n");
            file.write(text.toUtf8());
        }
        const auto state = keptIn(settings);
        QCOMPARE(state->recentFiles(), QStringList());
        // Set 2 is left out. Sets stored with no checked value come back checked, and Cloning,
        // stored with no enzymes, comes back empty.
        QCOMPARE(state->enzymeSets(), (QList<RememberedSet>{{"Freezer", {"EcoRI", "HindIII"}, true},
                                                            {"Cloning", {}, true}}));
        QCOMPARE(state->uncheckedSuppliers().size(), RememberedState::uncheckedSupplierLimit);
        // Saving what was read replaces the stored size with the 2 sets actually kept.
        state->setEnzymeSets(state->enzymeSets());
        QCOMPARE(QSettings(settings, QSettings::IniFormat).value("export/enzymeSets/size").toInt(),
                 2);

        // A geometry larger than any screen is not restored.
        QWidget huge;
        huge.resize(100000, 100000);
        // A geometry far beyond any screen is saved and then given to a new window.
        state->setWindowGeometry(huge.saveGeometry());
        Window window(keptIn(settings));
        QVERIFY(window.window.width() < 100000);
        QVERIFY(window.window.height() < 100000);
    }

    void theNextWindowStartsWhereTheLastLeftOff() {
        QTemporaryDir settingsFolder;
        const QString settings = settingsFolder.filePath(QStringLiteral("Cleavora.conf"));
        QTemporaryDir input;
        QTemporaryDir output;
        const Location release = writeFile(input, "bairoch.310", twoEnzymes);
        {
            Window first(keptIn(settings));
            first.dialogs->textFiles.push_back(release);
            first.window.importButton()->click();
            // Events are processed so the import has finished before its rows are touched.
            QCoreApplication::processEvents();
            first.window.summary()->files()->setChosen(1, false); // Beta Labs
            // Each queued file answers one Add Set. The two sets follow the supplier rows in
            // order, Freezer then Cloning.
            first.dialogs->setFiles.push_back(writeFile(input, "Freezer.txt", "EcoRI\n"));
            first.window.summary()->addSetAction()->trigger();
            first.dialogs->setFiles.push_back(writeFile(input, "Cloning.txt", "AatII\nEcoRI\n"));
            first.window.summary()->addSetAction()->trigger();
            first.window.summary()->files()->setChosen(3, false); // Freezer
            first.window.summary()->modifiedDNABox()->setChecked(true);
            // The queued folder answers the export's folder chooser, which is asked once.
            first.dialogs->folders.push_back(locationOf(output.path()));
            first.window.exportButton()->click();
            QCOMPARE(first.dialogs->folderRequests, 1);
            // The resize and close come last, so the geometry saved is the 700 by 500 one.
            first.window.resize(700, 500);
            first.window.close();
        }

        Window next(keptIn(settings));
        // The next window opens at the size the last one closed with, and modified DNA is still
        // left out, both in the box and in the filter.
        QCOMPARE(next.window.size(), QSize(700, 500));
        QVERIFY(next.window.summary()->modifiedDNABox()->isChecked());
        QVERIFY(next.window.summary()->files()->enzymeFilter().leaveOutModifiedDNA);
        next.window.importButton()->click();
        // The text chooser starts in the folder of the last import.
        QCOMPARE(next.dialogs->textFileStart, input.path());
        const QList<QAction*> recent = next.window.recentFilesMenu()->fileActions();
        QCOMPARE(recent.size(), 1);
        // The tooltip holds the full path of the remembered file.
        QCOMPARE(recent.front()->toolTip(), QDir(input.path()).filePath("bairoch.310"));

        // Reopening the file brings back both sets, in order, and the checks as they were: rows 1
        // (Beta Labs) and 3 (Freezer) off, and rows 0, 2 and 4 on.
        recent.front()->trigger();
        QCoreApplication::processEvents();
        SupplierFilesModel& files = *next.window.summary()->files();
        QCOMPARE(files.rowCount(), 5);
        QCOMPARE(files.sets(),
                 (std::vector<EnzymeSet>{{"Freezer", {"EcoRI"}}, {"Cloning", {"AatII", "EcoRI"}}}));
        const FileChoice choice = files.choice();
        QVERIFY(isChosen(choice, 0));
        QVERIFY(!isChosen(choice, 1));
        QVERIFY(isChosen(choice, 2));
        QVERIFY(!isChosen(choice, 3));
        QVERIFY(isChosen(choice, 4));
        // A set removed is gone from the next run too; the other keeps its check.
        files.removeSet(4);
        QCOMPARE(keptIn(settings)->enzymeSets(),
                 (QList<RememberedSet>{{"Freezer", {"EcoRI"}, false}}));
        next.window.exportButton()->click();
        // The folder chooser starts in the output folder chosen last time.
        QCOMPARE(next.dialogs->folderStart, output.path());
    }

    // A supplier remembered unchecked is found by its name, or by the one name that differs from
    // it only in case; two such names are two suppliers.
    void rememberedSuppliersMatchExactlyThenCaselessly() {
        QTemporaryDir settingsFolder;
        const QString settings = settingsFolder.filePath(QStringLiteral("Cleavora.conf"));
        QTemporaryDir input;
        // The two suppliers are renamed Acme and ACME, names that differ only in case. Each find
        // must succeed, since the fixture holds both original names.
        std::string twoAcmes(twoEnzymes);
        twoAcmes.replace(twoAcmes.find("Alpha Labs"), 10, "Acme");
        twoAcmes.replace(twoAcmes.find("Beta Labs"), 9, "ACME");
        struct Case {
            QStringList unchecked;
            std::string_view release;
            bool alphaChosen;
            bool betaChosen;
        };
        // Row 0 is the first supplier and row 1 the second. "BETA LABS" has one caseless match.
        // "ACME" and "Acme" each match one name exactly. "acme" matches no name exactly and two
        // caselessly, so both suppliers stay checked.
        const Case cases[] = {
            {{"BETA LABS"}, twoEnzymes, true, false},
            {{"ACME"}, twoAcmes, true, false},
            {{"Acme"}, twoAcmes, false, true},
            {{"acme"}, twoAcmes, true, true},
        };
        for (const Case& c : cases) {
            // Written through one state, then read by the window's own fresh state, as in a new
            // run.
            keptIn(settings)->setUncheckedSuppliers(c.unchecked);
            Window window(keptIn(settings));
            window.dialogs->textFiles.push_back(writeFile(input, "bairoch.310", c.release));
            window.window.importButton()->click();
            QCoreApplication::processEvents();
            const FileChoice choice = window.window.summary()->files()->choice();
            QCOMPARE(isChosen(choice, 0), c.alphaChosen);
            QCOMPARE(isChosen(choice, 1), c.betaChosen);
        }
        // Checked again, the supplier is no longer remembered under the other spelling.
        keptIn(settings)->setUncheckedSuppliers({"beta labs"});
        Window window(keptIn(settings));
        window.dialogs->textFiles.push_back(writeFile(input, "bairoch.310", twoEnzymes));
        window.window.importButton()->click();
        QCoreApplication::processEvents();
        window.window.summary()->files()->setChosen(1, true);
        QCOMPARE(keptIn(settings)->uncheckedSuppliers(), QStringList());
    }

    void aRecentFileThatWentAwayIsTakenOffWithAMessage() {
        QTemporaryDir folder;
        writeFile(folder, "bairoch.310", twoEnzymes);
        const QString kept = folder.filePath(QStringLiteral("bairoch.310"));
        const QString gone = folder.filePath(QStringLiteral("bairoch.309"));
        const auto state = std::make_shared<RememberedState>();
        state->addRecentFile(kept);
        // Added last, gone is first in the menu, as &1.
        state->addRecentFile(gone);
        Window test(state);
        RecentFilesMenu& menu = *test.window.recentFilesMenu();
        QCOMPARE(menu.fileActions().size(), 2);
        // Each entry shows an accelerator number, the file name and its folder with native
        // separators.
        QCOMPARE(
            menu.fileActions().front()->text(),
            QStringLiteral("&1 bairoch.309 (%1)").arg(QDir::toNativeSeparators(folder.path())));

        // Opening the missing file raises one warning and drops the file from the store and the
        // menu. The status line stays as it was at the start.
        menu.fileActions().front()->trigger();
        QCOMPARE(test.dialogs->alerts.size(), std::size_t{1});
        const Alert& alert = test.dialogs->alerts.front();
        QCOMPARE(alert.kind, Alert::Kind::Warning);
        QCOMPARE(alert.title, QStringLiteral("Recent file not found"));
        QCOMPARE(alert.message, QStringLiteral("\u201C%1\u201D is no longer there, so it was taken "
                                               "off the Open Recent menu.")
                                    .arg(QDir::toNativeSeparators(gone)));
        QCOMPARE(state->recentFiles(), QStringList{kept});
        QCOMPARE(menu.fileActions().size(), 1);
        QCOMPARE(test.window.statusLine()->text(), QString::fromUtf8(initialStatus));

        // The remaining file opens normally and raises no further alert.
        menu.fileActions().front()->trigger();
        QCoreApplication::processEvents();
        QCOMPARE(test.window.statusLine()->text(),
                 QStringLiteral("File contains 26 lines and 3 enzyme records"));
        QCOMPARE(test.dialogs->alerts.size(), std::size_t{1});

        // The last action of the menu is Clear Menu. With no files left, the menu is disabled.
        menu.actions().back()->trigger(); // Clear Menu
        QVERIFY(state->recentFiles().isEmpty());
        QVERIFY(menu.fileActions().isEmpty());
        QVERIFY(!menu.isEnabled());
    }
};

QTEST_MAIN(RememberedStateTest)
#include "RememberedStateTest.moc"
