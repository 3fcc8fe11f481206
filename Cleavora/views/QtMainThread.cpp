/*
 * The main thread is the thread of the QCoreApplication instance, so isCurrent is false when there
 * is none.
 */
#include "QtMainThread.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

namespace cleavora {

bool QtMainThread::isCurrent() const {
    const QCoreApplication* application = QCoreApplication::instance();
    return application != nullptr && QThread::currentThread() == application->thread();
}

void QtMainThread::post(std::function<void()> work) {
    // The call is queued even from the main thread, so work runs later from the event loop, never
    // inside the caller.
    if (QCoreApplication* application = QCoreApplication::instance())
        QMetaObject::invokeMethod(application, std::move(work), Qt::QueuedConnection);
}

} // namespace cleavora
