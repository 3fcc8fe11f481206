#pragma once

// Where recognition sites, in IUPAC letters, start on the top strand of a DNA sequence. Each letter
// of a site matches the bases it stands for; a letter of the sequence other than A, C, G and T
// matches only N.

#include "rebase/DnaSequence.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace cleavora {

// The starts of `site` (counted from 0, ascending) read on the top strand. In a circular sequence a
// site may run across the end, and every start is below the sequence's length. A site that is
// empty, longer than the sequence or holds a character other than an IUPAC letter never occurs.
// Compares the site at every start: the plain twin of findSites.
[[nodiscard]] std::vector<std::size_t> findSitePlainly(const DnaSequence& sequence,
                                                       std::string_view site);

// A start as findSites keeps it: in 32 bits, as a genome's sites are counted in millions.
using SiteStart = std::uint32_t;
inline constexpr std::size_t longestIndexedSequence = std::numeric_limits<SiteStart>::max();

// findSitePlainly for each of `sites`, in their order, in one pass over the sequence: each site is
// filed under its most specific run of four letters, and only the sites filed under the four bases
// at hand are compared there. Expects a sequence of at most longestIndexedSequence bases.
[[nodiscard]] std::vector<std::vector<SiteStart>> findSites(const DnaSequence& sequence,
                                                            std::span<const std::string> sites);

} // namespace cleavora
