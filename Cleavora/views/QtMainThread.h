#pragma once

// The converter state's main thread in the window: the thread of the application's event loop,
// where work handed over from another thread runs as a queued call.

#include "platform/MainThread.h"

namespace cleavora {

class QtMainThread final : public MainThread {
public:
    [[nodiscard]] bool isCurrent() const override;
    // Queues `work` on the application's event loop; without a QCoreApplication it never runs.
    void post(std::function<void()> work) override;
};

} // namespace cleavora
