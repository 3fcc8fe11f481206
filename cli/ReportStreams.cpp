/*
 * Renders each report and sends its line either through the checked ResultOutput to standard
 * output, only for results under byKind routing, or to standard error through printProblem.
 */
#include "ReportStreams.h"

namespace cleavora::cli {

Stream streamFor(ReportKind kind, LineRouting routing) noexcept {
    if (routing == LineRouting::byKind && kind == ReportKind::result)
        return Stream::standardOutput;
    return Stream::standardError;
}

void printReport(const Report& report, ResultOutput& results, LineRouting routing) {
    const std::string line = renderReport(report);
    if (streamFor(kindOf(report.code), routing) == Stream::standardOutput)
        results.writeLine(line);
    else
        printProblem(line);
}

ReportSink reportSink(ResultOutput& results, LineRouting routing) {
    // Captures `results` by reference, so the ResultOutput must outlive the sink returned.
    return [&results, routing](const Report& report) { printReport(report, results, routing); };
}

} // namespace cleavora::cli
