#include "ImportMemory.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#endif

namespace cleavora::cli {

namespace {

constexpr std::size_t megabyte = std::size_t{1} << 20;
// Blocks smaller than this always come from the heap.
constexpr std::size_t heapBlockLimit = 64 * megabyte;

} // namespace

ImportHeap::ImportHeap([[maybe_unused]] const std::string& input) {
#if defined(__GLIBC__) && defined(MADV_HUGEPAGE)
    mallopt(M_TRIM_THRESHOLD, -1);
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(heapBlockLimit));
    std::error_code error;
    const std::uintmax_t inputBytes = std::filesystem::file_size(input, error);
    if (error)
        return; // the import reports it
    constexpr std::size_t hugePage = 2 * megabyte;
    const auto stretch = static_cast<std::size_t>(
        std::min<std::uintmax_t>(2 * inputBytes + 8 * megabyte, 1024 * megabyte));
    // Every block the import asks for is then smaller than the threshold and comes from the heap.
    // Growing the heap once by a block of the stretch's size and freeing it leaves the stretch at
    // the top of the heap (it is never trimmed), where the next blocks are carved from.
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(std::max(stretch, heapBlockLimit)));
    void* const block = std::malloc(stretch - hugePage);
    if (block == nullptr)
        return;
    const auto begin = reinterpret_cast<std::uintptr_t>(block);
    const std::uintptr_t end = begin + (stretch - hugePage);
    std::free(block);
    const std::uintptr_t first = (begin + hugePage - 1) & ~(hugePage - 1);
    const std::uintptr_t last = end & ~(hugePage - 1);
    if (last <= first)
        return;
    madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
    // A block up to the boundary, less the allocator's header of the next one, holds the part of
    // the stretch that 2 MiB pages cannot back.
    constexpr std::size_t header = 2 * sizeof(std::size_t);
    if (first - begin > header)
        belowBoundary_ = std::malloc(first - begin - header);
#endif
}

ImportHeap::~ImportHeap() {
    std::free(belowBoundary_);
}

} // namespace cleavora::cli
