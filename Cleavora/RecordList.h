#pragma once

#include "Records.h"
#include "Report.h"

#include <vector>

namespace cleavora {

// Parses every record and returns the enzyme list: entries kept for their supplier table first,
// then the enzymes of an accepted type whose supplier text has at least two characters, each
// with its isoschizomers filled in.
[[nodiscard]] std::vector<REEnzyme> parseEMBLRecords(const std::vector<EMBLRecord>& records,
                                                     const ReportSink& report = printLine);

// Whether `type` is one of "R2", "IE", "RM2", "R2*" and "R3".
[[nodiscard]] bool isAcceptedEnzymeType(std::string_view type);

} // namespace cleavora
