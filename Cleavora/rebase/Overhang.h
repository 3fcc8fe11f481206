#pragma once

// Where an entry cuts the two strands at its first site, and the single strand the two cuts leave.

#include "rebase/Records.h"

#include <cstddef>
#include <span>
#include <string>

namespace cleavora {

// The cuts as the RENZ files code them. `top` is the first site's cut (0 when given as "?");
// `bottom` is the second site's cut as given when there is a second site, else `top` again when
// the first site reads the same on both strands, else 0. Each counts from the start of its site on
// its own strand. The overhang is L - top - bottom, L the first site's length in characters: the
// length of the single strand left, a 5' end when positive, a 3' end when negative. All in int, so
// nothing wraps.
struct StrandCuts {
    int top = 0;
    int bottom = 0;
    int overhang = 0;
};
// Expects an entry with at least one site.
[[nodiscard]] StrandCuts strandCuts(const REEnzyme& entry, std::size_t firstSiteLength);

// Whether the cuts the overhang rests on are given: the first site and its cut, and the second
// site's cut when there is a second site; a lone site must read the same on both strands.
[[nodiscard]] bool overhangKnown(const REEnzyme& entry);

// "5′ 4 nt", "3′ 2 nt", "blunt", or "unknown" where overhangKnown() is false.
[[nodiscard]] std::string overhangText(const REEnzyme& entry);
// The overhang of an enzyme given as several entries: their distinct texts joined by ", ".
[[nodiscard]] std::string overhangText(std::span<const REEnzyme* const> entries);

} // namespace cleavora
