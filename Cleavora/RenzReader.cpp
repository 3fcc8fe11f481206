/*
 * readRenzData answers every input with a RenzReadError at offset zero, decoding no entries.
 */
#include "RenzReader.h"

namespace cleavora {

std::variant<std::vector<RenzEntry>, RenzReadError> readRenzData(std::span<const std::uint8_t>) {
    return RenzReadError{"stub", 0};
}

} // namespace cleavora
