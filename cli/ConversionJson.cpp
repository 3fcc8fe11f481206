#include "ConversionJson.h"

#include <set>
#include <utility>

namespace cleavora::cli {

namespace {

using Json = nlohmann::ordered_json;

Json orNull(const std::optional<std::string>& text) {
    return text ? Json(*text) : Json(nullptr);
}

bool isProblem(ReportKind kind) {
    return kind == ReportKind::warning || kind == ReportKind::failure;
}

} // namespace

Json conversionJson(const ConversionFacts& facts, const std::vector<Report>& reports) {
    Json files = Json::array();
    Json skipped = Json::array();
    Json warnings = Json::array();
    std::set<std::pair<std::string, std::string>> skippedSeen;
    for (const Report& report : reports) {
        const std::string code(codeName(report.code));
        if (report.code == ReportCode::fileWritten) {
            files.push_back({{"name", report.file},
                             {"enzymes", report.enzymeCount},
                             {"entries", report.count}});
        } else if (report.code == ReportCode::enzymeSkipped) {
            // Each file that selects the enzyme reports it again.
            std::string text = renderReport(report);
            if (skippedSeen.emplace(report.enzyme, text).second)
                skipped.push_back({{"enzyme", report.enzyme}, {"code", code}, {"text", text}});
        } else if (isProblem(kindOf(report.code))) {
            warnings.push_back({{"code", code}, {"text", renderReport(report)}});
        }
    }
    return {{"input", facts.input},
            {"release", orNull(facts.release)},
            {"releaseDate", orNull(facts.releaseDate)},
            {"outputFolder", orNull(facts.outputFolder)},
            {"files", std::move(files)},
            {"skipped", std::move(skipped)},
            {"warnings", std::move(warnings)},
            {"outcome", facts.done ? "done" : "failed"}};
}

} // namespace cleavora::cli
