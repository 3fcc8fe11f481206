// The account of `convert --json`: each skipped enzyme and warning carries its code's fields beside
// its code and line, and the same skipped enzyme reported by several files is listed once.

#include "ConversionJson.h"

#include <gtest/gtest.h>

#include <string>

namespace cleavora::cli {
namespace {

using Json = nlohmann::ordered_json;

const ConversionFacts facts{"in", std::nullopt, std::nullopt, std::nullopt, false};

// A report of `code` with every field set, each to a value of its own.
Report filledReport(ReportCode code) {
    return {.code = code,
            .file = "F.renz",
            .enzyme = "EcoRI",
            .reason = "why",
            .count = 3,
            .lineCount = 4,
            .supplier = "Acme",
            .supplierCode = "A",
            .wantedFile = "W.renz",
            .set = "Lab",
            .names = {"BamHI", "HindIII"},
            .enzymeCount = 5,
            .release = "303"};
}

// filledReport's values, by the name scripts read each field under.
const Json filledFields = {
    {"file", "F.renz"},    {"enzyme", "EcoRI"},
    {"reason", "why"},     {"count", 3},
    {"lineCount", 4},      {"supplier", "Acme"},
    {"supplierCode", "A"}, {"wantedFile", "W.renz"},
    {"set", "Lab"},        {"names", Json::array({"BamHI", "HindIII"})},
    {"enzymeCount", 5},    {"release", "303"},
};

TEST(ConversionJson, EveryWarningAndFailureCarriesItsCodesFields) {
    for (const ReportCode code : allReportCodes()) {
        const ReportKind kind = kindOf(code);
        if (kind != ReportKind::warning && kind != ReportKind::failure)
            continue;
        SCOPED_TRACE(std::string(codeName(code)));
        const Report report = filledReport(code);
        const Json json = conversionJson(facts, {report});
        const Json& list = json[code == ReportCode::enzymeSkipped ? "skipped" : "warnings"];
        ASSERT_EQ(list.size(), 1u);
        const Json& entry = list.front();
        EXPECT_EQ(entry["code"], codeName(code));
        EXPECT_EQ(entry["text"], renderReport(report));
        std::size_t members = 2;
        for (const ReportField field : fieldsOf(code)) {
            const std::string name(fieldName(field));
            ASSERT_TRUE(entry.contains(name)) << name;
            EXPECT_EQ(entry[name], filledFields.at(name)) << name;
            ++members;
        }
        EXPECT_EQ(entry.size(), members) << entry.dump();
    }
}

TEST(ConversionJson, ASkippedEnzymeIsListedOnceForEachReason) {
    const Report noSite{.code = ReportCode::enzymeSkipped, .enzyme = "X", .reason = "no site"};
    const Report tooLong{.code = ReportCode::enzymeSkipped, .enzyme = "X", .reason = "too long"};
    const Json json = conversionJson(facts, {noSite, noSite, tooLong, noSite});
    const Json expected = Json::parse(R"([
        {"enzyme": "X", "code": "enzyme-skipped", "text": "Skipped enzyme X: no site",
         "reason": "no site"},
        {"enzyme": "X", "code": "enzyme-skipped", "text": "Skipped enzyme X: too long",
         "reason": "too long"}])");
    EXPECT_EQ(json["skipped"], expected);
    EXPECT_TRUE(json["warnings"].empty());
}

} // namespace
} // namespace cleavora::cli
