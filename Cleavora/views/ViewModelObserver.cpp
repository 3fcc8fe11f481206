#include "ViewModelObserver.h"

namespace cleavora {

ViewModelObserver::ViewModelObserver(REBaseViewModel& viewModel)
    : viewModel_(viewModel), subscription_(viewModel.subscribe([this] { objectWillChange(); })) {}

ViewModelObserver::~ViewModelObserver() {
    viewModel_.unsubscribe(subscription_);
}

void ViewModelObserver::objectWillChange() {
    if (pending_)
        return;
    pending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            pending_ = false;
            emit changed();
        },
        Qt::QueuedConnection);
}

} // namespace cleavora
