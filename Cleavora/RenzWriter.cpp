/*
 * Defines the big-endian converters and the enzyme and file encoders; each returns a zero-filled
 * array or an empty vector, and appendEnzymeData leaves the buffer unchanged.
 */
#include "RenzWriter.h"

namespace cleavora {

std::array<std::uint8_t, 2> makeBigEndianData16(std::int16_t) noexcept { return {}; }
std::array<std::uint8_t, 4> makeBigEndianData32(std::int32_t) noexcept { return {}; }
std::vector<std::uint8_t> createEnzymeData(const BinaryREEnzyme&) { return {}; }
void appendEnzymeData(std::vector<std::uint8_t>&, const BinaryREEnzyme&) {}
std::vector<std::uint8_t> createBinaryData(const std::vector<BinaryREEnzyme>&) { return {}; }

} // namespace cleavora
