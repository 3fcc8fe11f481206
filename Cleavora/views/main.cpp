// cleavora: the desktop window that converts REBASE text files into RENZ enzyme lists.

#include "CleavoraApp.h"
#include "ContentView.h"
#include "Locations.h"
#include "SystemDialogs.h"
#include "TemporaryFiles.h"
#include "TextImportButton.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv) {
    // An export blocks the event loop, so a request to quit that comes as a signal meanwhile is
    // handled at once: the file being written is removed and the application ends.
    cleavora::removeTemporaryFileOnInterrupt();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Cleavora"));
    QApplication::setApplicationVersion(QStringLiteral(CLEAVORA_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("org.cleavora.Cleavora"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QApplication::translate("main", "Converts REBASE text files into RENZ enzyme lists."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption importOption(
        QStringLiteral("import"),
        QApplication::translate("main", "Import FILE into the first window."),
        QStringLiteral("FILE"));
    const QCommandLineOption screenshotOption(
        QStringLiteral("screenshot"),
        QApplication::translate("main", "Save a picture of the first window to FILE and quit."),
        QStringLiteral("FILE"));
    parser.addOptions({importOption, screenshotOption});
    parser.process(application);

    cleavora::CleavoraApp app(std::make_shared<cleavora::SystemDialogs>());
    cleavora::ContentView* window = app.openWindow();
    if (parser.isSet(importOption))
        window->importButton()->importOutcome(
            cleavora::locationFromLocalFile(parser.value(importOption)));

    if (parser.isSet(screenshotOption)) {
        // Queued behind the window's refresh after the import.
        QTimer::singleShot(0, window, [window, file = parser.value(screenshotOption)] {
            if (window->grab().save(file)) {
                QApplication::quit();
            } else {
                std::fprintf(stderr, "cleavora: cannot save %s\n", qPrintable(file));
                QApplication::exit(1);
            }
        });
    }
    return QApplication::exec();
}
