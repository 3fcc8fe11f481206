/*
 * Supplies the FileServices that import commands read through: a mapped LocalFileServices that
 * treats the location "-" as standard input. Both read methods test for "-" first, so whole and
 * piecewise readers alike get standard input read whole.
 */
#include "InputFiles.h"

namespace cleavora::cli {

namespace {

// Any other name goes on to the local file layer unchanged.
constexpr std::string_view standardInput = "-";

class InputFileServices final : public LocalFileServices {
public:
    InputFileServices() : LocalFileServices(FileReading::Mapped) {}

    FileResult<SharedText> readText(const Location& location) override {
        return location == standardInput ? readStandardInput()
                                         : LocalFileServices::readText(location);
    }

    std::optional<FileError> readTextInPieces(const Location& location,
                                              const TextPieceHandler& takePiece) override {
        return location == standardInput ? takeWhole(readStandardInput(), takePiece)
                                         : LocalFileServices::readTextInPieces(location, takePiece);
    }
};

} // namespace

std::shared_ptr<FileServices> inputFileServices() {
    return std::make_shared<InputFileServices>();
}

std::string openedPath(const std::string& input) {
    // Opening the descriptor's own name reads a pipe, a terminal or a redirected file alike.
    return input == standardInput ? "/dev/stdin" : input;
}

} // namespace cleavora::cli
