#pragma once

// Standard output of a command, checked: a result that did not reach its reader (a full disk, a
// closed pipe) is reported once on standard error and turns the exit status into 1.

#include <string_view>

namespace cleavora::cli {

class ResultOutput {
public:
    ResultOutput() = default;
    ResultOutput(const ResultOutput&) = delete;
    ResultOutput& operator=(const ResultOutput&) = delete;

    // Writes the text; false once writing has failed, after which nothing more is written.
    bool write(std::string_view text);
    bool writeLine(std::string_view line);

    // Flushes standard output and returns `status`, or 1 after reporting why the results could
    // not all be written.
    [[nodiscard]] int finish(int status);

private:
    int error_ = 0; // the error number of the first failed write
};

// Writes the line and a line feed to standard error.
void printProblem(std::string_view line);

} // namespace cleavora::cli
