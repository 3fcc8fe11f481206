#include "platform/LargePages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace cleavora {
namespace {

std::vector<std::string> numbered(std::size_t count) {
    std::vector<std::string> texts;
    for (std::size_t index = 0; index < count; ++index)
        texts.push_back("entry number " + std::to_string(index) + " of a long enough text");
    return texts;
}

// The buffers grow into new memory of their own; what they held must come along whole, in
// order, whether the memory is small or spans large pages.
TEST(LargePages, GrowingKeepsTheElementsInOrder) {
    for (const std::size_t count : {0u, 1u, 1000u, 100'000u}) {
        const std::vector<std::string> expected = numbered(count);
        std::vector<std::string> buffer = expected;
        reserveInLargePages(buffer, 2 * count + 1);
        EXPECT_EQ(buffer, expected);
        EXPECT_GE(buffer.capacity(), 2 * count + 1);

        const std::size_t capacity = buffer.capacity();
        reserveInLargePages(buffer, count); // never shrinks
        EXPECT_EQ(buffer.capacity(), capacity);
    }
}

TEST(LargePages, MakingRoomGrowsOnlyWhenFullAndAtLeastDoubles) {
    std::vector<unsigned char> bytes(10, 7);
    bytes.shrink_to_fit();
    const std::size_t capacity = bytes.capacity();
    makeRoomInLargePages(bytes, 1);
    EXPECT_GE(bytes.capacity(), 2 * capacity);
    EXPECT_EQ(bytes, std::vector<unsigned char>(10, 7));

    const std::size_t grown = bytes.capacity();
    makeRoomInLargePages(bytes, grown - bytes.size());
    EXPECT_EQ(bytes.capacity(), grown);
    makeRoomInLargePages(bytes, 10 * grown);
    EXPECT_GE(bytes.capacity(), bytes.size() + 10 * grown);
}

} // namespace
} // namespace cleavora
