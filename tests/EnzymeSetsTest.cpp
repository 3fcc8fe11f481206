// Enzyme sets: the set file, matching its names against a release, writing it as a RENZ file
// beside the supplier files, and the files an earlier export left.

#include "export/EnzymeSets.h"
#include "REBaseViewModel.h"
#include "ScriptedFileServices.h"
#include "TemporaryFolder.h"
#include "export/ExportFiles.h"
#include "renz/RenzReader.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace cleavora {
namespace {

namespace fs = std::filesystem;
using Kind = SetNameMatch::Kind;

// This is the first entry of a release. It has no acronym but carries the supplier table, as name
// and one-letter code, and the release number. That number is the 310 in the output folder name
// and in problem reports below.
REEnzyme header() {
    REEnzyme entry;
    entry.vendorKeys = {{"Alpha Labs", "B"}, {"Beta Labs", "N"}, {"Agilent Technologies", "E"}};
    entry.rebaseVersion = "310";
    return entry;
}

// Builds an R2 entry sold under the given vendor codes, with one site. The site's other values are
// fixed at 1 and three true flags, so only the site text varies between entries.
REEnzyme sold(std::string name, std::string vendors, std::string site = "GAATTC") {
    REEnzyme enzyme;
    enzyme.acronym = std::move(name);
    enzyme.type = "R2";
    enzyme.vendors = std::move(vendors);
    enzyme.sequences.push_back({std::move(site), 1, true, true, true});
    return enzyme;
}

// EcoRI, BcgI given twice (it cuts on both sides of its site), EcoRV, HindIII.
std::vector<REEnzyme> release() {
    // Index 0 is the header, so the enzymes sit at 1 EcoRI, 2 and 3 BcgI, 4 EcoRV and 5 HindIII.
    // Tests below compare selections by these indices.
    return {header(),
            sold("EcoRI", "BN"),
            sold("BcgI", "NE", "CGANNNNNNTGC"),
            sold("BcgI", "NE", "GCANNNNNNTCG"),
            sold("EcoRV", "BN"),
            sold("HindIII", "BE")};
}

// Reads the whole file as bytes and returns its entry names in file order. A file the reader
// rejects yields one string starting with "unreadable: ", so a failed comparison shows the
// reader's error.
std::vector<std::string> namesIn(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    const auto read = readRenzData(bytes);
    if (const auto* error = std::get_if<RenzReadError>(&read))
        return {"unreadable: " + describe(*error)};
    std::vector<std::string> names;
    for (const RenzEntry& entry : std::get<std::vector<RenzEntry>>(read))
        names.push_back(entry.name);
    return names;
}

// Collects the names of everything directly inside the folder, files and folders alike, sorted by
// the set.
std::set<std::string> filesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

TEST(EnzymeSetFile, NamesOneALineWithoutCommentsOrBlanks) {
    // Lines starting with # are dropped, including the first line behind its leading bytes. So are
    // blank and whitespace-only lines. Names are trimmed, and both CRLF and LF end a line, which
    // leaves EcoRI, HindIII and DpnI.
    EXPECT_EQ(
        enzymeSetNames("\xEF\xBB\xBF# our freezer\r\nEcoRI\r\n\n  HindIII  \n\t\n#BcgI\nDpnI"),
        (std::vector<std::string>{"EcoRI", "HindIII", "DpnI"}));
    EXPECT_TRUE(enzymeSetNames("").empty());
    EXPECT_EQ(enzymeSetName("Freezer.txt"), "Freezer");
    // Only one trailing .txt is stripped, so lab.set.txt keeps its inner dot. A name that is only
    // .txt is kept whole, so no set gets an empty name.
    EXPECT_EQ(enzymeSetName("lab.set.txt"), "lab.set");
    EXPECT_EQ(enzymeSetName("Cloning"), "Cloning");
    EXPECT_EQ(enzymeSetName(".txt"), ".txt");
    // enzymeSetText writes names that enzymeSetNames reads back unchanged and in the same order.
    EXPECT_EQ(enzymeSetNames(enzymeSetText({"EcoRI", "BcgI"})),
              (std::vector<std::string>{"EcoRI", "BcgI"}));
}

TEST(EnzymeSetMatching, ExactThenIgnoringCaseEachOnceInReleaseOrder) {
    // Six names are listed. HindIII matches exactly, ecorv only by case and BcgI exactly. EcoR1 is
    // unknown, HindIII is repeated, and Nothing is unknown.
    const SetSelection selection =
        selectSetEnzymes(release(), {"HindIII", "ecorv", "EcoR1", "BcgI", "HindIII", "Nothing"});
    // Both entries of BcgI, EcoRV by its proper spelling, HindIII once.
    EXPECT_EQ(selection.enzymes, (std::vector<std::size_t>{2, 3, 4, 5}));
    // matches records only the listed names that did not match exactly, in listed order. Exact
    // matches and the repeated HindIII get no record, so 3 of the 6 names appear.
    ASSERT_EQ(selection.matches.size(), 3u);
    EXPECT_EQ(selection.matches[0].kind, Kind::caseOnly);
    EXPECT_EQ(selection.matches[0].listed, "ecorv");
    EXPECT_EQ(selection.matches[0].spelling, "EcoRV");
    EXPECT_EQ(selection.matches[1].kind, Kind::unknown);
    EXPECT_EQ(selection.matches[1].listed, "EcoR1");
    // An unknown name gets the near spellings from the release as suggestions: EcoR1 gets EcoRI
    // and EcoRV. Nothing is close to nothing and gets an empty list.
    EXPECT_EQ(selection.matches[1].closest, (std::vector<std::string>{"EcoRI", "EcoRV"}));
    EXPECT_EQ(selection.matches[2].kind, Kind::unknown);
    EXPECT_TRUE(selection.matches[2].closest.empty());
    // The header entry, with its empty name, is never selected.
    EXPECT_TRUE(selectSetEnzymes(release(), {""}).enzymes.empty());
}

// The fixture exports into a temporary folder through scripted file services. It keeps every
// report the view model sends, in the order sent.
class SetExport : public ::testing::Test {
protected:
    // Each call builds a new view model that shares the same file services and report list.
    // Reports from an earlier model stay until a test clears them.
    REBaseViewModel& model(std::vector<REEnzyme> enzymes = release()) {
        viewModel = std::make_unique<REBaseViewModel>(ViewModelServices{
            files, [this](const Report& report) { reports.push_back(report); }, nullptr});
        viewModel->setREEnzymes(std::move(enzymes));
        return *viewModel;
    }
    // Each report's code and the file it names.
    std::vector<std::pair<ReportCode, std::string>> codesAndFiles() const {
        std::vector<std::pair<ReportCode, std::string>> said;
        for (const Report& report : reports)
            said.emplace_back(report.code, report.file);
        return said;
    }
    // The choice of the sets alone and the commercial file, as `convert --set` makes it.
    static FileChoice onlySets(const std::vector<REEnzyme>& enzymes, std::vector<EnzymeSet> sets) {
        // Keeps only the indices of set files. Passing true to chooseFiles also keeps the
        // commercial file: the ChoosingFiles test shows {1,3} with true skipping only file 0.
        const std::vector<ExportFile> files = exportFiles(enzymes, sets);
        std::vector<std::size_t> kept;
        for (std::size_t file = 0; file < files.size(); ++file)
            if (files[file].kind == ExportFile::Kind::set)
                kept.push_back(file);
        FileChoice choice = chooseFiles(files, kept, true);
        // The sets' name lists travel in the choice alongside the file selection, and the export
        // matches them against the release.
        choice.sets = std::move(sets);
        return choice;
    }

