#pragma once

// Running out of memory as a failure like any other: the operation that ran out reports it and
// leaves the state as it was, instead of the exception ending the program.

#include <new>
#include <stdexcept>

namespace cleavora {

// The result of `work`, or of `onExhausted` when memory runs out on the way: std::bad_alloc, or
// std::length_error from a container asked to grow past what it can hold, which for the sizes here
// means the same.
template <typename Work, typename OnExhausted>
auto unlessMemoryRunsOut(Work&& work, OnExhausted&& onExhausted) -> decltype(work()) {
    try {
        return work();
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
    return onExhausted();
}

} // namespace cleavora
