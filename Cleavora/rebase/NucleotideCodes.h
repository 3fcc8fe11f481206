#pragma once

// The IUPAC nucleotide letters as 4-bit sets of the bases they stand for: A = 1, C = 2, G = 4,
// T = 8, each ambiguity letter the union of its bases. U counts as T.

#include <array>
#include <cstdint>

namespace cleavora {

namespace detail {

constexpr std::array<std::uint8_t, 128> makeNucleotideSets() {
    std::array<std::uint8_t, 128> table{};
    table['A'] = 1;
    table['C'] = 2;
    table['M'] = 3;
    table['G'] = 4;
    table['R'] = 5;
    table['S'] = 6;
    table['V'] = 7;
    table['T'] = 8;
    table['U'] = 8;
    table['W'] = 9;
    table['Y'] = 10;
    table['H'] = 11;
    table['K'] = 12;
    table['D'] = 13;
    table['B'] = 14;
    table['N'] = 15;
    return table;
}

inline constexpr auto nucleotideSets = makeNucleotideSets();

} // namespace detail

// The set of an upper-case IUPAC letter; 0 for any other byte (lower case included).
[[nodiscard]] constexpr std::uint8_t nucleotideSet(char ascii) noexcept {
    const auto index = static_cast<unsigned char>(ascii);
    return index < detail::nucleotideSets.size() ? detail::nucleotideSets[index] : 0;
}

} // namespace cleavora
