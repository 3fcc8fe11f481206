/*
 * Scans byte strings for ASCII runs and well-formed UTF-8, using ICU's U8_NEXT to decode one code
 * point at a time. The fast asciiPrefixLength tests eight bytes at a time as 64-bit words, then
 * passes the rest to the plain byte loop. wellFormedPrefixLength alternates that ASCII skip with a
 * single decode, so only non-ASCII positions reach ICU. The plain versions do the same work with
 * no word tests.
 */
#include "text/Utf8Bytes.h"

#include <unicode/utf8.h>

#include <algorithm>

namespace cleavora {

namespace {

constexpr std::uint64_t highBits = 0x8080808080808080ULL;

// memcpy reads eight bytes at any alignment without breaking aliasing rules; byte order does not
// matter, since the mask tests each byte's high bit alike.
[[nodiscard]] std::uint64_t wordAt(const char* bytes) noexcept {
    std::uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

} // namespace

std::size_t asciiPrefixLength(std::string_view bytes) noexcept {
    const char* const data = bytes.data();
    std::size_t index = 0;
    // ASCII runs are nearly all of a release; they are tested a word at a time.
    while (index + 32 <= bytes.size() && ((wordAt(data + index) | wordAt(data + index + 8) |
                                           wordAt(data + index + 16) | wordAt(data + index + 24)) &
                                          highBits) == 0)
        index += 32;
    // A word with any high bit set holds a non-ASCII byte, and the loop stops on it. Example: 13
    // ASCII bytes skip the 32-byte loop; this loop takes 8, and the plain scan counts the last 5.
    while (index + 8 <= bytes.size() && (wordAt(data + index) & highBits) == 0)
        index += 8;
    // The plain scan finishes the tail of fewer than eight bytes and finds the exact non-ASCII
    // byte inside the word that stopped the loops.
    return index + plain::asciiPrefixLength(bytes.substr(index));
}

std::size_t wellFormedPrefixLength(std::string_view bytes) noexcept {
    std::size_t end = 0;
    for (;;) {
        // Skipping ASCII first leaves the per-code-point decode to non-ASCII bytes alone.
        end += asciiPrefixLength(bytes.substr(end));
        if (end == bytes.size())
            return end;
        const std::size_t length = decodeAt(bytes, end).length;
        // A zero length means no well-formed sequence starts here, so the prefix ends before it.
        if (length == 0)
            return end;
        end += length;
    }
}

DecodedCodePoint decodeAt(std::string_view text, std::size_t index) noexcept {
    // A position at or past the end gives length 0, the same as ill-formed input.
    if (index >= text.size())
        return {0xFFFD, 0};
    // A sequence has at most four bytes, so ICU's 32-bit offsets see only those.
    const auto* const bytes = reinterpret_cast<const std::uint8_t*>(text.data() + index);
    // Example: with 2 bytes left the length is 2, so a 3-byte lead byte counts as truncated rather
    // than reading past the text.
    const auto length = static_cast<std::int32_t>(std::min<std::size_t>(text.size() - index, 4));
    std::int32_t offset = 0;
    UChar32 codePoint = 0;
    U8_NEXT(bytes, offset, length, codePoint);
    // U8_NEXT gives a negative code point for an ill-formed or truncated sequence.
    if (codePoint < 0)
        return {0xFFFD, 0};
    // offset has advanced by the number of bytes the sequence took.
    return {static_cast<char32_t>(codePoint), static_cast<std::size_t>(offset)};
}

namespace plain {

std::size_t asciiPrefixLength(std::string_view bytes) noexcept {
    return static_cast<std::size_t>(std::find_if_not(bytes.begin(), bytes.end(), isAsciiByte) -
                                    bytes.begin());
}

std::size_t wellFormedPrefixLength(std::string_view bytes) noexcept {
    std::size_t end = 0;
    while (end < bytes.size()) {
        const std::size_t length = decodeAt(bytes, end).length;
        if (length == 0)
            break;
        end += length;
    }
    return end;
}

} // namespace plain

} // namespace cleavora
