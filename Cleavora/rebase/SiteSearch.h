#pragma once

// "Which enzymes cut this sequence?": recognition sites, in IUPAC letters, found in a DNA sequence
// on either strand.

#include "rebase/Records.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace cleavora {

// Why a text is not a DNA sequence: the first character that is not read, and where it stands
// (counted in characters from 1); no character when the text holds no base at all.
struct SequenceRefusal {
    std::string character;
    std::size_t position = 0;

    friend bool operator==(const SequenceRefusal&, const SequenceRefusal&) = default;
};

[[nodiscard]] std::string sequenceRefusalMessage(const SequenceRefusal& refusal);

// The bases of a sequence as typed or pasted from a GenBank file: A, C, G and T in either case,
// returned in upper case; blanks, digits and line ends are skipped. Any other character refuses the
// text.
[[nodiscard]] std::variant<std::string, SequenceRefusal> readDnaSequence(std::string_view text);

class SiteSearch {
public:
    // `bases`: upper-case A, C, G and T, as readDnaSequence gives them. In a circular sequence a
    // site may run across its end and its start.
    SiteSearch(std::string_view bases, bool circular);

    // Whether `site` occurs on either strand. Each IUPAC letter of the site matches the bases it
    // stands for (N any base); a site longer than the sequence, empty, or with any other character
    // ("?") never occurs. Linear in the sequence's length for a site of up to 64 letters.
    [[nodiscard]] bool occurs(std::string_view site) const;
    // Whether one of the entry's known sites occurs.
    [[nodiscard]] bool cuts(const REEnzyme& entry) const;

private:
    std::vector<std::uint8_t> bases_; // 0 to 3 for A, C, G, T; a circular sequence twice over
    std::size_t length_ = 0;
    bool circular_ = false;
};

} // namespace cleavora
