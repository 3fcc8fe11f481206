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

// The signed value a key byte's hundred-offset code stands for: 0 to 99 as they are, a code c of
// 100 or more as 100 - c.
[[nodiscard]] int hundredOffsetValue(std::uint8_t code) noexcept;

// Decodes every entry, or says why and where the bytes are not a RENZ file.
[[nodiscard]] std::variant<std::vector<RenzEntry>, RenzReadError>
readRenzData(std::span<const std::uint8_t> bytes);

} // namespace cleavora
