#include "RecordList.h"

namespace cleavora {

std::vector<REEnzyme> parseEMBLRecords(const std::vector<EMBLRecord>&, const ReportSink&) {
    return {};
}
bool isAcceptedEnzymeType(std::string_view) { return false; }

} // namespace cleavora
