/*
 * Imports several REBASE release files and checks the results against counts held in a table, with
 * one parameterized run per release. The imports are compared with each other: with and without
 * kept lines, with CRLF and LF-only line ends, and against the named operations. The RENZ export
 * with modified DNA left out must drop exactly the enzymes of type "R2*". Each run first passes
 * the release's full path to CLEAVORA_GTEST_NEEDS_RELEASE in SetUp.
 */
#include "ImportComparison.h"
#include "REBaseViewModel.h"
#include "RebaseReleases.h"
#include "ScriptedFileServices.h"
#include "TemporaryFolder.h"
#include "export/ExportFiles.h"
#include "rebase/EMBLReading.h"
#include "rebase/ReleaseDate.h"
#include "renz/RenzReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <set>
#include <string>

namespace cleavora {
namespace {

namespace fs = std::filesystem;

// The folder the release files lie in; each Release's file name is joined to it.
const fs::path releases = testing::rebaseReleaseFolder();

// What the releases are known to hold (counted independently of this code).
struct Release {
    const char* file;
    // The whole status line the model shows after the import, compared as one string.
    const char* status;
    std::size_t records; // one per "ID ... //" entry, and the header
    // The rebaseVersion of the first enzyme, and the number in the export folder name "Restriction
    // Enzymes <version>".
    const char* version;
    // The number of vendor keys on the first enzyme, and of suppliers in the release facts.
    std::size_t suppliers;
    const char* date;    // as the header states it
    std::size_t entries; // sold entries of an accepted type
    std::size_t enzymes; // their names
};

// Lets gtest print a parameter in failure messages by its file name alone.
void PrintTo(const Release& release, std::ostream* out) {
    *out << release.file;
}

// The two 003 files share version, supplier count and date but differ in every count, so each
// count is checked per file.
const Release knownReleases[] = {
    {"bairoch.303", "File contains 221063 lines and 641 enzyme records", 16704, "303", 15,
     "2023-02-25", 640, 629},
    {"bairoch.010", "File contains 151623 lines and 639 enzyme records", 11109, "010", 15,
     "2020-09-30", 638, 627},
    {"bairoch.308", "File contains 67574 lines and 646 enzyme records", 5376, "308", 17,
     "2013-08-01", 645, 633},
    {"bairoch.003", "File contains 62401 lines and 663 enzyme records", 4929, "003", 19,
     "2010-02-26", 662, 645},
    {"bairochc.003", "File contains 5755 lines and 277 enzyme records", 371, "003", 19,
     "2010-02-26", 276, 259},
};

class RealReleases : public ::testing::TestWithParam<Release> {
protected:
    void SetUp() override { CLEAVORA_GTEST_NEEDS_RELEASE(releases / GetParam().file); }
};

// Imports through handleImportResult, where the other tests use readREBaseFile, and requires that
// nothing at all is reported.
TEST_P(RealReleases, ImportToTheKnownCounts) {
    const Release& release = GetParam();
    std::vector<std::string> printed;
    // Each report is rendered and kept, so the check that follows can require that none came.
    REBaseViewModel model(ViewModelServices{
        .files = std::make_shared<LocalFileServices>(),
        .report = [&](const Report& report) { printed.push_back(renderReport(report)); },
        .mainThread = nullptr});

    ASSERT_TRUE(model.handleImportResult(releases / release.file).succeeded);
    EXPECT_TRUE(printed.empty());
    // This count includes the header record, as the field comment in Release says.
    EXPECT_EQ(model.createEMBLRecords().size(), release.records);
    EXPECT_EQ(model.status(), release.status);
    ASSERT_FALSE(model.reEnzymes().empty());
    EXPECT_EQ(model.reEnzymes().front().rebaseVersion, release.version);
    EXPECT_EQ(model.reEnzymes().front().vendorKeys.size(), release.suppliers);
    // The date is read back from the lines the model kept.
    const auto date = releaseDate(model.lines());
    ASSERT_TRUE(date);
    EXPECT_EQ(isoDate(*date), release.date);
}

TEST_P(RealReleases, ImportTheReleaseFactsAlikeWholeAndInPieces) {
    const Release& release = GetParam();
    // Builds a fresh model on each call, so the two imports share no state.
    auto facts = [&](bool keepLines) {
        REBaseViewModel model(ViewModelServices{.files = std::make_shared<LocalFileServices>(),
                                                .report = [](const Report&) {},
                                                .mainThread = nullptr,
                                                .keepLines = keepLines});
        EXPECT_TRUE(model.handleImportResult(releases / release.file).succeeded);
        return model.release();
    };
    const ReleaseFacts whole = facts(true);
    EXPECT_EQ(whole.number, release.version);
    ASSERT_TRUE(whole.date);
    EXPECT_EQ(isoDate(*whole.date), release.date);
    EXPECT_EQ(whole.fileName, release.file);
    EXPECT_EQ(whole.suppliers.size(), release.suppliers);
    EXPECT_EQ(whole.records, release.records - 1); // the header is a record, no enzyme record
    EXPECT_EQ(whole.entries, release.entries);
    EXPECT_EQ(whole.enzymes, release.enzymes);
    EXPECT_TRUE(whole.lastEntryClosed);
    // The import that keeps no lines must derive the same facts, compared as whole ReleaseFacts.
    EXPECT_EQ(facts(false), whole);
}

TEST_P(RealReleases, ImportTheSameWithLineFeedsOnly) {
    const Release& release = GetParam();
    // std::get throws if the read gave anything other than SharedText, which fails the test.
    std::string lf(
        std::get<SharedText>(LocalFileServices().readText(releases / release.file)).view());
    // Removing every '\r' turns each CRLF into a bare LF.
    std::erase(lf, '\r');
    // The model reads through these scripted services, which hold the LF-only text in place of the
    // file's own bytes.
    auto files = std::make_shared<testing::ScriptedFileServices>();
    files->servedText = std::move(lf);
    REBaseViewModel model(
        ViewModelServices{.files = files, .report = printReport, .mainThread = nullptr});

    ASSERT_TRUE(model.readREBaseFile(releases / release.file).succeeded);
    EXPECT_EQ(model.status(), release.status);
}

// The command line keeps no lines, and reads its input a piece at a time.
TEST_P(RealReleases, ImportTheSameReadInPieces) {
    // Returns the model itself, so both imports can be compared after they finish.
    const auto import = [](bool keepLines) {
        auto model = std::make_unique<REBaseViewModel>(
            ViewModelServices{.files = std::make_shared<LocalFileServices>(),
                              .report = printReport,
                              .mainThread = nullptr,
                              .keepLines = keepLines});
        EXPECT_TRUE(model->readREBaseFile(releases / GetParam().file).succeeded);
        return model;
    };
    const auto whole = import(true);
    const auto inPieces = import(false);
    EXPECT_EQ(inPieces->status(), whole->status());
    EXPECT_TRUE(inPieces->reEnzymes() == whole->reEnzymes());
    // Without kept lines the model holds no content, even though the enzymes match.
    EXPECT_TRUE(inPieces->content().empty());
}

TEST_P(RealReleases, ImportAgreesWithTheNamedOperations) {
    std::vector<std::string> printed;
    REBaseViewModel model(ViewModelServices{
        .files = std::make_shared<LocalFileServices>(),
        .report = [&](const Report& report) { printed.push_back(renderReport(report)); },
        .mainThread = nullptr});

    ASSERT_TRUE(model.readREBaseFile(releases / GetParam().file).succeeded);
    // nullopt means that no difference from the named operations was found.
    EXPECT_EQ(fuzzing::differenceFromNamedOperations(model, printed), std::nullopt);
}

// The names in a RENZ file, as the project's reader reads them.
std::multiset<std::string> namesIn(const fs::path& file) {
    // Binary mode keeps the bytes unchanged for the RENZ reader.
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    std::multiset<std::string> names;
    const auto read = readRenzData(bytes);
    // When the read gives anything other than entries, the set stays empty, as if the file held no
    // names.
    if (const auto* entries = std::get_if<std::vector<RenzEntry>>(&read))
        for (const RenzEntry& entry : *entries)
            names.insert(entry.name);
    return names;
}

TEST_P(RealReleases, LeavingOutModifiedDNALeavesOutExactlyTheStarredTypes) {
    REBaseViewModel model(ViewModelServices{.files = std::make_shared<LocalFileServices>(),
                                            .report = [](const Report&) {},
                                            .mainThread = nullptr});
    ASSERT_TRUE(model.handleImportResult(releases / GetParam().file).succeeded);
    // A multiset, since one acronym may stand in more than one entry.
    std::multiset<std::string> starred;
    for (const REEnzyme& enzyme : model.reEnzymes())
        if (enzyme.type == "R2*")
            starred.insert(enzyme.acronym);

    const testing::TemporaryFolder scratch;
    const fs::path all = scratch.path() / "all";
    const fs::path plain = scratch.path() / "plain";
    fs::create_directories(all);
    fs::create_directories(plain);
    // Both exports come from the same imported model; only the second sets the filter.
    ASSERT_EQ(model.exportRENZFiles(all).result, ExportOutcome::Result::Completed);
    FileChoice choice;
    choice.filter.leaveOutModifiedDNA = true;
    ASSERT_EQ(model.exportRENZFiles(plain, choice).result, ExportOutcome::Result::Completed);

    const std::string folder = "Restriction Enzymes " + std::string(GetParam().version);
    std::multiset<std::string> leftOutOfCommercial;
    for (const auto& entry : fs::directory_iterator(all / folder)) {
        const fs::path name = entry.path().filename();
        const std::multiset<std::string> every = namesIn(entry.path());
        // A file the filtered export did not write counts as keeping no names.
        const std::multiset<std::string> kept = fs::exists(plain / folder / name)
                                                    ? namesIn(plain / folder / name)
                                                    : std::multiset<std::string>{};
        std::multiset<std::string> leftOut;
        // On multisets, set_difference keeps multiplicity: a name held twice in every and once in
        // kept is left out once.
        std::set_difference(every.begin(), every.end(), kept.begin(), kept.end(),
                            std::inserter(leftOut, leftOut.end()));
        SCOPED_TRACE(name.string());
        // kept must be a sub-multiset of every; both sets are sorted, as includes and
        // set_difference require.
        EXPECT_TRUE(std::includes(every.begin(), every.end(), kept.begin(), kept.end()));
        for (const std::string& acronym : leftOut)
            EXPECT_TRUE(starred.contains(acronym)) << acronym;
        for (const std::string& acronym : kept)
            EXPECT_FALSE(starred.contains(acronym)) << acronym;
        // The commercial file's left-out names are set aside for the check after the loop.
        if (name == "All Commercial Enzymes.renz")
            leftOutOfCommercial = leftOut;
    }
    // Every starred enzyme the list keeps is sold, so the commercial file held each of them (some
    // as two entries).
    EXPECT_EQ(std::set<std::string>(leftOutOfCommercial.begin(), leftOutOfCommercial.end()),
              std::set<std::string>(starred.begin(), starred.end()));
    // Only release 303 has a known count of starred enzymes.
    if (std::string_view(GetParam().file) == "bairoch.303") {
        EXPECT_EQ(starred.size(), 16u);
        EXPECT_TRUE(starred.contains("DpnI") && starred.contains("AbaSI"));
    }
}

// gtest parameter names may not hold '.', so "bairoch.303" becomes "bairoch_303".
INSTANTIATE_TEST_SUITE_P(Shared, RealReleases, ::testing::ValuesIn(knownReleases),
                         [](const auto& info) {
                             std::string name = info.param.file;
                             std::replace(name.begin(), name.end(), '.', '_');
                             return name;
                         });

} // namespace
} // namespace cleavora
