#pragma once

// The application's window group: every window is a new ContentView with its own converter
// state. File > New Window opens another; closing one leaves the others alone, and the
// application quits when the last one closes.

#include "Dialogs.h"
#include "RememberedState.h"

#include <QList>
#include <QObject>
#include <QString>

#include <memory>

namespace cleavora {

class ContentView;

class CleavoraApp final : public QObject {
    Q_OBJECT

public:
    // Every window shows `dialogs` and shares `remembered`.
    explicit CleavoraApp(
        std::shared_ptr<Dialogs> dialogs,
        std::shared_ptr<RememberedState> remembered = std::make_shared<RememberedState>(),
        QObject* parent = nullptr);
    ~CleavoraApp() override;

    // Opens and shows a new window, placed a little below and right of `after` when given.
    ContentView* openWindow(const ContentView* after = nullptr);
    // Opens the first window and imports `file` into it, unless `file` is empty.
    ContentView* start(const QString& file);
    // The open windows, oldest first.
    [[nodiscard]] QList<ContentView*> windows() const;

private:
    std::shared_ptr<Dialogs> dialogs_;
    std::shared_ptr<RememberedState> remembered_;
    QList<ContentView*> windows_;
};

} // namespace cleavora
