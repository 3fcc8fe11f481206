#pragma once

// Reads a RENZ file back: for inspecting written files, for tests and for fuzzing.

#include "renz/BinaryEnzyme.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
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

    friend bool operator==(const RenzEntry&, const RenzEntry&) = default;
};

// The signed value a key byte's hundred-offset code stands for: 0 to 99 as they are, a code c of
// 100 or more as 100 - c.
[[nodiscard]] int hundredOffsetValue(std::uint8_t code) noexcept;

// Decodes every entry, or says why and where the bytes are not a RENZ file.
[[nodiscard]] std::variant<std::vector<RenzEntry>, RenzReadError>
readRenzData(std::span<const std::uint8_t> bytes);

// Hands out the next bytes of a file: fills the start of the span it is given and returns how
// many bytes it wrote there, 0 at the end of the file.
using RenzByteSource = std::function<std::size_t(std::span<std::uint8_t>)>;
// Receives the next entry; returns false to stop the reading.
using RenzEntrySink = std::function<bool(RenzEntry&&)>;

// Decodes the entries as their bytes arrive, in the order and with the outcome of readRenzData,
// holding `windowBytes` of the file at a time, or the size of an entry that needs more (at most an
// entry's largest size, about 98 KB). The default window never needs to grow; a small one makes
// every step of the reading happen on a small file, for tests and fuzzing.
// Returns the error, or std::nullopt when the file ended after a whole entry or the sink stopped.
[[nodiscard]] std::optional<RenzReadError>
readRenzEntries(const RenzByteSource& source, const RenzEntrySink& sink,
                std::size_t windowBytes = std::size_t{1} << 20);

} // namespace cleavora
