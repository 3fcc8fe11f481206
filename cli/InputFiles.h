#pragma once

// The file layer of the commands that import a REBASE file.

#include "platform/FileServices.h"

#include <memory>
#include <string>

namespace cleavora::cli {

// Reads a regular input in pieces where its lines are not kept, and otherwise maps it rather than
// copying it: a command reads its input once and is done with it before it writes anything.
// main() sees to a mapped input that shrinks while it is read. The input "-" is standard input,
// read whole, and named "-" in messages.
std::shared_ptr<FileServices> inputFileServices();

// The path that opens an input given on the command line, where "-" stands for standard input.
[[nodiscard]] std::string openedPath(const std::string& input);

} // namespace cleavora::cli
