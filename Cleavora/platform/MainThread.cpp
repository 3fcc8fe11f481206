#include "platform/MainThread.h"

#include <cassert>

namespace cleavora {

MainThreadQueue::MainThreadQueue() : owner_(std::this_thread::get_id()) {}

std::shared_ptr<MainThreadQueue> MainThreadQueue::ofThisThread() {
    thread_local const auto queue = std::make_shared<MainThreadQueue>();
    return queue;
}

bool MainThreadQueue::isCurrent() const {
    return std::this_thread::get_id() == owner_;
}

void MainThreadQueue::post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(work));
}

std::size_t MainThreadQueue::runPending() {
    assert(isCurrent());
    // Take the batch out under the lock and run it without: work may post more work, and other
    // threads may post meanwhile; both run on the next call.
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(pending_);
    }
    for (auto& work : batch)
        work();
    return batch.size();
}

} // namespace cleavora
