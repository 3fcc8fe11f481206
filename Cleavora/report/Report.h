#pragma once

// Every line the system prints goes through one sink: standard output unless a shell (the window,
// a test) installs its own.

#include <functional>
#include <string_view>

namespace cleavora {

// Receives one line, without its line end.
using ReportSink = std::function<void(std::string_view line)>;

// Writes the line and a line feed to standard output.
void printLine(std::string_view line);

} // namespace cleavora
