#pragma once

// What holds for every RENZ file that readRenzData decodes: the entries lie back to back from the
// end of the header to the end of the file, and every decoded field is exactly the bytes of its
// place in the entry, with each length field giving the number of bytes that follow it.

#include "FuzzCheck.h"
#include "renz/RenzReader.h"
#include "renz/RenzWriter.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace cleavora::fuzzing {

inline std::size_t bigEndian16At(std::span<const std::uint8_t> bytes, std::size_t offset) {
    FUZZ_CHECK(offset + 2 <= bytes.size());
    return static_cast<std::size_t>(bytes[offset]) << 8 | bytes[offset + 1];
}

inline bool sameBytes(std::span<const std::uint8_t> bytes, std::size_t offset,
                      std::span<const std::uint8_t> expected) {
    return offset + expected.size() <= bytes.size() &&
           std::equal(expected.begin(), expected.end(), bytes.begin() + offset);
}

inline std::span<const std::uint8_t> asBytes(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Checks one decoded entry against the file and returns the offset just past it.
inline std::size_t checkEntryLayout(std::span<const std::uint8_t> bytes, const RenzEntry& entry) {
    const std::size_t at = entry.offset;
    FUZZ_CHECK(at + 162 <= bytes.size());

    FUZZ_CHECK(entry.name.size() <= maxNameBytes);
    FUZZ_CHECK(entry.name.find('\0') == std::string::npos);
    FUZZ_CHECK(sameBytes(bytes, at, asBytes(entry.name)));
    FUZZ_CHECK(entry.name.size() == maxNameBytes || bytes[at + entry.name.size()] == 0);
    FUZZ_CHECK(sameBytes(bytes, at + 128, entry.keys));

    const std::size_t siteLength = bigEndian16At(bytes, at + 146);
    FUZZ_CHECK(siteLength == entry.site.size());
    FUZZ_CHECK(sameBytes(bytes, at + 148, asBytes(entry.site)));

    const std::size_t codesAt = at + 148 + siteLength;
    FUZZ_CHECK(bigEndian16At(bytes, codesAt) == entry.searchCodes.size());
    FUZZ_CHECK(sameBytes(bytes, codesAt + 2, entry.searchCodes));

    const std::size_t commentAt = codesAt + 2 + entry.searchCodes.size() + 2;
    FUZZ_CHECK(bigEndian16At(bytes, commentAt) == entry.comment.size());
    FUZZ_CHECK(sameBytes(bytes, commentAt + 2, asBytes(entry.comment)));

    const std::size_t end = commentAt + 2 + entry.comment.size() + 8;
    FUZZ_CHECK(end ==
               at + 162 + entry.site.size() + entry.searchCodes.size() + entry.comment.size());
    FUZZ_CHECK(end <= bytes.size());
    return end;
}

// Checks a whole decoded file: header, entries back to back, nothing left over.
inline void checkFileLayout(std::span<const std::uint8_t> bytes,
                            const std::vector<RenzEntry>& entries) {
    FUZZ_CHECK(sameBytes(bytes, 0, renzHeader));
    std::size_t next = renzHeader.size();
    for (const RenzEntry& entry : entries) {
        FUZZ_CHECK(entry.offset == next);
        next = checkEntryLayout(bytes, entry);
    }
    FUZZ_CHECK(next == bytes.size());
}

} // namespace cleavora::fuzzing
