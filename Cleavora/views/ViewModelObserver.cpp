/*
 * Subscribes for the observer's whole lifetime and folds each burst of announcements into one
 * emission of changed, queued on the event loop.
 */
#include "ViewModelObserver.h"

#include <utility>

namespace cleavora {

ViewModelObserver::ViewModelObserver(REBaseViewModel& viewModel)
    : viewModel_(viewModel),
      subscription_(viewModel.subscribe(
          [this](REBaseViewModel::Property property) { objectWillChange(property); })) {}

ViewModelObserver::~ViewModelObserver() {
    viewModel_.unsubscribe(subscription_);
}

void ViewModelObserver::objectWillChange(REBaseViewModel::Property property) {
    linesReplaced_ = linesReplaced_ || property == REBaseViewModel::Property::lines;
    // Only the first announcement posts the call; later ones only add to linesReplaced_, which the
    // call reads and resets.
    if (pending_)
        return;
    pending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            pending_ = false;
            emit changed(std::exchange(linesReplaced_, false));
        },
        Qt::QueuedConnection);
}

} // namespace cleavora
