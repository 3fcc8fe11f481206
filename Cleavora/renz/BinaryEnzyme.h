#pragma once

// An enzyme prepared for a RENZ file: the texts, search codes and key blocks the writer stores.

#include "rebase/Records.h"
#include "report/RenzFaults.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cleavora {

using KeyBlock = std::array<std::uint8_t, 18>;

// Every key block starts as a fresh copy of this.
inline constexpr KeyBlock keyTemplate{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0};

inline constexpr std::size_t maxNameBytes = 128;
inline constexpr std::size_t maxCommentCharacters = 32767;

// The texts are ASCII, one byte per character, cut to the format's limits.
struct BinaryREEnzyme {
    std::string nameStr;
    std::string commentStr;
    std::int16_t overhang = 0;
    std::int16_t cut1 = 0;
    std::int16_t cut2 = 0;
    std::string recognitionStr1;
    std::string recognitionStr2;
    std::vector<std::uint8_t> searchBin1;
    std::vector<std::uint8_t> searchBin2;
    KeyBlock keys1 = keyTemplate;
    KeyBlock keys2 = keyTemplate;
};

// One BinaryREEnzyme per enzyme, in order. Expects enzymes that renzRefusal() accepts.
[[nodiscard]] std::vector<BinaryREEnzyme> createBinaryEnzymes(const std::vector<REEnzyme>& enzymes);
[[nodiscard]] BinaryREEnzyme createBinaryEnzyme(const REEnzyme& enzyme);

// The 4-bit nucleotide set of every upper-case IUPAC letter (and U) of `text`; other characters
// give nothing.
[[nodiscard]] std::vector<std::uint8_t> asciiToBinary(std::string_view text);

// How many characters of `site` are not "N".
[[nodiscard]] std::size_t nonNCount(std::string_view site);

namespace plain {
// asciiToBinary and nonNCount without their shortcuts for ASCII text.
[[nodiscard]] std::vector<std::uint8_t> asciiToBinary(std::string_view text);
[[nodiscard]] std::size_t nonNCount(std::string_view site);
} // namespace plain

// A value v >= 0 stays v; a negative one becomes 100 + |v|.
[[nodiscard]] int hundredOffsetCode(int value) noexcept;

// Why the RENZ format cannot hold `enzyme`, or std::nullopt when it can: no recognition site, or
// a key byte of a written entry that cannot carry its value.
[[nodiscard]] std::optional<RenzRefusal> renzRefusal(const REEnzyme& enzyme);

} // namespace cleavora
