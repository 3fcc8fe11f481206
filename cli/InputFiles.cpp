#include "InputFiles.h"

namespace cleavora::cli {

std::shared_ptr<LocalFileServices> inputFileServices() {
    return std::make_shared<LocalFileServices>(FileReading::Mapped);
}

Location inputLocation(const std::string& input) {
    // Opening the descriptor's own name reads a pipe, a terminal or a redirected file alike.
    return input == "-" ? Location("/dev/stdin") : Location(input);
}

} // namespace cleavora::cli
