#include "ReportStreams.h"

#include <array>

namespace cleavora::cli {

bool isProblemLine(std::string_view line) noexcept {
    // The fixed openings of the converter's failure and warning lines.
    constexpr std::array<std::string_view, 5> openings = {"Failed to ", "Error ", "Skipped enzyme ",
                                                          "End of record", "File name "};
    for (const std::string_view opening : openings)
        if (line.starts_with(opening))
            return true;
    return false;
}

ReportSink splitReport(ResultOutput& results) {
    return [&results](std::string_view line) {
        if (isProblemLine(line))
            printProblem(line);
        else
            results.writeLine(line);
    };
}

} // namespace cleavora::cli
