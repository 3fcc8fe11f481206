/*
 * Defines parseEMBLRecord and reverseComplement; each ignores its arguments and returns an empty
 * result.
 */
#include "RecordParser.h"

namespace cleavora {

REEnzyme parseEMBLRecord(const EMBLRecord&, const ReportSink&) { return {}; }
std::string reverseComplement(std::string_view) { return {}; }

} // namespace cleavora
