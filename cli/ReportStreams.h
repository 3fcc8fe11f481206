#pragma once

// Where a command sends what the converter reports: by the report's kind, results to standard
// output and progress, warnings and failures to standard error, so that a script logging the
// errors misses none of them. When standard output carries a document of its own (a list, JSON),
// every line goes to standard error.

#include "ResultOutput.h"
#include "report/Report.h"

namespace cleavora::cli {

enum class Stream { standardOutput, standardError };

// Where the lines go: by kind, or all to standard error.
enum class LineRouting { byKind, allToStandardError };

[[nodiscard]] Stream streamFor(ReportKind kind, LineRouting routing) noexcept;

// Prints the report's line on its stream; results go through `results`.
void printReport(const Report& report, ResultOutput& results, LineRouting routing);

// A sink that prints each report as printReport does.
[[nodiscard]] ReportSink reportSink(ResultOutput& results, LineRouting routing);

} // namespace cleavora::cli
