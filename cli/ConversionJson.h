#pragma once

// What a conversion came to, as one JSON object for scripts (`convert --json`), made from the
// reports the conversion gave and what it knows of its input and output.

#include "report/Report.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace cleavora::cli {

struct ConversionFacts {
    std::string input;
    std::optional<std::string> release;
    std::optional<std::string> releaseDate; // as "2023-02-25"
    // The folder the files went into; none when none was made.
    std::optional<std::string> outputFolder;
    bool done = false;
};

// The members `input`, `release`, `releaseDate`, `outputFolder`, `files` (each written file with
// how many enzymes, by name, and entries it holds), `skipped` (each skipped enzyme once),
// `warnings` (every other warning and failure) and `outcome` ("done" or "failed"); facts a
// conversion lacks are null. Each entry of `skipped` and `warnings` holds the report's `code`, its
// line as `text`, and the fields of its code by their names.
[[nodiscard]] nlohmann::ordered_json conversionJson(const ConversionFacts& facts,
                                                    const std::vector<Report>& reports);

} // namespace cleavora::cli
