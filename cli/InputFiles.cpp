#include "InputFiles.h"

#include "LostMappedText.h"

namespace cleavora::cli {

std::shared_ptr<LocalFileServices> inputFileServices(const std::string& input) {
    exitOnLostMappedText("Failed to read file: The file \u201C" + input +
                         "\u201D shrank or became unreadable while it was being read.");
    return std::make_shared<LocalFileServices>(FileReading::Mapped);
}

Location inputLocation(const std::string& input) {
    // Opening the descriptor's own name reads a pipe, a terminal or a redirected file alike.
    return input == "-" ? Location("/dev/stdin") : Location(input);
}

} // namespace cleavora::cli
