/*
 * Writes results to standard output and remembers the error number of the first failed write. Once
 * a write has failed, later writes are refused without touching the stream. finish flushes
 * standard output, and if anything failed it reports that error once on standard error and turns
 * the status into 1; printProblem writes to standard error unchecked.
 */
#include "ResultOutput.h"

#include "report/Report.h"

#include <cerrno>
#include <cstdio>
#include <string>
#include <system_error>

namespace cleavora::cli {

namespace {

// A failed write that leaves errno unset is still a failure of the device.
int lastError() {
    return errno != 0 ? errno : EIO;
}

} // namespace

bool ResultOutput::write(std::string_view text) {
    if (error_ != 0)
        return false;
    // errno is cleared first so that lastError can tell a failure that set errno from one that did
    // not, which then counts as EIO.
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size())
        error_ = lastError();
    return error_ == 0;
}

bool ResultOutput::writeLine(std::string_view line) {
    return write(line) && write("\n");
}

int ResultOutput::finish(int status) {
    errno = 0;
    // The flush is the last chance for buffered bytes to fail, e.g. a full disk showing up only
    // here; it is skipped when a write already failed.
    if (error_ == 0 && std::fflush(stdout) != 0)
        error_ = lastError();
    if (error_ == 0)
        return status;
    printProblem(renderReport({.code = ReportCode::standardOutputFailed,
                               .reason = std::generic_category().message(error_)}));
    return 1;
}

void printProblem(std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
}

} // namespace cleavora::cli
