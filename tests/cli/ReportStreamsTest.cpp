// Which stream each report reaches from a command: every code of every kind, as a command routes
// it in its two modes.

#include "ReportStreams.h"
#include "ResultOutput.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace cleavora::cli {
namespace {

struct Captured {
    std::string out;
    std::string err;
};

// Captures both streams around a single report passed to the sink that reportSink builds for
// `routing`. The ResultOutput lives in an inner block, so it is destroyed before capture stops,
// and stdout is flushed so buffered bytes reach the capture.
Captured printed(const Report& report, LineRouting routing) {
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    {
        ResultOutput results;
        reportSink(results, routing)(report);
        std::fflush(stdout);
    }
    Captured captured;
    captured.err = ::testing::internal::GetCapturedStderr();
    captured.out = ::testing::internal::GetCapturedStdout();
    return captured;
}

// In byKind mode only result-kind codes reach stdout and all others go to stderr;
// allToStandardError sends every code, results included, to stderr. Either way the stream gets
// exactly the rendered line and a newline.
TEST(ReportStreams, ResultsGoToStandardOutputAndEverythingElseToStandardError) {
    for (const ReportCode code : allReportCodes()) {
        const Report report{.code = code, .file = "F.renz", .enzyme = "EcoRI", .reason = "why"};
        const std::string line = renderReport(report) + "\n";
        const bool isResult = kindOf(code) == ReportKind::result;
        const Captured byKind = printed(report, LineRouting::byKind);
        EXPECT_EQ(byKind.out, isResult ? line : "") << codeName(code);
        EXPECT_EQ(byKind.err, isResult ? "" : line) << codeName(code);
        const Captured apart = printed(report, LineRouting::allToStandardError);
        EXPECT_EQ(apart.out, "") << codeName(code);
        EXPECT_EQ(apart.err, line) << codeName(code);
    }
}

// Each of the four kinds needs at least one code, so the routing test above covers every kind.
TEST(ReportStreams, EveryKindHasCodes) {
    for (const ReportKind kind :
         {ReportKind::result, ReportKind::progress, ReportKind::warning, ReportKind::failure}) {
        const auto codes = allReportCodes();
        EXPECT_TRUE(std::any_of(codes.begin(), codes.end(),
                                [kind](ReportCode code) { return kindOf(code) == kind; }));
    }
}

} // namespace
} // namespace cleavora::cli
