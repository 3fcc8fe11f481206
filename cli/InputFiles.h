#pragma once

// The file layer of the commands that import a REBASE file.

#include "FileServices.h"

#include <memory>
#include <string>

namespace cleavora::cli {

// Maps the input rather than copying it: a command reads its input once and is done with it
// before it writes anything. Should the input shrink or fail while it is read, the command ends
// with a message and status 1 rather than being killed by the signal.
std::shared_ptr<LocalFileServices> inputFileServices(const std::string& input);

// The location of an input given on the command line, where "-" stands for standard input.
[[nodiscard]] Location inputLocation(const std::string& input);

} // namespace cleavora::cli
