/*
 * Tests the export that turns a list of enzymes, headed by one entry naming the suppliers and the
 * release, into one .renz file per supplier and a file of all commercial enzymes, in a folder
 * named after the release. Each test in the Export fixture builds a view model over a scripted
 * file service that can refuse access or fail chosen writes, runs an export into a fresh temporary
 * folder, and then reads back the real files and the reports the view model sent. Reports are kept
 * three ways: as printed lines, as code plus subject, and whole, for checks on naming fields.
 */
#include "REBaseViewModel.h"
#include "ScriptedFileServices.h"
#include "export/ExportFiles.h"
#include "export/FileNames.h"
#include "renz/RenzReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace cleavora {
namespace {

namespace fs = std::filesystem;
using testing::ScriptedFileServices;
using Result = ExportOutcome::Result;

// A report by its code and what it is about, the file or else the enzyme: what these tests check,
// whatever the words of its line.
std::string said(const Report& report) {
    return std::string(codeName(report.code)) + " " +
           (report.file.empty() ? report.enzyme : report.file);
}

// Renders each report as printed, so a test can compare an outcome's problems with what the report
// sink received.
std::vector<std::string> linesOf(const std::vector<Report>& reports) {
    std::vector<std::string> lines;
    for (const Report& report : reports)
        lines.push_back(renderReport(report));
    return lines;
}

// The header entry carries only the supplier keys and the release; the release defaults to "310",
// which makes the output folder "Restriction Enzymes 310".
REEnzyme header(std::vector<VendorKey> keys, std::string version = "310") {
    REEnzyme entry;
    entry.vendorKeys = std::move(keys);
    entry.rebaseVersion = std::move(version);
    return entry;
}

// An R2 enzyme with one GAATTC site; vendors is a string of one-character supplier codes. The
// tests that pass a cut of 120 show that such an enzyme is skipped rather than written.
REEnzyme sold(std::string name, std::string vendors, std::int16_t cut = 1) {
    REEnzyme enzyme;
    enzyme.acronym = std::move(name);
    enzyme.type = "R2";
    enzyme.vendors = std::move(vendors);
    enzyme.sequences.push_back({"GAATTC", cut, true, true, true});
    return enzyme;
}

// Supplier B is Alpha Labs and N is Beta Labs; most tests sell through these two.
const std::vector<VendorKey> alphaAndBeta{{"Alpha Labs", "B"}, {"Beta Labs", "N"}};

class Export : public ::testing::Test {
protected:
    // The folder is named after the test and emptied first, so leftovers from an earlier run
    // cannot make a file look written.
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        picked = fs::path(::testing::TempDir()) / (std::string("cleavora-export-") + test->name());
        fs::remove_all(picked);
        fs::create_directories(picked);
    }
    void TearDown() override { fs::remove_all(picked); }

    // Each call replaces the view model, so a reference returned earlier refers to a replaced
    // model; tests finish with one model before building the next. The service pointer is read
    // here, so a test that swaps or scripts files must do so before calling this.
    REBaseViewModel& model(std::vector<REEnzyme> enzymes) {
        viewModel = std::make_unique<REBaseViewModel>(
            ViewModelServices{files,
                              [this](const Report& report) {
                                  // Every report lands in all three lists in the same order, so an
                                  // index into kept matches the same report in lines and reports.
                                  lines.push_back(renderReport(report));
                                  reports.push_back(said(report));
                                  kept.push_back(report);
                              },
                              nullptr});
        viewModel->setREEnzymes(std::move(enzymes));
        return *viewModel;
    }

    // The folder the export creates inside the picked folder, for an unshortened release.
    fs::path output(std::string_view version = "310") const {
        return picked / (std::string("Restriction Enzymes ") + std::string(version));
    }

