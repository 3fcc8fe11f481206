#pragma once

#include "Records.h"
#include "Report.h"

#include <string>
#include <string_view>

namespace cleavora {

// Turns one entry into an enzyme. Malformed lines lose their information quietly; a "//" line
// inside the record reports "End of record" and the walk goes on.
[[nodiscard]] REEnzyme parseEMBLRecord(const EMBLRecord& record,
                                       const ReportSink& report = printLine);

// Upper-cases an IUPAC nucleotide text, complements every character ("?" for anything outside the
// table) and reverses the order of the characters.
[[nodiscard]] std::string reverseComplement(std::string_view dnaSequence);

} // namespace cleavora
