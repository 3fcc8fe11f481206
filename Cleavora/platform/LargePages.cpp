/*
 * Rounds the range inward to whole 2 MiB pages and advises only those with MADV_HUGEPAGE; it does
 * nothing where the flag is not defined.
 */
#include "platform/LargePages.h"

#include <cstdint>
#include <sys/mman.h>

namespace cleavora {
namespace {

constexpr std::uintptr_t largePage = std::uintptr_t{2} << 20;

} // namespace

void adviseLargePages(const void* data, std::size_t bytes) noexcept {
#if defined(MADV_HUGEPAGE)
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    // The start rounds up and the end rounds down. For example, 4 MiB from 0x1FF000 gives 0x200000
    // to 0x400000, which is one large page.
    const std::uintptr_t first = (start + largePage - 1) & ~(largePage - 1);
    const std::uintptr_t end = (start + bytes) & ~(largePage - 1);
    // A range with no whole page inside it gives end <= first and is skipped.
    if (end > first)
        ::madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
#else
    (void)data;
    (void)bytes;
#endif
}

} // namespace cleavora
