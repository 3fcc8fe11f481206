/*
 * Each conversion returns an empty result, hundredOffsetCode returns its argument unchanged, and
 * renzRefusal never refuses, so the export skips no enzyme.
 */
#include "BinaryEnzyme.h"

namespace cleavora {

std::vector<BinaryREEnzyme> createBinaryEnzymes(const std::vector<REEnzyme>&) { return {}; }
BinaryREEnzyme createBinaryEnzyme(const REEnzyme&) { return {}; }
std::vector<std::uint8_t> asciiToBinary(std::string_view) { return {}; }
int hundredOffsetCode(int value) noexcept { return value; }
std::optional<std::string> renzRefusal(const REEnzyme&) { return std::nullopt; }

} // namespace cleavora
