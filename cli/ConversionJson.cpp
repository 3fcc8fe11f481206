/*
 * Builds the JSON account of a conversion by walking its reports once. A written-file report
 * becomes a `files` entry, a skipped-enzyme report becomes a `skipped` entry, and any other
 * warning or failure goes to `warnings`. Each `skipped` and `warnings` entry is built by
 * reportJson, which adds the report's code, its rendered line and the fields its code lists, each
 * value taken from fieldValue. The caller's facts fill the top-level members, and an absent
 * optional becomes null.
 */
#include "ConversionJson.h"

#include <set>
#include <utility>

namespace cleavora::cli {

namespace {

using Json = nlohmann::ordered_json;

// An absent text gives JSON null, so a script finds the member present in every case rather than
// missing.
Json orNull(const std::optional<std::string>& text) {
    return text ? Json(*text) : Json(nullptr);
}

// Returns the report member that `field` names; the switch has a case for each enumerator, so the
// null at the end is reached only for a value outside them.
Json fieldValue(const Report& report, ReportField field) {
    switch (field) {
    case ReportField::file:
        return report.file;
    case ReportField::enzyme:
        return report.enzyme;
    case ReportField::reason:
        return report.reason;
    case ReportField::count:
        return report.count;
    case ReportField::lineCount:
        return report.lineCount;
    case ReportField::supplier:
        return report.supplier;
    case ReportField::supplierCode:
        return report.supplierCode;
    case ReportField::wantedFile:
        return report.wantedFile;
    case ReportField::set:
        return report.set;
    case ReportField::names:
        return report.names;
    case ReportField::enzymeCount:
        return report.enzymeCount;
    case ReportField::release:
        return report.release;
    }
    return nullptr;
}

// The code, the line, and the fields of the code, for a script to read without parsing the line.
Json reportJson(const Report& report) {
    // Only the fields that fieldsOf lists for this code are added, so entries of different codes
    // carry different members.
    Json json{{"code", codeName(report.code)}, {"text", renderReport(report)}};
    for (const ReportField field : fieldsOf(report.code))
        json[std::string(fieldName(field))] = fieldValue(report, field);
    return json;
}

bool isProblem(ReportKind kind) {
    return kind == ReportKind::warning || kind == ReportKind::failure;
}

} // namespace

Json conversionJson(const ConversionFacts& facts, const std::vector<Report>& reports) {
    Json files = Json::array();
    Json skipped = Json::array();
    Json warnings = Json::array();
    // Keyed by enzyme and reason together: one enzyme skipped for two different reasons still
    // gives two entries.
    std::set<std::pair<std::string, std::string>> skippedSeen;
    for (const Report& report : reports) {
        if (report.code == ReportCode::fileWritten) {
            files.push_back({{"name", report.file},
                             {"enzymes", report.enzymeCount},
                             {"entries", report.count}});
        } else if (report.code == ReportCode::enzymeSkipped) {
            // Each file that selects the enzyme reports it again.
            if (skippedSeen.emplace(report.enzyme, report.reason).second) {
                // The enzyme goes in first so it leads the ordered object; if the code's fields
                // include it as well, update overwrites its value and it keeps its place.
                Json entry{{"enzyme", report.enzyme}};
                entry.update(reportJson(report));
                skipped.push_back(std::move(entry));
            }
        } else if (isProblem(kindOf(report.code))) {
            // Only warnings and failures reach here; any other report that is neither a written
            // file nor a skip is left out of the JSON.
            warnings.push_back(reportJson(report));
        }
    }
    // The outcome rests on facts.done alone, not on whether any warnings were collected.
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
