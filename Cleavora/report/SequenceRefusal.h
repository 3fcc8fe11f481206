#pragma once

// Why a text is not a DNA sequence, as a value; describe() words it.

#include <cstddef>
#include <string>

namespace cleavora {

// The first character that is not read, and where it stands (counted in characters from 1); or,
// with no character, a text without bases or a FASTA file of `records` records (more than one).
struct SequenceRefusal {
    std::string character;
    std::size_t position = 0;
    std::size_t records = 0;

    friend bool operator==(const SequenceRefusal&, const SequenceRefusal&) = default;
};

[[nodiscard]] std::string describe(const SequenceRefusal& refusal);

} // namespace cleavora