    static std::vector<std::uint8_t> bytesOf(const fs::path& file) {
        // A missing file opens as a failed stream and yields an empty vector, which tests use to
        // compare against earlier bytes.
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    static std::vector<std::string> namesIn(const fs::path& file) {
        const auto result = readRenzData(bytesOf(file));
        // A file that does not parse becomes one line naming the error, so the comparison fails
        // and shows why instead of stopping the test.
        if (const auto* error = std::get_if<RenzReadError>(&result))
            return {"unreadable: " + describe(*error)};
        std::vector<std::string> names;
        for (const RenzEntry& entry : std::get<std::vector<RenzEntry>>(result))
            names.push_back(entry.name);
        return names;
    }

    static std::set<std::string> filesIn(const fs::path& folder) {
        std::set<std::string> names;
        // Paths are relative to the folder and include subfolders themselves, which is why the
        // output folder's own name appears in these sets.
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            names.insert(fs::relative(entry.path(), folder).string());
        return names;
    }

    using FilesAndEnzymes = std::vector<std::pair<std::string, std::vector<std::string>>>;

    // The output folder holds exactly these files, each with these enzymes in this order.
    void expectOutputHolds(const FilesAndEnzymes& expected) const {
        // Both the contents and the set of names are checked, so an extra file, such as a second
        // one for a shared supplier name, fails the test.
        std::set<std::string> names;
        for (const auto& [file, enzymes] : expected) {
            EXPECT_EQ(namesIn(output() / file), enzymes) << file;
            names.insert(file);
        }
        EXPECT_EQ(filesIn(output()), names);
    }

    // The per-test output folder made in SetUp.
    fs::path picked;
    // Shared across every model a test builds, so its counters and written list add up over
    // several exports unless replaced.
    std::shared_ptr<ScriptedFileServices> files = std::make_shared<ScriptedFileServices>();
    std::unique_ptr<REBaseViewModel> viewModel;
    std::vector<std::string> lines;
    // said() of each report.
    std::vector<std::string> reports;
    // Whole reports, for checks on the naming fields that said() and the printed line drop.
    std::vector<Report> kept;
};

// A report that a supplier's file went elsewhere than the name it wanted.
struct NameReport {
    ReportCode code;
    std::string wantedFile;
    std::string supplier;
    std::string supplierCode;
    std::string file;
    friend bool operator==(const NameReport&, const NameReport&) = default;
};

NameReport nameReportOf(const Report& report) {
    return {report.code, report.wantedFile, report.supplier, report.supplierCode, report.file};
}

// Lets gtest print a mismatched NameReport readably, including in the count check of the long-name
// test.
std::ostream& operator<<(std::ostream& out, const NameReport& report) {
    return out << codeName(report.code) << " " << report.wantedFile << " " << report.supplier
               << " (" << report.supplierCode << ") " << report.file;
}

// E1 sold by B goes to Alpha, E2 by N to Beta, E3 by both to both; all three sell through at least
// two codes and fill the commercial file. Files are written supplier by supplier, then the
// commercial file, each with one written report.
TEST_F(Export, WritesOneFilePerSupplierAndTheCommercialFile) {
    auto& vm = model({header(alphaAndBeta), sold("E1", "BK"), sold("E2", "NK"), sold("E3", "BN")});

    // The path through the chooser's success result, which the remaining tests take directly
    // through exportRENZFiles.
    const ExportOutcome outcome = vm.handleExportResult(Location(picked));

    EXPECT_EQ(outcome.result, Result::Completed);
    EXPECT_TRUE(outcome.problems.empty());
    EXPECT_EQ(namesIn(output() / "Alpha Labs.renz"), (std::vector<std::string>{"E1", "E3"}));
    EXPECT_EQ(namesIn(output() / "Beta Labs.renz"), (std::vector<std::string>{"E2", "E3"}));
    EXPECT_EQ(namesIn(output() / "All Commercial Enzymes.renz"),
              (std::vector<std::string>{"E1", "E2", "E3"}));
    EXPECT_EQ(
        filesIn(picked),
        (std::set<std::string>{"Restriction Enzymes 310", "Restriction Enzymes 310/Alpha Labs.renz",
                               "Restriction Enzymes 310/Beta Labs.renz",
                               "Restriction Enzymes 310/All Commercial Enzymes.renz"}));
    EXPECT_EQ(reports, (std::vector<std::string>{"file-written Alpha Labs.renz",
                                                 "file-written Beta Labs.renz",
                                                 "file-written All Commercial Enzymes.renz"}));
    EXPECT_EQ(vm.exportedLocation(), path(output()));
    // The scripted service counts one start and one stop, so access is opened once for the whole
    // export and closed again.
    EXPECT_EQ(files->startCalls, 1);
    EXPECT_EQ(files->stopCalls, 1);
}

// Zeta's code Z appears in no enzyme, and no Zeta file is written, so a supplier with nothing to
// sell gets no file.
TEST_F(Export, SelectionRules) {
    auto& vm =
        model({header({{"Alpha Labs", "B"}, {"Beta Labs", "N"}, {"Zeta", "Z"}}), sold("E1", "BK"),
               sold("Single", "B"), sold("None", ""), sold("Starred", "*"), sold("E2", "NB")});

    EXPECT_EQ(vm.exportRENZFiles(picked).result, Result::Completed);

    // One supplier character is enough for that supplier, not for the commercial file; "*" is.
    EXPECT_EQ(namesIn(output() / "Alpha Labs.renz"),
              (std::vector<std::string>{"E1", "Single", "E2"}));
    // E2 has codes N and B and no K, yet it lands in the commercial file, while Single with B
    // alone does not; Starred lands only there, and the star picks no supplier file.
    EXPECT_EQ(namesIn(output() / "Beta Labs.renz"), (std::vector<std::string>{"E2"}));
    EXPECT_EQ(namesIn(output() / "All Commercial Enzymes.renz"),
              (std::vector<std::string>{"E1", "Starred", "E2"}));
    EXPECT_FALSE(fs::exists(output() / "Zeta.renz"));
    // The written list holds file names without the folder, in the order the files are written.
    EXPECT_EQ(files->written, (std::vector<std::string>{"Alpha Labs.renz", "Beta Labs.renz",
                                                        "All Commercial Enzymes.renz"}));
}

// E2 sells through B and N, so only E1, whose second code is the Kelvin sign, is in the Kelvin
// file; the codes are compared after canonical equivalence, not byte by byte.
TEST_F(Export, CanonicallyEqualCodesSelect) {
    // KELVIN SIGN is canonically "K".
    auto& vm = model({header({{"Kelvin", "K"}}), sold("E1", "B\u212a"), sold("E2", "BN")});
    EXPECT_EQ(vm.exportRENZFiles(picked).result, Result::Completed);
    EXPECT_EQ(namesIn(output() / "Kelvin.renz"), (std::vector<std::string>{"E1"}));
}

// Two keys with the same name map to one file, which is written once for each key; the second
// write, holding only N's E2, replaces the first.
TEST_F(Export, DuplicateSupplierNamesRewriteTheSameFile) {
    auto& vm = model(
        {header({{"Alpha Labs", "B"}, {"Alpha Labs", "N"}}), sold("E1", "BK"), sold("E2", "NK")});

    EXPECT_EQ(vm.exportRENZFiles(picked).result, Result::Completed);

    EXPECT_EQ(files->written, (std::vector<std::string>{"Alpha Labs.renz", "Alpha Labs.renz",
                                                        "All Commercial Enzymes.renz"}));
    EXPECT_EQ(namesIn(output() / "Alpha Labs.renz"), (std::vector<std::string>{"E2"}));
}

// With files in the order Alpha, Beta, Zeta and the commercial file, indices 0 and 2 pick Alpha
// and Zeta, and the third argument adds the commercial file.
TEST_F(Export, AChoiceWritesOnlyTheChosenFilesInTheUsualOrder) {
    const std::vector<REEnzyme> enzymes{
        header({{"Alpha Labs", "B"}, {"Beta Labs", "N"}, {"Zeta", "Z"}}), sold("E1", "BK"),
        sold("E2", "NZ"), sold("E3", "ZB")};
    auto& vm = model(enzymes);
    // This list is built from the same enzymes as the model, so its indices match the files the
    // export would write.
    const std::vector<ExportFile> files = exportFiles(enzymes);
    const FileChoice choice = chooseFiles(files, {0, 2}, true);

    const ExportOutcome outcome = vm.exportRENZFiles(picked, choice);

    EXPECT_EQ(outcome.result, Result::Completed);
    EXPECT_EQ(reports,
              (std::vector<std::string>{"file-written Alpha Labs.renz", "file-written Zeta.renz",
                                        "file-written All Commercial Enzymes.renz"}));
    EXPECT_EQ(namesIn(output() / "Zeta.renz"), (std::vector<std::string>{"E2", "E3"}));
    // Three files hold seven entries between them, E1 and E3, E2 and E3, then all three, but the
    // count is three, matching the distinct enzymes E1, E2 and E3.
    EXPECT_EQ(outcome.filesWritten, 3u);
    EXPECT_EQ(outcome.enzymesWritten, 3u);

    reports.clear();
    // The second export reuses the folder the first one filled.
    const ExportOutcome onlyBeta = vm.exportRENZFiles(picked, chooseFiles(files, {1}, false));
    // What the first export wrote and this one did not is named, and stays.
    EXPECT_EQ(reports, (std::vector<std::string>{
                           "file-written Beta Labs.renz", "stale-file Alpha Labs.renz",
                           "stale-file Zeta.renz", "stale-file All Commercial Enzymes.renz"}));
    // Stale files are reported after the written one, in the usual file order, and left on disk.
    EXPECT_EQ(onlyBeta.staleFiles.size(), 3u);
    EXPECT_TRUE(fs::exists(output() / "Zeta.renz"));
    EXPECT_EQ(onlyBeta.filesWritten, 1u);
    // Beta holds only E2, so one enzyme is counted.
    EXPECT_EQ(onlyBeta.enzymesWritten, 1u);
}

// What the summary counts for each file is what the export writes into it.
TEST_F(Export, FileCountsAreTheEnzymesTheFilesHold) {
    // With no site left, this enzyme is skipped wherever it is selected.
    REEnzyme noSite = sold("NoSite", "BN");
    noSite.sequences.clear();
    const std::vector<REEnzyme> enzymes{
        header({{"Alpha Labs", "B"}, {"Beta Labs", "N"}, {"Gamma", "G"}}),
        sold("E1", "BK"),
        noSite,
        sold("E2", "NK"),
        sold("Single", "B"),
        sold("FarCut", "NG", 120)};
    const std::vector<ExportFile> files = exportFiles(enzymes);
    // Three suppliers and the commercial file, which always comes last and carries the code "*".
    ASSERT_EQ(files.size(), 4u);
    EXPECT_EQ(files.back().name, "All Commercial Enzymes");
    EXPECT_EQ(files.back().code, "*");

    const ExportOutcome outcome = model(enzymes).exportRENZFiles(picked);

    // Worked through: Alpha holds E1 and Single, NoSite being skipped; Beta holds E2; Gamma holds
    // nothing, FarCut being skipped; the commercial file holds E1 and E2, Single having one code
    // and the others being skipped.
    const std::vector<std::size_t> counts = fileEnzymeCounts(enzymes, files);
    ASSERT_EQ(counts.size(), files.size());
    for (std::size_t file = 0; file < files.size(); ++file) {
        const fs::path written = output() / (files[file].name + ".renz");
        // A file that was not written counts as holding nothing, so a count above zero for a
        // missing file fails.
        EXPECT_EQ(counts[file], fs::exists(written) ? namesIn(written).size() : 0u)
            << files[file].name;
    }
    EXPECT_EQ(counts, (std::vector<std::size_t>{2, 1, 0, 2}));
    // Gamma's file holds no enzyme but is written: its only enzyme is one the format cannot hold.
    EXPECT_EQ(outcome.filesWritten, 4u);
    // The distinct enzymes written are E1, E2 and Single.
    EXPECT_EQ(outcome.enzymesWritten, 3u);
}

// Checks the lookup from a code given as an argument to the indices of supplier files; no view
// model or disk is involved.
TEST(ExportFiles, ChoosingSuppliersByCode) {
    const std::vector<ExportFile> files =
        exportFiles({header({{"Alpha Labs", "B"}, {"Kappa Labs", "K"}, {"Alpha again", "B"}})});
    struct Case {
        const char* argument;
        // The indices of every file with that code, or nullopt when the argument names none.
        std::optional<std::vector<std::size_t>> named;
    };
    const Case cases[] = {
        {"K", {{1}}},
        {"B", {{0, 2}}},
        // KELVIN SIGN is canonically "K".
        {"\u212a", {{1}}},
        // The commercial file is chosen with its own option, not by its code.
        {"*", std::nullopt},
        {"BK", std::nullopt},
        {"Q", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(suppliersNamedBy(files, c.argument), c.named) << c.argument;
    // With no header entry there are no files at all, not even the commercial one.
    EXPECT_TRUE(exportFiles({}).empty());

    // An empty choice chooses every index, including one past any file in the list.
    EXPECT_TRUE(isChosen({}, 7));
    EXPECT_FALSE(isChosen({{false, true}, {}, {}}, 1));
}

// Different supplier names that clean to one file name get files of their own; the same name
// twice shares one, and the commercial file keeps its name.
TEST_F(Export, SuppliersWhoseNamesCleanAlikeGetFilesOfTheirOwn) {
    // Keys B and E have the same raw name, so E writes again into B's file; F's name equals the
    // commercial file's, which keeps its own.
    auto& vm = model({header({{"Acme/Labs", "A"},
                              {"Acme\\Labs", "B"},
                              {"Acme\tLabs", "C"},
                              {"Acme_Labs (C)", "D"},
                              {"Acme\\Labs", "E"},
                              {"All Commercial Enzymes", "F"}}),
                      sold("EA", "AK"), sold("EB", "BK"), sold("EC", "CK"), sold("ED", "DK"),
                      sold("EE", "EK"), sold("EF", "FK")});

    EXPECT_EQ(vm.exportRENZFiles(picked).result, Result::Completed);

    // A clash adds the supplier's code in parentheses; D's own name already ends in "(C)", and
    // since C took that name, D gets a second suffix.
    const FilesAndEnzymes expected = {
        {"Acme_Labs.renz", {"EA"}},
        {"Acme_Labs (B).renz", {"EE"}},
        {"Acme_Labs (C).renz", {"EC"}},
        {"Acme_Labs (C) (D).renz", {"ED"}},
        {"All Commercial Enzymes (F).renz", {"EF"}},
        {"All Commercial Enzymes.renz", {"EA", "EB", "EC", "ED", "EE", "EF"}},
    };
    expectOutputHolds(expected);
    using enum ReportCode;
    // Each "taken" report comes just before that supplier's write, which puts the reports for B, C
    // and D at indices 1, 3 and 5.
    ASSERT_EQ(kept.size(), 11u);
    // The wanted name is the cleaned one, while supplier holds the raw name with its backslash.
    EXPECT_EQ(nameReportOf(kept[1]), (NameReport{fileNameTaken, "Acme_Labs.renz", "Acme\\Labs", "B",
                                                 "Acme_Labs (B).renz"}));
    EXPECT_EQ(nameReportOf(kept[3]), (NameReport{fileNameTaken, "Acme_Labs.renz", "Acme\tLabs", "C",
                                                 "Acme_Labs (C).renz"}));
    EXPECT_EQ(nameReportOf(kept[5]), (NameReport{fileNameTaken, "Acme_Labs (C).renz",
                                                 "Acme_Labs (C)", "D", "Acme_Labs (C) (D).renz"}));
}

// Names that a case-insensitive disk would take for one (a copy to a USB stick or a Mac) get files
// of their own; the very same name still shares one, the second write replacing the first.
TEST_F(Export, SuppliersWhoseNamesADiskWouldMergeGetFilesOfTheirOwn) {
    // ACME differs from Acme only in case, and the two Café spellings differ only in normal form;
    // each second spelling gets its code added, while Acme under E rewrites A's file.
    auto& vm = model({header({{"Acme", "A"},
                              {"ACME", "B"},
                              {"Caf\u00E9", "C"},
                              {"Cafe\u0301", "D"},
                              {"Acme", "E"},
                              {"all commercial enzymes", "F"}}),
                      sold("EA", "AK"), sold("EB", "BK"), sold("EC", "CK"), sold("ED", "DK"),
                      sold("EE", "EK"), sold("EF", "FK")});

    EXPECT_EQ(vm.exportRENZFiles(picked).result, Result::Completed);

    // File names keep the supplier's own case and normal form; only the clash check folds them.
    const FilesAndEnzymes expected = {
        {"Acme.renz", {"EE"}},
        {"ACME (B).renz", {"EB"}},
        {"Caf\u00E9.renz", {"EC"}},
        {"Cafe\u0301 (D).renz", {"ED"}},
        {"all commercial enzymes (F).renz", {"EF"}},
        {"All Commercial Enzymes.renz", {"EA", "EB", "EC", "ED", "EE", "EF"}},
    };
    expectOutputHolds(expected);
    using enum ReportCode;
    ASSERT_GE(kept.size(), 5u);
    // Reports so far run: A written, B taken, B written, C written, D taken; C has no clash
    // because it comes first.
    EXPECT_EQ(nameReportOf(kept[1]),
              (NameReport{fileNameTaken, "ACME.renz", "ACME", "B", "ACME (B).renz"}));
    EXPECT_EQ(nameReportOf(kept[4]), (NameReport{fileNameTaken, "Cafe\u0301.renz", "Cafe\u0301",
                                                 "D", "Cafe\u0301 (D).renz"}));
}

// Supplier names of 251 to 255 bytes, and a release of 300, pass the 255 bytes a name may take
// with ".renz" or "Restriction Enzymes ": each is shortened at a character boundary, names that
// shorten alike are kept apart, and a line says where each went.
TEST_F(Export, NamesTooLongForTheFileSystemAreShortenedToFit) {
    // Builds multi-byte names by repetition so their byte lengths are exact.
    const auto repeated = [](std::string_view piece, std::size_t times) {
        std::string text;
        for (std::size_t i = 0; i < times; ++i)
            text += piece;
        return text;
    };
    const struct {
        std::string supplier;
        std::string code;
        std::string file;
    } cases[] = {
        {std::string(251, 'x'), "A", std::string(250, 'x') + ".renz"},
        {std::string(252, 'x'), "B", std::string(246, 'x') + " (B).renz"},
        {std::string(255, 'x'), "C", std::string(246, 'x') + " (C).renz"},
        // 126 two-byte characters: 125 fit.
        {repeated("\u00E9", 126), "D", repeated("\u00E9", 125) + ".renz"},
        // 84 characters of three bytes, a letter and a combining accent: 83 fit, whole.
        {repeated("e\u0301", 84), "E", repeated("e\u0301", 83) + ".renz"},
        {std::string(250, 'y'), "F", std::string(250, 'y') + ".renz"},
    };
    std::vector<VendorKey> suppliers;
    // A 300-character release makes the folder name 20 + 300 = 320 bytes.
    std::vector<REEnzyme> enzymes{header({}, std::string(300, 'r'))};
    for (const auto& c : cases) {
        suppliers.push_back({c.supplier, c.code});
        enzymes.push_back(sold("E" + c.code, c.code + "K"));
    }
    // The suppliers are set after the loop because the header must come before the enzymes in the
    // list.
    enzymes.front().vendorKeys = suppliers;
    auto& vm = model(enzymes);

    EXPECT_EQ(vm.exportRENZFiles(picked).result, Result::Completed);

    // The folder is cut to 20 + 235 = 255 bytes.
    const std::string folder = "Restriction Enzymes " + std::string(235, 'r');
    ASSERT_FALSE(kept.empty());
    // The folder report comes first, before any file is written.
    EXPECT_EQ(kept.front().code, ReportCode::folderNameShortened);
    EXPECT_EQ(kept.front().wantedFile, "Restriction Enzymes " + std::string(300, 'r'));
    EXPECT_EQ(kept.front().file, folder);
    EXPECT_EQ(vm.exportedLocation(), path(picked / folder));
    for (const auto& c : cases) {
        EXPECT_LE(c.file.size(), 255u);
        EXPECT_EQ(namesIn(picked / folder / c.file), std::vector<std::string>{"E" + c.code})
            << c.file;
        const NameReport shortened{ReportCode::fileNameShortened, c.supplier + ".renz", c.supplier,
                                   c.code, c.file};
        // The projection lets count compare whole NameReports; exactly one shortening report per
        // supplier, and none for F.
        EXPECT_EQ(std::ranges::count(kept, shortened, nameReportOf), c.code == "F" ? 0 : 1)
            << shortened;
    }
}

// An empty release still leaves the blank after "Restriction Enzymes", so the folder name ends in
// a space.
TEST_F(Export, EmptyReleaseKeepsTheTrailingBlank) {
    auto& vm = model({header(alphaAndBeta, ""), sold("E1", "BK")});
    EXPECT_EQ(vm.exportRENZFiles(picked).result, Result::Completed);
    EXPECT_TRUE(fs::is_directory(picked / "Restriction Enzymes "));
    EXPECT_EQ(vm.exportedLocation(), path(picked / "Restriction Enzymes "));
}

TEST_F(Export, WithoutSuppliersOnlyTheCommercialFileIsDue) {
    // With no suppliers, E1 still sells through two codes and fills the commercial file.
    auto& vm = model({header({}), sold("E1", "BK")});
    EXPECT_EQ(vm.exportRENZFiles(picked).result, Result::Completed);
    EXPECT_EQ(files->written, (std::vector<std::string>{"All Commercial Enzymes.renz"}));

    lines.clear();
    // E1 has one code and E2 none, so no file is due; the service is shared, and its written list
    // stays at the one earlier entry.
    auto& nothingDue = model({header({}), sold("E1", "B"), sold("E2", "")});
    EXPECT_EQ(nothingDue.exportRENZFiles(picked).result, Result::Completed);
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(files->written.size(), 1u);
}

// In every case the export fails before any folder or file is made, and no output folder is left
// behind.
TEST_F(Export, FailuresBeforeTheOutputFolderExists) {
    const fs::path plainFile = picked / "plain.txt";
    std::ofstream(plainFile) << "text";
    struct Case {
        const char* label;
        std::function<void(ScriptedFileServices&)> script;
        fs::path location;
        std::vector<std::string> printed;
        // Only a refused access skips the stop call, since access never started; every other case
        // stops once.
        int stopCalls;
    };
    const Case cases[] = {
        {"access refused", [](auto& f) { f.grantAccess = false; }, picked, {}, 0},
        {"directory query fails",
         [](auto& f) { f.directoryQueryFailure = "volume gone"; },
         picked,
         {"Failed to write file: volume gone"},
         1},
        {"directory attribute has no value",
         [](auto& f) { f.directoryAttributeMissing = true; },
         picked,
         {},
         1},
        {"not a folder", [](auto&) {}, plainFile, {}, 1},
        {"folder creation fails",
         [](auto& f) { f.createDirectoryFailure = "read-only volume"; },
         picked,
         {"Failed to write file: read-only volume"},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The service is swapped and scripted before model() reads it.
        files = std::make_shared<ScriptedFileServices>();
        c.script(*files);
        lines.clear();
        auto& vm = model({header(alphaAndBeta), sold("E1", "BK")});

        const ExportOutcome outcome = vm.exportRENZFiles(c.location);

        EXPECT_EQ(outcome.result, Result::Failed);
        EXPECT_EQ(linesOf(outcome.problems), c.printed);
        EXPECT_EQ(lines, c.printed);
        EXPECT_EQ(files->stopCalls, c.stopCalls);
        EXPECT_TRUE(files->written.empty());
        EXPECT_FALSE(vm.exportedLocation());
        EXPECT_FALSE(fs::exists(output()));
    }
}

// An empty list fails before touching the file service: no start and no operations.
TEST_F(Export, EmptyListDoesNothing) {
    auto& vm = model({});
    const ExportOutcome outcome = vm.exportRENZFiles(picked);
    EXPECT_EQ(outcome.result, Result::Failed);
    EXPECT_TRUE(outcome.problems.empty());
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(files->startCalls, 0);
    EXPECT_EQ(files->operations, 0);
}

// A chooser error is reported as an export failure and the file service is never started.
TEST_F(Export, ChooserErrorIsReported) {
    auto& vm = model({header(alphaAndBeta), sold("E1", "BK")});
    const ExportOutcome outcome = vm.handleExportResult(FileError{"user cancelled"});
    EXPECT_EQ(outcome.result, Result::Failed);
    EXPECT_EQ(linesOf(outcome.problems),
              (std::vector<std::string>{"Failed to export file: user cancelled"}));
    EXPECT_EQ(lines, linesOf(outcome.problems));
    EXPECT_EQ(files->startCalls, 0);
}

TEST_F(Export, AFailedWriteLeavesThePreviousFileAndTheExportGoesOn) {
    auto& first = model({header(alphaAndBeta), sold("E1", "BK"), sold("E2", "NK")});
    // The first export leaves Beta's file, whose bytes are kept to show that the failed write does
    // not touch them.
    ASSERT_EQ(first.exportRENZFiles(picked).result, Result::Completed);
    const auto previousBeta = bytesOf(output() / "Beta Labs.renz");

    reports.clear();
    // Set on the shared service before the second model, so its export sees the failure.
    files->writeFailures["Beta Labs.renz"] = "disk full";
    auto& second = model({header(alphaAndBeta), sold("E3", "BK"), sold("E4", "NK")});
    const ExportOutcome outcome = second.exportRENZFiles(picked);

    // One failed write makes the outcome Incomplete, not Failed, and the remaining files are still
    // written in order.
    EXPECT_EQ(outcome.result, Result::Incomplete);
    ASSERT_EQ(outcome.problems.size(), 1u);
    EXPECT_EQ(outcome.problems.front().reason, "disk full");
    EXPECT_EQ(reports, (std::vector<std::string>{"file-written Alpha Labs.renz",
                                                 "file-write-failed Beta Labs.renz",
                                                 "file-written All Commercial Enzymes.renz"}));
    EXPECT_EQ(bytesOf(output() / "Beta Labs.renz"), previousBeta);
    EXPECT_EQ(namesIn(output() / "Alpha Labs.renz"), (std::vector<std::string>{"E3"}));
}

TEST_F(Export, OutputFolderIsRecordedEvenWhenEveryWriteFails) {
    // Beta sells nothing here, so these two are every file due, and both fail.
    files->writeFailures = {{"Alpha Labs.renz", "no"}, {"All Commercial Enzymes.renz", "no"}};
    auto& vm = model({header(alphaAndBeta), sold("E1", "BK")});
    const ExportOutcome outcome = vm.exportRENZFiles(picked);
    EXPECT_EQ(outcome.result, Result::Incomplete);
    EXPECT_EQ(outcome.problems.size(), 2u);
    // The folder was made before the writes, so it is recorded as the export location.
    EXPECT_EQ(vm.exportedLocation(), path(output()));
}

TEST_F(Export, NamesFromTheFileStayInsideTheOutputFolder) {
    // Separators, control characters and a path-like release all come from the header entry; E1
    // selects all four suppliers.
    auto& vm =
        model({header({{"../../x", "B"}, {"a\\b", "N"}, {"line\nbreak\x7f", "K"}, {"/abs", "M"}},
                      "../310\r\n"),
               sold("E1", "BNKM")});

    EXPECT_EQ(vm.exportRENZFiles(picked).result, Result::Completed);

    // The release "../310\r\n" cleans to ".._310__": the slash and both control characters each
    // become an underscore.
    const std::string folder = "Restriction Enzymes .._310__";
    // Every name stays one level under the output folder; the leading slash and the dots become
    // part of a plain name.
    EXPECT_EQ(filesIn(picked),
              (std::set<std::string>{folder, folder + "/.._.._x.renz", folder + "/a_b.renz",
                                     folder + "/line_break_.renz", folder + "/_abs.renz",
                                     folder + "/All Commercial Enzymes.renz"}));
    EXPECT_EQ(vm.exportedLocation(), path(picked / folder));
}

TEST(FileNames, CleanFileNameReplacesSeparatorsAndControls) {
    // Each separator or control byte, a NUL included, becomes one underscore; bytes above 0x7f
    // pass through, and an empty name stays empty.
    static const std::pair<std::string_view, std::string_view> cases[] = {
        {"Alpha Labs", "Alpha Labs"},
        {"../../x", ".._.._x"},
        {"a\\b", "a_b"},
        {std::string_view("a\0b", 3), "a_b"},
        {"tab\there\x1f\x7f", "tab_here__"},
        {"New England Biolabs\xc3\xa9", "New England Biolabs\xc3\xa9"},
        {"", ""},
    };
    for (const auto& [name, cleaned] : cases)
        EXPECT_EQ(cleanFileName(name), cleaned);
}

// A skipped enzyme is reported once for each file that selects it, before that file's written
// report, in enzyme order.
TEST_F(Export, SkippedEnzymesAreReportedForEveryFileThatSelectsThem) {
    REEnzyme noSite = sold("NoSite", "BN");
    noSite.sequences.clear();
    auto& vm = model({header({{"Alpha Labs", "B"}, {"Beta Labs", "N"}, {"Gamma", "G"}}),
                      sold("E1", "BK"), noSite, sold("E2", "NK"), sold("FarCut", "NG", 120)});

    EXPECT_EQ(vm.exportRENZFiles(picked).result, Result::Completed);

    const std::string skippedNoSite = "enzyme-skipped NoSite";
    const std::string skippedFarCut = "enzyme-skipped FarCut";
    EXPECT_EQ(reports,
              (std::vector<std::string>{
                  skippedNoSite, "file-written Alpha Labs.renz", skippedNoSite, skippedFarCut,
                  "file-written Beta Labs.renz", skippedFarCut, "file-written Gamma.renz",
                  skippedNoSite, skippedFarCut, "file-written All Commercial Enzymes.renz"}));
    EXPECT_EQ(namesIn(output() / "Beta Labs.renz"), (std::vector<std::string>{"E2"}));
    // Gamma's file is written though both its enzymes are skipped; it holds these six bytes and no
    // entries.
    EXPECT_EQ(bytesOf(output() / "Gamma.renz"),
              (std::vector<std::uint8_t>{0x56, 0x45, 0x52, 0x53, 0x01, 0x10}));
}

TEST_F(Export, WriteRENZFileReportsByFileName) {
    // No enzymes or suppliers are needed, since writeRENZFile is given its list and path directly.
    auto& vm = model({});
    const fs::path file = picked / "All Commercial Enzymes.renz";

    // The second write replaces the first, leaving only E3.
    EXPECT_TRUE(vm.writeRENZFile({sold("E1", "BK"), sold("E2", "BK")}, file));
    EXPECT_TRUE(vm.writeRENZFile({sold("E3", "BK")}, file));
    EXPECT_EQ(namesIn(file), (std::vector<std::string>{"E3"}));
    // The folder does not exist, so the write fails and returns false.
    EXPECT_FALSE(vm.writeRENZFile({}, picked / "missing" / "x.renz"));
    EXPECT_EQ(vm.writeRENZFile({}, file), true);
    // An empty list still writes a six-byte file.
    EXPECT_EQ(bytesOf(file).size(), 6u);

    // Reports name the file by its last part only, so the failed write appears as x.renz.
    EXPECT_EQ(reports, (std::vector<std::string>{"file-written All Commercial Enzymes.renz",
                                                 "file-written All Commercial Enzymes.renz",
                                                 "file-write-failed x.renz",
                                                 "file-written All Commercial Enzymes.renz"}));
}

} // namespace
} // namespace cleavora
