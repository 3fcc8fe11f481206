#pragma once

// Large working buffers in 2 MiB pages. On a 1,000,000-entry import, faulting in and zeroing the
// buffers 4 KiB at a time cost as much as all the parsing (docs/performance.md). It is advice
// only: where the kernel does not follow it, or the system has no such advice, the pages come as
// they are touched, as for any other memory.

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <type_traits>
#include <vector>

namespace cleavora {

// Asks for the whole 2 MiB pages inside [data, data + bytes) to be backed by large pages.
void adviseLargePages(const void* data, std::size_t bytes) noexcept;

// reserve(), with the new memory advised before the elements move into it, so that the move
// faults in large pages.
template <typename T> void reserveInLargePages(std::vector<T>& buffer, std::size_t count) {
    // Elements that moved before a throw would be lost; reserve() itself would copy them.
    static_assert(std::is_nothrow_move_constructible_v<T>);
    if (count <= buffer.capacity())
        return;
    std::vector<T> larger;
    larger.reserve(count);
    adviseLargePages(larger.data(), larger.capacity() * sizeof(T));
    larger.insert(larger.end(), std::make_move_iterator(buffer.begin()),
                  std::make_move_iterator(buffer.end()));
    buffer.swap(larger);
}

// Makes room for `extra` more elements, at least doubling the capacity as push_back would, with
// the new memory advised.
template <typename T> void makeRoomInLargePages(std::vector<T>& buffer, std::size_t extra) {
    if (buffer.capacity() - buffer.size() < extra)
        reserveInLargePages(buffer, std::max(buffer.size() + extra, 2 * buffer.capacity()));
}

} // namespace cleavora
