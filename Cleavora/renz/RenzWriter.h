#pragma once

// The bytes of a RENZ file: "VERS", the format version 0x01 0x10, then one or two entries per
// enzyme. Integers are big-endian.

#include "renz/BinaryEnzyme.h"

#include <array>
#include <cstdint>
#include <vector>

namespace cleavora {

[[nodiscard]] std::array<std::uint8_t, 2> makeBigEndianData16(std::int16_t value) noexcept;
[[nodiscard]] std::array<std::uint8_t, 4> makeBigEndianData32(std::int32_t value) noexcept;

// The enzyme's first entry, and its second when recognitionStr2 is not empty.
[[nodiscard]] std::vector<std::uint8_t> createEnzymeData(const BinaryREEnzyme& enzyme);
void appendEnzymeData(std::vector<std::uint8_t>& out, const BinaryREEnzyme& enzyme);
// The number of bytes appendEnzymeData adds for `enzyme`.
[[nodiscard]] std::size_t enzymeDataSize(const BinaryREEnzyme& enzyme) noexcept;

// The six header bytes.
inline constexpr std::array<std::uint8_t, 6> renzHeader{0x56, 0x45, 0x52, 0x53, 0x01, 0x10};

// The whole file: the header, then every enzyme's entries in order.
[[nodiscard]] std::vector<std::uint8_t>
createBinaryData(const std::vector<BinaryREEnzyme>& enzymes);

} // namespace cleavora
