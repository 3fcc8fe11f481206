#pragma once

// The thread that owns the converter state, and a way to hand work to it from another thread.

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace cleavora {

class MainThread {
public:
    virtual ~MainThread() = default;
    [[nodiscard]] virtual bool isCurrent() const = 0;
    // Runs `work` on the main thread later.
    virtual void post(std::function<void()> work) = 0;
};

// A main thread for programs without an event loop: the thread that made it is the main thread,
// and posted work runs when that thread calls runPending().
class MainThreadQueue final : public MainThread {
public:
    MainThreadQueue();
    // The queue of the calling thread, made on its first call and kept until the thread ends: work
    // posted to it outlives whoever posted it.
    [[nodiscard]] static std::shared_ptr<MainThreadQueue> ofThisThread();
    bool isCurrent() const override;
    void post(std::function<void()> work) override;
    // Runs the work posted so far; returns how many units ran. Call it on the main thread.
    std::size_t runPending();

private:
    std::thread::id owner_;
    std::mutex mutex_;
    std::deque<std::function<void()>> pending_;
};

} // namespace cleavora
