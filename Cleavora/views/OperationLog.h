#pragma once

// The lines printed by the operation a window is running, kept so the window can show them.

#include "report/Report.h"

#include <string>
#include <vector>

namespace cleavora {

class OperationLog {
public:
    // A sink that passes every line on to `next` and keeps it. The log must outlive the sink.
    [[nodiscard]] ReportSink tee(ReportSink next);
    // Forgets the lines of the previous operation.
    void begin();
    [[nodiscard]] const std::vector<std::string>& lines() const;

private:
    std::vector<std::string> lines_;
};

} // namespace cleavora
