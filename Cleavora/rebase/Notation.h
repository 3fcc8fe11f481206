#pragma once

// Recognition sites with their cuts in REBASE's own notation, as biologists read them:
// - a caret where both strands are cut inside the site at the same place on each strand read 5'
//   to 3': G^AATTC, CC^TCAGC, ^GATC;
// - otherwise the cuts on the top and bottom strand, in nucleotides from the site, after it
//   (GGTCTC(1/5), ACTGG(1/-1)) or before it ((10/15)ACNNNNGTAYC);
// - an enzyme that cuts on both sides, given as two entries, as one site with both:
//   (10/12)CGANNNNNNTGC(12/10);
// - a cut given as "?" stays "?": GGATCC(?), ACCGAG(1/?).

#include "rebase/Records.h"

#include <span>
#include <string>

namespace cleavora {

// The notation of one entry's sites: its first site with the cuts of both strands. An entry
// without sites gives "".
[[nodiscard]] std::string siteNotation(const REEnzyme& entry);

// The notation of an enzyme given as several entries. Two entries whose first sites are reverse
// complements of each other and whose cuts fall on either side give one site with both; any other
// entries give their notations joined by ", ".
[[nodiscard]] std::string siteNotation(std::span<const REEnzyme* const> entries);

} // namespace cleavora
