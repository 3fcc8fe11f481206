#include "OperationLog.h"

#include <utility>

namespace cleavora {

ReportSink OperationLog::tee(ReportSink next) {
    return [this, next = std::move(next)](std::string_view line) {
        if (next)
            next(line);
        lines_.emplace_back(line);
    };
}

void OperationLog::begin() {
    lines_.clear();
}

const std::vector<std::string>& OperationLog::lines() const {
    return lines_;
}

} // namespace cleavora
