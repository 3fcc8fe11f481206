#pragma once

// Where a line the converter reports goes from a command: results to standard output, failures and
// warnings to standard error, so that a script logging the errors misses none of them.

#include "ResultOutput.h"
#include "report/Report.h"

#include <string_view>

namespace cleavora::cli {

// Whether the line tells of a failure or a warning rather than of a result.
[[nodiscard]] bool isProblemLine(std::string_view line) noexcept;

// A sink that writes problems to standard error and everything else to `results`.
[[nodiscard]] ReportSink splitReport(ResultOutput& results);

} // namespace cleavora::cli
