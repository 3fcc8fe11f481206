// cleavora: the desktop window that converts REBASE text files into RENZ enzyme lists.

#include "CleavoraApp.h"
#include "ContentView.h"
#include "EnzymeTable.h"
#include "EnzymeTableModel.h"
#include "ImportSummary.h"
#include "Locations.h"
#include "RememberedState.h"
#include "StartArguments.h"
#include "SystemDialogs.h"
#include "UnattendedDialogs.h"
#include "platform/TemporaryFiles.h"

#include <QApplication>
#include <QTableView>
#include <QTimer>

#include <cstdio>

namespace {

QStringList argumentsOf(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

// The picture shows the table sorted by name and the details of an enzyme that cuts outside its
// site, or of the first.
void showAnEnzyme(cleavora::EnzymeTable& table) {
    using cleavora::EnzymeTableModel;
    QTableView& view = *table.tableView();
    view.sortByColumn(EnzymeTableModel::NameColumn, Qt::AscendingOrder);
    const QAbstractItemModel& rows = *view.model();
    int chosen = 0;
    for (int row = 0; row < rows.rowCount(); ++row) {
        if (rows.index(row, EnzymeTableModel::NameColumn).data().toString() ==
            QStringLiteral("BsaI"))
            chosen = row;
    }
    view.setCurrentIndex(rows.index(chosen, EnzymeTableModel::NameColumn));
    view.scrollTo(view.currentIndex(), QAbstractItemView::PositionAtCenter);
}

void addSets(cleavora::ContentView& window, const QStringList& sets) {
    for (const QString& set : sets)
        window.addEnzymeSetFile(cleavora::locationFromLocalFile(set));
}

} // namespace

int main(int argc, char** argv) {
    // An export blocks the event loop, so a request to quit that comes as a signal meanwhile is
    // handled at once: the file being written is removed and the application ends.
    cleavora::removeTemporaryFileOnInterrupt();
    QApplication::setOrganizationName(QStringLiteral("Cleavora"));
    QApplication::setApplicationName(QStringLiteral("Cleavora"));
    QApplication::setApplicationVersion(QStringLiteral(CLEAVORA_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("org.cleavora.Cleavora"));
    // Before the application connects to a display, which --help and --version do not need.
    cleavora::answerHelpAndVersion(argumentsOf(argc, argv));

    QApplication application(argc, argv);
    const cleavora::StartArguments arguments =
        cleavora::parseStartArguments(QApplication::arguments());

    if (arguments.screenshot.isEmpty()) {
        cleavora::CleavoraApp app(
            std::make_shared<cleavora::SystemDialogs>(),
            std::make_shared<cleavora::RememberedState>(std::make_unique<QSettings>()));
        addSets(*app.start(arguments.file), arguments.sets);
        return QApplication::exec();
    }

    // A picture for scripts: nothing waits for a click, an alert makes the exit status 1, and what
    // the user's windows remember neither changes the picture nor is changed by it.
    const auto dialogs = std::make_shared<cleavora::UnattendedDialogs>(stderr);
    cleavora::CleavoraApp app(dialogs);
    cleavora::ContentView* window = app.start(arguments.file);
    addSets(*window, arguments.sets);
    // Queued behind the window's refresh after the import.
    QTimer::singleShot(0, window, [window, dialogs, file = arguments.screenshot] {
        showAnEnzyme(*window->enzymeTable());
        // The sets are the last rows of the files to export.
        window->summary()->fileTable()->scrollToBottom();
        // Texts set by the import wrap to more lines once their layouts have run, as they
        // have long before anyone looks at a shown window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        if (!window->grab().save(file)) {
            std::fprintf(stderr, "cleavora: cannot save %s\n", qPrintable(file));
            QApplication::exit(1);
            return;
        }
        QApplication::exit(dialogs->alerted() ? 1 : 0);
    });
    return QApplication::exec();
}
