#pragma once

// What cleavora-cli says when its words do not make a command, and the exit statuses its help
// documents.

#include "report/Report.h"

#include <CLI/CLI.hpp>

#include <string>
#include <string_view>

namespace cleavora::cli {

// The exit status of a usage error.
inline constexpr int usageErrorStatus = 2;

// Adds the exit statuses to the help.
void describeExitStatus(CLI::App& app);

// Ends a parse that did not yield a command. --help and --version print on standard output and
// give 0; anything else prints on standard error what was wrong, naming the word it did not
// know, followed by the usage, and gives 2.
[[nodiscard]] int endParse(const CLI::App& app, const CLI::ParseError& error, int argc,
                           const char* const* argv);

// Tells on standard error, as endParse does, a usage error that only the input could show, and
// gives 2.
[[nodiscard]] int reportUsageError(std::string_view command, const Report& problem);
// The same for a problem already put in words, such as a refused sequence's.
[[nodiscard]] int reportUsageError(std::string_view command, std::string_view problem);

} // namespace cleavora::cli
