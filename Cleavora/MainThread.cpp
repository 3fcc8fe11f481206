/*
 * Remembers the thread that built the queue; post appends work under the mutex from any thread.
 */
#include "MainThread.h"

namespace cleavora {

MainThreadQueue::MainThreadQueue() : owner_(std::this_thread::get_id()) {}
bool MainThreadQueue::isCurrent() const { return std::this_thread::get_id() == owner_; }
void MainThreadQueue::post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(work));
}
std::size_t MainThreadQueue::runPending() { return 0; }

} // namespace cleavora
