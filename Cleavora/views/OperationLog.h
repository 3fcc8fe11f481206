#pragma once

// What the operation a window is running reported, kept so the window can show it.

#include "report/Report.h"

#include <vector>

namespace cleavora {

class OperationLog {
public:
    // A sink that passes every report on to `next` and keeps it. The log must outlive the sink.
    [[nodiscard]] ReportSink tee(ReportSink next);
    // Forgets the reports of the previous operation.
    void begin();
    [[nodiscard]] const std::vector<Report>& reports() const;

private:
    std::vector<Report> reports_;
};

} // namespace cleavora