    testing::TemporaryFolder scratch;
    // This is the subfolder the export is expected to create inside the picked folder; its 310
    // matches the header's release number.
    const fs::path output = scratch.path() / "Restriction Enzymes 310";
    std::shared_ptr<testing::ScriptedFileServices> files =
        std::make_shared<testing::ScriptedFileServices>();
    std::unique_ptr<REBaseViewModel> viewModel;
    std::vector<Report> reports;
};

TEST_F(SetExport, WritesTheSetsEnzymesAndWarnsOfNamesItMatchedOtherwise) {
    auto& vm = model();
    const FileChoice choice =
        onlySets(release(), {{"Freezer", {"HindIII", "ecorv", "EcoR1", "BcgI", "HindIII"}}});

    const ExportOutcome outcome = vm.exportRENZFiles(scratch.path(), choice);

    EXPECT_EQ(outcome.result, ExportOutcome::Result::Completed);
    // Entries are written in release order, not listed order, and include both BcgI entries. The
    // case-only match ecorv is written as EcoRV, and the unknown EcoR1 is left out.
    EXPECT_EQ(namesIn(output / "Freezer.renz"),
              (std::vector<std::string>{"BcgI", "BcgI", "EcoRV", "HindIII"}));
    // Only the commercial file and the set are written, because the choice skips all three
    // supplier files.
    EXPECT_EQ(filesIn(output),
              (std::set<std::string>{"Freezer.renz", "All Commercial Enzymes.renz"}));
    // The commercial file's write comes first. The set's two name warnings follow, and the set
    // file's own write comes last, so names are reported just before the set file is written.
    ASSERT_EQ(reports.size(), 4u);
    EXPECT_EQ(reports[0].code, ReportCode::fileWritten);
    EXPECT_EQ(reports[0].file, "All Commercial Enzymes.renz");
    EXPECT_EQ(reports[1].code, ReportCode::setNameCaseOnly);
    EXPECT_EQ(reports[1].set, "Freezer");
    EXPECT_EQ(reports[1].enzyme, "ecorv");
    EXPECT_EQ(reports[1].names, (std::vector<std::string>{"EcoRV"}));
    EXPECT_EQ(reports[2].code, ReportCode::setNameUnknown);
    EXPECT_EQ(reports[2].set, "Freezer");
    EXPECT_EQ(reports[2].enzyme, "EcoR1");
    EXPECT_EQ(reports[2].names, (std::vector<std::string>{"EcoRI", "EcoRV"}));
    EXPECT_EQ(reports[3].code, ReportCode::fileWritten);
    EXPECT_EQ(reports[3].file, "Freezer.renz");
    // Both name mismatches are warnings, not failures, which is why the outcome above is still
    // Completed.
    EXPECT_EQ(kindOf(reports[1].code), ReportKind::warning);
    EXPECT_EQ(kindOf(reports[2].code), ReportKind::warning);
}

// A set takes no name another file took, nor one that only differs in case (one file on a
// case-insensitive disk), and a name too long for the file system is shortened.
TEST_F(SetExport, ASetNamedLikeASupplierIsKeptApart) {
    auto& vm = model();
    const std::string longName(260, 's');
    // The first set's name equals a supplier file's name, and the second equals it except for
    // case. The third contains a path separator, and the fourth is 260 characters long.
    const FileChoice choice = onlySets(release(), {{"Alpha Labs", {"EcoRI"}},
                                                   {"ALPHA LABS", {"HindIII"}},
                                                   {"a/b", {"EcoRV"}},
                                                   {longName, {"EcoRI"}}});

    EXPECT_EQ(vm.exportRENZFiles(scratch.path(), choice).result, ExportOutcome::Result::Completed);

    // The taken name gets " (set)". The case-only twin would clash with that caselessly, so it
    // gets a further " 2". The slash becomes an underscore, and the long name is cut to 250
    // characters before .renz.
    EXPECT_EQ(namesIn(output / "Alpha Labs (set).renz"), (std::vector<std::string>{"EcoRI"}));
    EXPECT_EQ(namesIn(output / "ALPHA LABS (set) 2.renz"), (std::vector<std::string>{"HindIII"}));
    EXPECT_EQ(namesIn(output / "a_b.renz"), (std::vector<std::string>{"EcoRV"}));
    EXPECT_EQ(namesIn(output / (std::string(250, 's') + ".renz")),
              (std::vector<std::string>{"EcoRI"}));
    // The supplier's own file is skipped by the choice, and the set did not take its name.
    EXPECT_FALSE(fs::exists(output / "Alpha Labs.renz"));
    // Each set's file that went elsewhere: its code, set, wanted name and name.
    using SetName = std::tuple<ReportCode, std::string, std::string, std::string>;
    std::vector<SetName> said;
    for (const Report& report : reports)
        said.emplace_back(report.code, report.set, report.wantedFile, report.file);
    // said[0] is the commercial file's write report, so the first set's renaming is said[1]. The
    // shortening report is counted rather than looked for at a fixed index.
    ASSERT_GE(said.size(), 2u);
    EXPECT_EQ(said[1], (SetName{ReportCode::setFileNameTaken, "Alpha Labs", "Alpha Labs.renz",
                                "Alpha Labs (set).renz"}));
    EXPECT_EQ(
        std::ranges::count(said, SetName{ReportCode::setFileNameShortened, longName,
                                         longName + ".renz", std::string(250, 's') + ".renz"}),
        1);
}

// After a full export, one with a choice names the files it did not write, and removes them on
// request: only regular RENZ files of those names.
TEST_F(SetExport, StaleFilesAreNamedAndRemovedOnRequest) {
    auto& vm = model();
    // A full export without a choice writes the three supplier files and the commercial file.
    ASSERT_EQ(vm.exportRENZFiles(scratch.path()).result, ExportOutcome::Result::Completed);
    ASSERT_EQ(filesIn(output),
              (std::set<std::string>{"Alpha Labs.renz", "Beta Labs.renz",
                                     "Agilent Technologies.renz", "All Commercial Enzymes.renz"}));
    // A file whose name no export uses must survive the stale-file handling below.
    std::ofstream(output / "notes.txt") << "mine";
    // A file of an export's name that is no RENZ file, and a folder of such a name, stay.
    fs::remove(output / "Beta Labs.renz");
    // The second supplier's file now holds text that is not RENZ data. It is therefore not called
    // stale, although its name matches a skipped supplier.
    std::ofstream(output / "Beta Labs.renz") << "my own notes";
    reports.clear();

    // This export writes only the commercial file and Freezer, so the earlier supplier files
    // become candidates for staleness.
    const ExportOutcome outcome =
        vm.exportRENZFiles(scratch.path(), onlySets(release(), {{"Freezer", {"EcoRI"}}}));

    // Stale names follow the supplier table order. The second supplier's file is absent because
    // its content is not RENZ.
    EXPECT_EQ(outcome.staleFiles,
              (std::vector<std::string>{"Alpha Labs.renz", "Agilent Technologies.renz"}));
    // The stale reports come after the reports of the files written.
    EXPECT_EQ(codesAndFiles(), (std::vector<std::pair<ReportCode, std::string>>{
                                   {ReportCode::fileWritten, "All Commercial Enzymes.renz"},
                                   {ReportCode::fileWritten, "Freezer.renz"},
                                   {ReportCode::staleFile, "Alpha Labs.renz"},
                                   {ReportCode::staleFile, "Agilent Technologies.renz"}}));

    fs::remove(output / "Agilent Technologies.renz");
    // The third supplier's stale file is replaced by a folder between export and removal.
    // removeStaleFiles skips it without a report and still returns true.
    fs::create_directory(output / "Agilent Technologies.renz");
    reports.clear();
    // Only the first supplier's file is removed and reported, and the user's own files all stay.
    EXPECT_TRUE(vm.removeStaleFiles(output, outcome.staleFiles));
    EXPECT_EQ(codesAndFiles(), (std::vector<std::pair<ReportCode, std::string>>{
                                   {ReportCode::staleFileRemoved, "Alpha Labs.renz"}}));
    EXPECT_EQ(filesIn(output),
              (std::set<std::string>{"Beta Labs.renz", "Agilent Technologies.renz", "notes.txt",
                                     "All Commercial Enzymes.renz", "Freezer.renz"}));
    EXPECT_TRUE(fs::is_directory(output / "Agilent Technologies.renz"));

    // Nothing is stale after an export without a choice.
    reports.clear();
    EXPECT_TRUE(vm.exportRENZFiles(scratch.path()).staleFiles.empty());
}

TEST_F(SetExport, AFailedRemovalIsReported) {
    auto& vm = model();
    ASSERT_EQ(vm.exportRENZFiles(scratch.path()).result, ExportOutcome::Result::Completed);
    // Every removal through the scripted services now fails with this reason.
    files->removeFailure = "injected fault";
    reports.clear();
    // The second name leads out of the output folder and produces no report. The only report is
    // the first file's failure, and the call returns false.
    EXPECT_FALSE(vm.removeStaleFiles(output, {"Alpha Labs.renz", "../escape.renz"}));
    EXPECT_EQ(codesAndFiles(), (std::vector<std::pair<ReportCode, std::string>>{
                                   {ReportCode::staleFileRemoveFailed, "Alpha Labs.renz"}}));
    // The failure's reason text reaches the report unchanged, and a removal failure ranks as a
    // failure, not a warning.
    EXPECT_EQ(reports[0].reason, "injected fault");
    EXPECT_EQ(kindOf(reports[0].code), ReportKind::failure);
    EXPECT_TRUE(fs::exists(output / "Alpha Labs.renz"));
}

// What only looks like a file of an earlier export, a pipe, a socket or a folder under its name,
// is never opened in a way that waits, never called stale and never removed.
TEST_F(SetExport, APipeASocketOrAFolderUnderAFilesNameIsLeftAlone) {
    auto& vm = model();
    ASSERT_EQ(vm.exportRENZFiles(scratch.path()).result, ExportOutcome::Result::Completed);
    fs::remove(output / "Alpha Labs.renz");
    // A named pipe takes a supplier file's name. Opening a FIFO for reading blocks until a writer
    // appears, so a blocking open would hang this test.
    ASSERT_EQ(::mkfifo((output / "Alpha Labs.renz").c_str(), 0600), 0);
    fs::remove(output / "Beta Labs.renz");
    const int listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // A socket's path is short: it is bound by its name inside the folder.
    const std::string_view socketName = "Beta Labs.renz";
    // address{} zeroes sun_path, so the copied name stays terminated without an explicit
    // terminator.
    std::copy(socketName.begin(), socketName.end(), address.sun_path);
    const fs::path before = fs::current_path();
    // Binding a relative name from inside the output folder keeps the path within sun_path's
    // limit. The working folder is restored before the ASSERT, which would otherwise return with
    // it still changed.
    fs::current_path(output);
    const int bound =
        ::bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    fs::current_path(before);
    ASSERT_EQ(bound, 0);
    fs::remove(output / "Agilent Technologies.renz");
    fs::create_directory(output / "Agilent Technologies.renz");
    reports.clear();

    const ExportOutcome outcome =
        vm.exportRENZFiles(scratch.path(), onlySets(release(), {{"Freezer", {"EcoRI"}}}));

    EXPECT_EQ(outcome.result, ExportOutcome::Result::Completed);
    // None of the pipe, the socket or the folder counts as stale.
    EXPECT_TRUE(outcome.staleFiles.empty());
    // When removeStaleFiles is asked to remove them anyway, it reports success and leaves each one
    // in place.
    EXPECT_TRUE(vm.removeStaleFiles(
        output, {"Alpha Labs.renz", "Beta Labs.renz", "Agilent Technologies.renz"}));
    EXPECT_TRUE(fs::is_fifo(output / "Alpha Labs.renz"));
    EXPECT_TRUE(fs::is_socket(output / "Beta Labs.renz"));
    EXPECT_TRUE(fs::is_directory(output / "Agilent Technologies.renz"));
    ::close(listening);
}

// A file put under a stale file's name between its check and its removal is not removed, and
// neither is one that changed; no name of the export's own is left behind.
TEST_F(SetExport, RemovalRemovesOnlyTheFileThatWasChecked) {
    auto& vm = model();
    ASSERT_EQ(vm.exportRENZFiles(scratch.path()).result, ExportOutcome::Result::Completed);
    // The hook runs after a file is checked and before it is removed. The first file is swapped
    // for a new one by rename, the second is appended to, and the third is left as checked.
    files->beforeRemoval = [&](const Location& location) {
        if (lastPathComponent(location) == "Alpha Labs.renz") {
            std::ofstream(scratch.path() / "user data") << "USER DATA";
            fs::rename(scratch.path() / "user data", location);
        } else if (lastPathComponent(location) == "Beta Labs.renz") {
            std::ofstream(location, std::ios::app) << "more";
        }
    };
    reports.clear();

    // The call returns false because two of the three files were not removed.
    EXPECT_FALSE(vm.removeStaleFiles(
        output, {"Alpha Labs.renz", "Beta Labs.renz", "Agilent Technologies.renz"}));

    std::ifstream kept(output / "Alpha Labs.renz");
    // The swapped-in file survives with its own content.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "USER DATA");
    EXPECT_TRUE(fs::exists(output / "Beta Labs.renz"));
    EXPECT_FALSE(fs::exists(output / "Agilent Technologies.renz"));
    // The exact listing shows that the removal left no file of its own behind.
    EXPECT_EQ(filesIn(output), (std::set<std::string>{"Alpha Labs.renz", "Beta Labs.renz",
                                                      "All Commercial Enzymes.renz"}));
    EXPECT_EQ(codesAndFiles(), (std::vector<std::pair<ReportCode, std::string>>{
                                   {ReportCode::staleFileChanged, "Alpha Labs.renz"},
                                   {ReportCode::staleFileChanged, "Beta Labs.renz"},
                                   {ReportCode::staleFileRemoved, "Agilent Technologies.renz"}}));
    // A file changed after its check is a warning, not a failure.
    EXPECT_EQ(kindOf(reports[0].code), ReportKind::warning);
}

// A set that selects nothing is a file not written, with its reason; the other files are still
// written, and the set's file of an earlier export is not stale.
TEST_F(SetExport, ASetThatSelectsNothingFailsAndKeepsItsEarlierFile) {
    auto& vm = model();
    // The first export writes Freezer, Typos and Empty, each holding a real enzyme, so the second
    // export finds earlier set files in place.
    ASSERT_EQ(vm.exportRENZFiles(scratch.path(), onlySets(release(), {{"Freezer", {"EcoRI"}},
                                                                      {"Typos", {"EcoRI"}},
                                                                      {"Empty", {"BcgI"}}}))
                  .result,
              ExportOutcome::Result::Completed);
    reports.clear();
    // Typos lists only misspellings and Empty lists nothing, while Freezer still matches both of
    // its names.
    FileChoice choice = onlySets(
        release(),
        {{"Freezer", {"EcoRI", "HindIII"}}, {"Typos", {"EcoR1", "HindIIII"}}, {"Empty", {}}});
    const ExportOutcome outcome = vm.exportRENZFiles(scratch.path(), choice);

    // Two sets not written make the outcome Incomplete, not Failed, because the other files were
    // written.
    EXPECT_EQ(outcome.result, ExportOutcome::Result::Incomplete);
    ASSERT_EQ(outcome.problems.size(), 2u);
    EXPECT_EQ(outcome.problems[0].code, ReportCode::setMatchesNothing);
    EXPECT_EQ(outcome.problems[0].set, "Typos");
    // The no-match problem carries the header's release number, so the reader knows which release
    // lacked the names.
    EXPECT_EQ(outcome.problems[0].release, "310");
    EXPECT_EQ(outcome.problems[1].code, ReportCode::setHoldsNoNames);
    EXPECT_EQ(outcome.problems[1].set, "Empty");
    EXPECT_EQ(kindOf(outcome.problems[0].code), ReportKind::failure);
    EXPECT_EQ(namesIn(output / "Freezer.renz"), (std::vector<std::string>{"EcoRI", "HindIII"}));
    // Typos and Empty keep their first export's contents. They are not stale, because the choice
    // still includes those sets.
    EXPECT_EQ(namesIn(output / "Typos.renz"), (std::vector<std::string>{"EcoRI"}));
    EXPECT_EQ(namesIn(output / "Empty.renz"), (std::vector<std::string>{"BcgI", "BcgI"}));
    EXPECT_TRUE(outcome.staleFiles.empty());

    // Every name left out by the filter is a reason of its own.
    REBaseViewModel& modified = model([] {
        auto enzymes = release();
        enzymes[5].type = "R2*";
        return enzymes;
    }());
    choice = onlySets(release(), {{"Freezer", {"HindIII"}}});
    choice.filter.leaveOutModifiedDNA = true;
    // This reason differs from setMatchesNothing: the name matched, but the filter removed it.
    EXPECT_EQ(modified.exportRENZFiles(scratch.path(), choice).problems.at(0).code,
              ReportCode::setAllLeftOut);
}

// A supplier named in the choice that has nothing to write says so, and the others are written.
TEST_F(SetExport, AChosenSupplierWithNoEnzymeFails) {
    auto enzymes = release();
    // The added supplier G is in the table, but no enzyme lists code G.
    enzymes.front().vendorKeys.push_back({"Gamma Labs", "G"});
    auto& vm = model(enzymes);
    const std::vector<ExportFile> exported = exportFiles(enzymes);
    // Files 0 to 3 are the four suppliers and file 4 is the commercial file. So {0, 3} picks the
    // first and the added supplier, and false leaves out the commercial file.
    const FileChoice choice = chooseFiles(exported, {0, 3}, false);

    const ExportOutcome outcome = vm.exportRENZFiles(scratch.path(), choice);

    EXPECT_EQ(outcome.result, ExportOutcome::Result::Incomplete);
    ASSERT_EQ(outcome.problems.size(), 1u);
    // The empty supplier is a problem that names its file, supplier and code, and the first
    // supplier's file is still written.
    EXPECT_EQ(outcome.problems[0].code, ReportCode::fileSelectsNothing);
    EXPECT_EQ(outcome.problems[0].file, "Gamma Labs.renz");
    EXPECT_EQ(outcome.problems[0].supplier, "Gamma Labs");
    EXPECT_EQ(outcome.problems[0].supplierCode, "G");
    EXPECT_EQ(namesIn(output / "Alpha Labs.renz"),
              (std::vector<std::string>{"EcoRI", "EcoRV", "HindIII"}));
}

TEST(SupplierArguments, CodeThenCaselessCodeThenCodeListThenName) {
    REEnzyme table;
    // Two entries share code B, and N and n differ only in case, which tests the order of the
    // lookups.
    table.vendorKeys = {{"Thermo Fisher Scientific", "B"}, {"Nippon Gene Co., Ltd.", "J"},
                        {"New England Biolabs", "N"},      {"Nacalai", "n"},
                        {"Takara Bio Inc.", "K"},          {"Thermo again", "B"}};
    const std::vector<ExportFile> files = exportFiles({table});
    struct Case {
        const char* argument;
        std::optional<std::vector<std::size_t>> named;
    };
    // named holds the file indices an argument selects, or nullopt where it selects nothing or
    // more than one name matches its start. Examples: j finds J caselessly, B finds both B
    // entries, and a prefix unique to one name finds that name. The start of two names, a list
    // with an unknown code, an empty argument, an asterisk and the commercial file's name all give
    // nullopt.
    const Case cases[] = {
        {"N", {{2}}},
        {"n", {{3}}},
        // Two codes differ only in case; "j" names one.
        {"j", {{1}}},
        {"B", {{0, 5}}},
        {"N,B", {{0, 2, 5}}},
        {"k, j", {{1, 4}}},
        {"Nippon Gene Co., Ltd.", {{1}}},
        {"new england biolabs", {{2}}},
        {"takara", {{4}}},
        {"thermo f", {{0}}},
        {"Thermo again", {{5}}},
        // The start of two names, a list with an unknown code, nothing, the commercial file.
        {"Thermo", std::nullopt},
        {"N,Z", std::nullopt},
        {"", std::nullopt},
        {"*", std::nullopt},
        {"All Commercial Enzymes", std::nullopt},
    };
    // Streaming the argument makes a failed expectation name its case.
    for (const Case& c : cases)
        EXPECT_EQ(suppliersNamedBy(files, c.argument), c.named) << c.argument;
}

TEST(SupplierArguments, ChoosingFiles) {
    REEnzyme table;
    table.vendorKeys = {{"Alpha Labs", "B"}, {"Kappa Labs", "K"}};
    // Files come as the suppliers in table order, then the commercial file, then each set.
    const std::vector<ExportFile> files = exportFiles({table}, {{"Mine", {"EcoRI"}}});
    ASSERT_EQ(files.size(), 4u);
    EXPECT_EQ(files[2].kind, ExportFile::Kind::commercial);
    EXPECT_EQ(files[3].kind, ExportFile::Kind::set);
    // The bool decides the commercial file. {1,3} with true skips only file 0, while {0} with
    // false skips every other file, including the commercial one.
    EXPECT_EQ(chooseFiles(files, {1, 3}, true).skipped,
              (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(chooseFiles(files, {0}, false).skipped, (std::vector<bool>{false, true, true, true}));
    // skipsAny is false only when nothing is skipped. {0,1,3} plus the commercial file kept by
    // true covers all four, and an empty choice skips nothing.
    EXPECT_TRUE(skipsAny(chooseFiles(files, {0, 1, 3}, false), files.size()));
    EXPECT_FALSE(skipsAny(chooseFiles(files, {0, 1, 3}, true), files.size()));
    EXPECT_FALSE(skipsAny({}, files.size()));
}

} // namespace
} // namespace cleavora
