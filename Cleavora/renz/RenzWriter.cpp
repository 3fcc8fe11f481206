/*
 * Serializes prepared enzymes into RENZ bytes. Each BinaryREEnzyme gives one entry, or two when
 * recognitionStr2 is not empty; the second repeats the name with an empty comment. An entry is a
 * zero-padded 128-byte name, the 18 key bytes, the site and the search codes each behind a 16-bit
 * length, two zero bytes, the comment behind its length, and eight zero bytes. enzymeDataSize
 * mirrors appendEnzymeData so that createEnzymeData and createBinaryData can reserve the whole
 * output at once; a change to the layout must change both.
 */
#include "renz/RenzWriter.h"

#include <algorithm>
#include <span>
#include <string_view>

namespace cleavora {

namespace {

// The widest value a length field holds: it is a signed 16-bit integer and never negative.
constexpr std::size_t maxFieldLength = 32767;
// 128 name bytes + 18 key bytes + three 2-byte length fields + 2 reserved bytes + 8 trailing bytes
// = 162; only the counted fields vary.
constexpr std::size_t entryFixedBytes = 162;

// Clamping keeps every length non-negative as a signed 16-bit value; a 40000-byte comment, for
// example, is written as its first 32767 bytes.
std::size_t fieldLength(std::size_t size) noexcept {
    return std::min(size, maxFieldLength);
}

void appendBytes(std::vector<std::uint8_t>& out, std::span<const std::uint8_t> bytes) {
    out.insert(out.end(), bytes.begin(), bytes.end());
}

void appendBytes(std::vector<std::uint8_t>& out, std::string_view text) {
    out.insert(out.end(), text.begin(), text.end());
}

// Lengths arrive already clamped to 32767, so the cast to int16_t never turns negative and the
// high bit, which readRenzData refuses, stays clear.
void appendLength(std::vector<std::uint8_t>& out, std::size_t length) {
    appendBytes(out, makeBigEndianData16(static_cast<std::int16_t>(length)));
}

// A length field and the bytes it counts; the texts are ASCII, so characters are bytes.
void appendCounted(std::vector<std::uint8_t>& out, std::string_view text) {
    // Writes the clamped length, then exactly that many bytes, so a field and its count always
    // agree.
    const std::size_t length = fieldLength(text.size());
    appendLength(out, length);
    appendBytes(out, text.substr(0, length));
}

void appendCounted(std::vector<std::uint8_t>& out, std::span<const std::uint8_t> bytes) {
    const std::size_t length = fieldLength(bytes.size());
    appendLength(out, length);
    appendBytes(out, bytes.first(length));
}

void appendEntry(std::vector<std::uint8_t>& out, std::string_view name, const KeyBlock& keys,
                 std::string_view site, std::span<const std::uint8_t> searchCodes,
                 std::string_view comment) {
    const std::string_view nameField = name.substr(0, maxNameBytes);
    appendBytes(out, nameField);
    // A name of exactly 128 bytes gets no zero byte; a shorter one is padded with zeros to fill
    // the fixed field.
    out.insert(out.end(), maxNameBytes - nameField.size(), 0);
    appendBytes(out, keys);
    appendCounted(out, site);
    appendCounted(out, searchCodes);
    appendBytes(out, makeBigEndianData16(0));
    appendCounted(out, comment);
    appendBytes(out, makeBigEndianData32(0));
    appendBytes(out, makeBigEndianData32(0));
}

std::size_t entrySize(std::size_t site, std::size_t searchCodes, std::size_t comment) noexcept {
    return entryFixedBytes + fieldLength(site) + fieldLength(searchCodes) + fieldLength(comment);
}

} // namespace

std::size_t enzymeDataSize(const BinaryREEnzyme& enzyme) noexcept {
    std::size_t size = entrySize(enzyme.recognitionStr1.size(), enzyme.searchBin1.size(),
                                 enzyme.commentStr.size());
    // Counts the second entry with a zero-length comment, matching appendEnzymeData, which writes
    // that entry with an empty one.
    if (!enzyme.recognitionStr2.empty())
        size += entrySize(enzyme.recognitionStr2.size(), enzyme.searchBin2.size(), 0);
    return size;
}

std::array<std::uint8_t, 2> makeBigEndianData16(std::int16_t value) noexcept {
    // Converting to unsigned keeps the two's-complement bits, so -1 gives 0xFF 0xFF.
    const auto bits = static_cast<std::uint16_t>(value);
    return {static_cast<std::uint8_t>(bits >> 8), static_cast<std::uint8_t>(bits & 0xFF)};
}

std::array<std::uint8_t, 4> makeBigEndianData32(std::int32_t value) noexcept {
    const auto bits = static_cast<std::uint32_t>(value);
    return {static_cast<std::uint8_t>(bits >> 24), static_cast<std::uint8_t>((bits >> 16) & 0xFF),
            static_cast<std::uint8_t>((bits >> 8) & 0xFF), static_cast<std::uint8_t>(bits & 0xFF)};
}

void appendEnzymeData(std::vector<std::uint8_t>& out, const BinaryREEnzyme& enzyme) {
    appendEntry(out, enzyme.nameStr, enzyme.keys1, enzyme.recognitionStr1, enzyme.searchBin1,
                enzyme.commentStr);
    if (!enzyme.recognitionStr2.empty())
        appendEntry(out, enzyme.nameStr, enzyme.keys2, enzyme.recognitionStr2, enzyme.searchBin2,
                    {});
}

std::vector<std::uint8_t> createEnzymeData(const BinaryREEnzyme& enzyme) {
    std::vector<std::uint8_t> data;
    data.reserve(enzymeDataSize(enzyme));
    appendEnzymeData(data, enzyme);
    return data;
}

std::vector<std::uint8_t> createBinaryData(const std::vector<BinaryREEnzyme>& enzymes) {
    // The sizes are summed first so that a single reserve covers the header and every entry.
    std::size_t size = renzHeader.size();
    for (const BinaryREEnzyme& enzyme : enzymes)
        size += enzymeDataSize(enzyme);
    std::vector<std::uint8_t> data(renzHeader.begin(), renzHeader.end());
    data.reserve(size);
    for (const BinaryREEnzyme& enzyme : enzymes)
        appendEnzymeData(data, enzyme);
    return data;
}

} // namespace cleavora
