/*
 * tee wraps a sink so that each report reaches the next sink first and is then kept; begin clears
 * the log between operations.
 */
#include "OperationLog.h"

#include <utility>

namespace cleavora {

ReportSink OperationLog::tee(ReportSink next) {
    return [this, next = std::move(next)](const Report& report) {
        // next may be empty, and the report is kept all the same.
        if (next)
            next(report);
        reports_.push_back(report);
    };
}

void OperationLog::begin() {
    reports_.clear();
}

const std::vector<Report>& OperationLog::reports() const {
    return reports_;
}

} // namespace cleavora
