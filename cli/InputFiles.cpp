#include "InputFiles.h"

#include "LostMappedText.h"

namespace cleavora::cli {

std::shared_ptr<LocalFileServices> inputFileServices(const std::string& input) {
    exitOnLostMappedText("Failed to read file: The file \u201C" + input +
                         "\u201D shrank or became unreadable while it was being read.");
    return std::make_shared<LocalFileServices>(FileReading::Mapped);
}

} // namespace cleavora::cli
