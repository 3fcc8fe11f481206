// cleavora: the desktop window that converts REBASE text files into RENZ enzyme lists.

#include "CleavoraApp.h"
#include "ContentView.h"
#include "StartArguments.h"
#include "SystemDialogs.h"
#include "platform/TemporaryFiles.h"

#include <QApplication>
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
    const cleavora::StartArguments arguments =
        cleavora::parseStartArguments(QApplication::arguments());

    cleavora::CleavoraApp app(std::make_shared<cleavora::SystemDialogs>());
    cleavora::ContentView* window = app.start(arguments.file);

    if (!arguments.screenshot.isEmpty()) {
        // Queued behind the window's refresh after the import.
        QTimer::singleShot(0, window, [window, file = arguments.screenshot] {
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
