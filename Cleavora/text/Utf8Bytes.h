#pragma once

// Bytes and UTF-8: validation, decoding, and the scans for ASCII runs and line feeds that the
// import makes over whole files. Each scan has a plain version in `plain` beside its fast one;
// tests hold the two equal.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace cleavora {

[[nodiscard]] constexpr bool isAsciiByte(char byte) noexcept {
    return static_cast<unsigned char>(byte) < 0x80;
}

// Whether a carriage return and a line feed stand at `index`: one line end, and one character.
[[nodiscard]] constexpr bool isCrLfAt(std::string_view text, std::size_t index) noexcept {
    return index + 1 < text.size() && text[index] == '\r' && text[index + 1] == '\n';
}

// The length of the run of ASCII bytes that `bytes` starts with.
[[nodiscard]] std::size_t asciiPrefixLength(std::string_view bytes) noexcept;

[[nodiscard]] inline bool isAscii(std::string_view bytes) noexcept {
    return asciiPrefixLength(bytes) == bytes.size();
}

// The length of the longest prefix of `bytes` that is well-formed UTF-8; it ends between two
// code points.
[[nodiscard]] std::size_t wellFormedPrefixLength(std::string_view bytes) noexcept;

[[nodiscard]] inline bool isValidUtf8(std::string_view bytes) noexcept {
    return wellFormedPrefixLength(bytes) == bytes.size();
}

struct DecodedCodePoint {
    char32_t value;
    std::size_t length; // 0: no well-formed code point starts at the position
};

// The code point whose UTF-8 sequence starts at `index`; reads nothing outside `text`.
[[nodiscard]] DecodedCodePoint decodeAt(std::string_view text, std::size_t index) noexcept;

namespace plain {

[[nodiscard]] std::size_t asciiPrefixLength(std::string_view bytes) noexcept;
[[nodiscard]] std::size_t wellFormedPrefixLength(std::string_view bytes) noexcept;

[[nodiscard]] inline std::uint64_t lineFeedMask(const char* block) noexcept {
    std::uint64_t mask = 0;
    for (unsigned index = 0; index < 64; ++index)
        mask |= std::uint64_t{block[index] == '\n'} << index;
    return mask;
}

} // namespace plain

// Bit i set when block[i] is a line feed, for the 64 bytes at `block`.
[[nodiscard]] inline std::uint64_t lineFeedMask(const char* block) noexcept {
#if defined(__SSE2__)
    const __m128i lineFeed = _mm_set1_epi8('\n');
    const auto feedsIn = [&lineFeed](const char* bytes) {
        const __m128i loaded = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
        return static_cast<std::uint64_t>(
            static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(loaded, lineFeed))));
    };
    return feedsIn(block) | feedsIn(block + 16) << 16 | feedsIn(block + 32) << 32 |
           feedsIn(block + 48) << 48;
#else
    return plain::lineFeedMask(block);
#endif
}

// Calls `onLineFeed` with the offset of every line feed in `text`, in order. Lines of REBASE text
// are short, so the text is taken 64 bytes at a time rather than with a memchr call per line.
template <typename OnLineFeed>
void forEachLineFeed(std::string_view text, OnLineFeed&& onLineFeed) {
    const char* const bytes = text.data();
    std::size_t offset = 0;
    for (; offset + 64 <= text.size(); offset += 64) {
        for (std::uint64_t found = lineFeedMask(bytes + offset); found != 0; found &= found - 1)
            onLineFeed(offset + static_cast<std::size_t>(std::countr_zero(found)));
    }
    while (offset < text.size()) {
        const void* found = std::memchr(bytes + offset, '\n', text.size() - offset);
        if (found == nullptr)
            return;
        const auto feed = static_cast<std::size_t>(static_cast<const char*>(found) - bytes);
        onLineFeed(feed);
        offset = feed + 1;
    }
}

} // namespace cleavora
