#pragma once

// Turns a converter state's change announcements into one `changed` signal, delivered from the
// event loop after the running operation has returned: the announcements come before each store,
// so the new values can be read only then. The signal says whether `lines` was among them.

#include "REBaseViewModel.h"

#include <QObject>

namespace cleavora {

class ViewModelObserver final : public QObject {
    Q_OBJECT

public:
    explicit ViewModelObserver(REBaseViewModel& viewModel);
    ~ViewModelObserver() override;
    ViewModelObserver(const ViewModelObserver&) = delete;
    ViewModelObserver& operator=(const ViewModelObserver&) = delete;

signals:
    void changed(bool linesReplaced);

private:
    void objectWillChange(REBaseViewModel::Property property);

    REBaseViewModel& viewModel_;
    REBaseViewModel::SubscriptionId subscription_;
    bool pending_ = false;
    bool linesReplaced_ = false;
};

} // namespace cleavora
