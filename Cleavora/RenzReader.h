#pragma once

// Reads a RENZ file back: for inspecting written files, for tests and for fuzzing.

#include "BinaryEnzyme.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace cleavora {

struct RenzEntry {
    std::size_t offset = 0; // of the entry in the file
    std::string name;       // the name field up to its first zero byte
    KeyBlock keys{};
    std::string site;
    std::vector<std::uint8_t> searchCodes;
    std::string comment;
};

struct RenzReadError {
    std::string message;
    std::size_t offset = 0; // where the problem is, always inside the input or at its end
};

// Decodes every entry, or says why and where the bytes are not a RENZ file.
[[nodiscard]] std::variant<std::vector<RenzEntry>, RenzReadError>
readRenzData(std::span<const std::uint8_t> bytes);

} // namespace cleavora
