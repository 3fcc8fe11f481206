/*
 * Makes outside text fit to print by walking it one UTF-8 sequence at a time with ICU's U8_NEXT.
 * Ordinary code points are copied byte for byte, while control bytes, ill-formed bytes, C1
 * controls and bidirectional marks become visible escapes. quotedName puts that result between
 * curly quotes.
 */
#include "report/Quoting.h"

#include <unicode/utf8.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace cleavora {

namespace {

bool isShownEscaped(char32_t codePoint) {
    return (codePoint >= 0x80 && codePoint <= 0x9F) || codePoint == 0x200E || codePoint == 0x200F ||
           (codePoint >= 0x202A && codePoint <= 0x202E) ||
           (codePoint >= 0x2066 && codePoint <= 0x2069);
}

} // namespace

std::string escapedForDisplay(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    char escape[16];
    while (!text.empty()) {
        // ICU counts in 32-bit units: a longer text goes in parts, each ended before a sequence
        // that would not fit whole.
        std::size_t partSize = std::min<std::size_t>(text.size(), std::size_t{1} << 30);
        // If the 2^30-byte cut lands on a continuation byte, step back over at most three of them,
        // the most one UTF-8 sequence holds, so the part ends just before that sequence's lead
        // byte.
        for (int back = 0; back < 3 && partSize < text.size() &&
                           U8_IS_TRAIL(static_cast<std::uint8_t>(text[partSize]));
             ++back)
            --partSize;
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
        const auto length = static_cast<std::int32_t>(partSize);
        std::int32_t next = 0;
        while (next < length) {
            const std::int32_t start = next;
            UChar32 codePoint = 0;
            U8_NEXT(bytes, next, length, codePoint);
            // U8_NEXT gives a negative value for an ill-formed sequence, so this test catches
            // those too, and each byte it passed over is shown as \xHH.
            if (codePoint < 0x20 || codePoint == 0x7F) {
                // A control byte, or each byte of a sequence that is no UTF-8.
                for (std::int32_t index = start; index < next; ++index) {
                    std::snprintf(escape, sizeof escape, "\\x%02X", bytes[index]);
                    shown += escape;
                }
            } else if (isShownEscaped(static_cast<char32_t>(codePoint))) {
                std::snprintf(escape, sizeof escape, "\\u{%04X}", static_cast<unsigned>(codePoint));
                shown += escape;
            } else {
                shown.append(text.substr(static_cast<std::size_t>(start),
                                         static_cast<std::size_t>(next - start)));
            }
        }
        text.remove_prefix(partSize);
    }
    return shown;
}

std::string quotedName(std::string_view name) {
    return "\u201C" + escapedForDisplay(name) + "\u201D";
}

} // namespace cleavora
