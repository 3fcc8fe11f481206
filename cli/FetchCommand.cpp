/*
 * Runs the fetch command: it checks the release source, downloads a release with an optional live
 * progress line on standard error, and prints where the release was saved. fetch sends every
 * report to standard error, so standard output carries only the saved-release line. runFetch lets
 * ResultOutput settle the exit status. The progress handler and endProgressLine share one terminal
 * line, and any report or result erases the progress text before it appears.
 */
#include "Commands.h"
#include "ReportStreams.h"
#include "ResultOutput.h"
#include "Usage.h"

#include "ReleaseDownload.h"
#include "ReleaseSource.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace cleavora::cli {

namespace {

// A progress line on a terminal, rewritten in place at most a few times a second; nothing when
// standard error is not a terminal.
TransferProgressHandler terminalProgress() {
    if (::isatty(STDERR_FILENO) == 0)
        return {};
    // last starts at the clock's epoch, so the first call always draws. Later calls within 250 ms
    // of the last drawing are skipped, but they still return true so the transfer goes on.
    return [last =
                std::chrono::steady_clock::time_point{}](const TransferProgress& progress) mutable {
        const auto now = std::chrono::steady_clock::now();
        if (now - last < std::chrono::milliseconds(250))
            return true;
        last = now;
        const std::string line =
            renderReport({.code = ReportCode::downloadProgress,
                          .count = static_cast<std::size_t>(progress.received),
                          .lineCount = static_cast<std::size_t>(progress.announced.value_or(0))});
        // \r returns to the start of the line, and \033[K erases whatever a longer earlier line
        // left past the new text.
        std::fprintf(stderr, "\r%s\033[K", line.c_str());
        return true;
    };
}

// Ends the progress line before anything else is written to the terminal.
void endProgressLine(const TransferProgressHandler& progress) {
    if (progress)
        std::fputs("\r\033[K", stderr);
}

} // namespace

int fetch(const FetchOptions& options, ResultOutput& results) {
    const ReportSink report = reportSink(results, LineRouting::allToStandardError);
    std::string source = options.from.value_or(std::string(defaultReleaseSource));
    if (!releaseSource(source))
        return reportUsageError("fetch", {.code = ReportCode::usageSourceRefused, .file = source});
    DownloadRequest request{std::move(source), options.commercial, options.force, options.folder};
    request.progress = terminalProgress();
    const DownloadOutcome outcome = downloadRelease(request, [&](const Report& made) {
        endProgressLine(request.progress);
        report(made);
    });
    endProgressLine(request.progress);
    if (!outcome.path)
        return 1;
    results.writeLine(renderReport({.code = ReportCode::releaseSaved, .file = *outcome.path}));
    return 0;
}

int runFetch(const FetchOptions& options) {
    ResultOutput results;
    return results.finish(fetch(options, results));
}

} // namespace cleavora::cli
