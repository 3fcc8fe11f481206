/*
 * Sets the wait cursor when constructed and restores the previous cursor when destroyed.
 */
#include "BusyCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace cleavora {

BusyCursor::BusyCursor() {
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

BusyCursor::~BusyCursor() {
    QGuiApplication::restoreOverrideCursor();
}

} // namespace cleavora
