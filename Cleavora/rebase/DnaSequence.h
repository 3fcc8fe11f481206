#pragma once

// A DNA sequence as a user gives it: typed or pasted bases, or a FASTA, GenBank or EMBL file.

#include "report/SequenceRefusal.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

namespace cleavora {

struct DnaSequence {
    // Upper-case IUPAC letters, U read as T.
    std::string bases;
    // The GenBank LOCUS or EMBL ID line calls the sequence circular.
    bool circular = false;

    friend bool operator==(const DnaSequence&, const DnaSequence&) = default;
};

// Reads plain bases, a FASTA record (its header and comment lines skipped), or the sequence after a
// GenBank ORIGIN or EMBL SQ line. Blanks, digits and line ends are skipped; the IUPAC letters are
// read in either case. Any other character refuses the text, as does a FASTA text of several
// records.
[[nodiscard]] std::variant<DnaSequence, SequenceRefusal> readDnaSequence(std::string_view text);

} // namespace cleavora
