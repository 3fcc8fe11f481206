/*
 * Creates and tracks the application's windows. Each ContentView gets the shared dialogs and
 * remembered state, and its own file services. It deletes itself when closed and leaves windows_
 * when destroyed. A window's New Window request opens a sibling offset from it.
 */
#include "CleavoraApp.h"

#include "ContentView.h"
#include "Locations.h"
#include "TextImportButton.h"

namespace cleavora {

namespace {

// A window reads regular files alone: opening a pipe or a device would block it, or never end.
ViewModelServices windowServices() {
    ViewModelServices services;
    services.files =
        std::make_shared<LocalFileServices>(FileReading::Copied, ReadableFiles::RegularOnly);
    return services;
}

} // namespace

CleavoraApp::CleavoraApp(std::shared_ptr<Dialogs> dialogs,
                         std::shared_ptr<RememberedState> remembered, QObject* parent)
    : QObject(parent), dialogs_(std::move(dialogs)), remembered_(std::move(remembered)) {}

CleavoraApp::~CleavoraApp() {
    // The list is copied because deleting a window fires its destroyed handler, which removes it
    // from windows_ while qDeleteAll is still walking the list.
    const QList<ContentView*> open = windows_;
    qDeleteAll(open);
}

ContentView* CleavoraApp::openWindow(const ContentView* after) {
    auto* window = new ContentView(dialogs_, windowServices(), remembered_);
    window->setAttribute(Qt::WA_DeleteOnClose);
    connect(window, &ContentView::newWindowRequested, this, [this, window] { openWindow(window); });
    // After destruction the captured pointer is only compared, never dereferenced.
    connect(window, &QObject::destroyed, this, [this, window] { windows_.removeAll(window); });
    windows_.append(window);
    if (after != nullptr)
        window->move(after->pos() + QPoint(32, 32));
    window->show();
    return window;
}

ContentView* CleavoraApp::start(const QString& file) {
    ContentView* window = openWindow();
    if (!file.isEmpty())
        window->importButton()->importOutcome(locationFromLocalFile(file));
    return window;
}

QList<ContentView*> CleavoraApp::windows() const {
    return windows_;
}

} // namespace cleavora
