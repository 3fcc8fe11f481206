// cleavora-cli as a script sees it: which stream each line goes to, what it says and the exit
// status, for the ways a command line goes wrong.

#include "FolderContents.h"
#include "RebaseReleases.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using cleavora::testing::contentsOf;

// Where the command's standard output goes.
enum class Output { Captured, FullDisk, ClosedPipe };

// A status of -1 is what runCli returns when it could not set up the streams, so no real exit
// status is mistaken for it.
struct Finished {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs cleavora-cli in `folder` with SIGPIPE ignored, as a script that traps it would; standard
// input is `input` (a file in the folder) or empty.
Finished runCli(const fs::path& folder, const std::vector<std::string>& args, Output output,
                const std::string& input) {
    // Both capture files live in the test folder; namesIn and filesUnder only list the output
    // subfolders, so these files never show up there.
    const fs::path outFile = folder / ".stdout";
    const fs::path errFile = folder / ".stderr";
    int outFd = -1;
    if (output == Output::Captured) {
        outFd = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    } else if (output == Output::FullDisk) {
        // Every write to /dev/full fails with ENOSPC, which the cases expect as "No space left on
        // device".
        outFd = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    } else {
        // The read end is closed at once, so every write to the other end fails with EPIPE,
        // reported as "Broken pipe".
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) == 0) {
            ::close(ends[0]);
            outFd = ends[1];
        }
    }
    // Standard error is always captured, whatever happens to standard output.
    const int errFd = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    // With no input file, standard input is /dev/null, so a command that reads it sees end of file
    // at once.
    const int inFd =
        ::open(input.empty() ? "/dev/null" : (folder / input).c_str(), O_RDONLY | O_CLOEXEC);
    // Any descriptor that failed to open ends the run with the default Finished, status -1.
    if (outFd < 0 || errFd < 0 || inFd < 0) {
        ADD_FAILURE() << "cannot set up the streams";
        return {};
    }

    // execv does not search PATH, so CLEAVORA_CLI must be a path to the program; it is also
    // argv[0].
    std::vector<std::string> words{CLEAVORA_CLI};
    words.insert(words.end(), args.begin(), args.end());
    // argv points into `words`, which must stay alive until execv; it is built before fork so the
    // child only makes system calls before exec.
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    const pid_t child = ::fork();
    if (child == 0) {
        // The child runs in `folder` so relative arguments resolve there, and dup2 puts the three
        // streams on 0, 1 and 2 without the close-on-exec flag, which the other descriptors keep
        // so they vanish at exec; 126 signals failed setup and 127 a failed exec.
        if (::chdir(folder.c_str()) != 0 || ::dup2(inFd, 0) < 0 || ::dup2(outFd, 1) < 0 ||
            ::dup2(errFd, 2) < 0)
            ::_exit(126);
        // An ignored SIGPIPE stays ignored across exec, so a write to the closed pipe fails with
        // an error the program must report instead of killing it.
        std::signal(SIGPIPE, SIG_IGN);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(outFd);
    ::close(errFd);
    ::close(inFd);
    // The parent has closed its copies of the descriptors, so the pipe has no reader and the
    // capture files are complete once the child exits.
    int status = 0;
    ::waitpid(child, &status, 0);
    Finished run;
    // Follows the shell's convention: the exit code if the program exited, else 128 plus the
    // signal number, so a death by signal cannot look like a clean exit.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    // Only a captured run has a file to read; for /dev/full or the pipe, `out` stays empty, as
    // those cases expect.
    if (output == Output::Captured)
        run.out = contentsOf(outFile);
    run.err = contentsOf(errFile);
    return run;
}

// One command line and what it must produce; `out` and `err` are prefixes, and an empty one
// demands an empty stream.
struct Case {
    std::vector<std::string> args;
    int status;
    std::string out; // how standard output begins; empty: it is empty
    std::string err; // how standard error begins; empty: it is empty
    Output output = Output::Captured;
    std::string input = {};
};

// The status line that every command reading the sample file prints first.
const std::string sampleStatus = "File contains 653 lines and 50 enzyme records\n";
// Convert writes into a subfolder named after the release, inside the OUTPUT folder.
const std::string sampleFolder = "Restriction Enzymes 303-sample";
// Made by the setup convert in the test, and read by the inspect cases, directly or through
// standard input.
const std::string renz = "out/" + sampleFolder + "/New England Biolabs.renz";
// The expected prefix when results cannot be written; the system's error text follows it.
const std::string notWritten = "Failed to write to standard output: ";

// The cases run in this order in one folder, after the setup files and the first convert exist;
// several depend on "out", "afile" or "manual.pdf" from that setup.
const Case cases[] = {
    // Usage errors: the word that was not understood, the usage, status 2.
    {{}, 2, "", "cleavora-cli: a command is required (list, convert, inspect, diff, fetch)\n"},
    {{"lst", "x"}, 2, "", "cleavora-cli: unknown command \u201Clst\u201D\nConverts"},
    {{"--bogus"}, 2, "", "cleavora-cli: unknown option \u201C--bogus\u201D\nConverts"},
    {{"help"}, 2, "", "cleavora-cli: unknown command \u201Chelp\u201D\nConverts"},
    {{"list"}, 2, "", "cleavora-cli list: INPUT is required\nImport a REBASE file"},
    {{"convert", "sample.bairoch", "out", "--bogus"},
     2,
     "",
     "cleavora-cli convert: The following argument was not expected: --bogus\n"},
    {{"sample.bairoch", "convert", "out"},
     2,
     "",
     "cleavora-cli: the command comes first: cleavora-cli convert INPUT OUTPUT\nImport a REBASE "
     "file"},
    {{"--help"}, 0, "Converts REBASE EMBL text files into RENZ enzyme lists\n", ""},
    // Failures: stated on standard error, naming the path as it was given; status 1.
    {{"convert", "missing.txt", "out"},
     1,
     "",
     "Failed to read file: The file \u201Cmissing.txt\u201D couldn\u2019t be opened because "
     "there is no such file.\n"},
    {{"convert", "folder", "out"},
     1,
     "",
     "Failed to read file: The file \u201Cfolder\u201D couldn\u2019t be opened because it is a "
     "folder.\n"},
    {{"list", "manual.pdf"},
     1,
     "",
     "Failed to read file: The file \u201Cmanual.pdf\u201D couldn\u2019t be opened because it "
     "isn\u2019t valid UTF-8 text.\n"},
    {{"convert", "sample.bairoch", "afile/sub"},
     1,
     sampleStatus,
     "Failed to create the output folder: The folder \u201C"
     "afile\u201D couldn\u2019t be created because a file with that name is in the way.\n"},
    {{"convert", "sample.bairoch", "afile"}, 1, sampleStatus, "Failed to create the output folder"},
    {{"inspect", "missing.renz"},
     1,
     "",
     "Failed to read missing.renz: No such file or directory\n"},
    {{"inspect", "sample.bairoch"}, 1, "", "sample.bairoch is not a valid RENZ file: "},
    // Results on standard output, warnings and the status line of list on standard error, "-"
    // for standard input.
    {{"convert", "no-site.txt", "out"},
     0,
     "File contains 11 lines and 3 enzyme records\n",
     "Skipped enzyme NoSiteI: no recognition site\n"},
    {{"convert", "alike.txt", "out"},
     0,
     "File contains 8 lines and 2 enzyme records\n",
     "File name A_B Labs.renz is taken by another supplier; supplier A_B Labs (M) goes to "
     "A_B Labs (M).renz\n"},
    {{"list", "sample.bairoch"}, 0, "AatII\tGACGT^C\t3\u2032 4 nt\tR2\t", sampleStatus},
    {{"list", "-"},
     0,
     "AatII\tGACGT^C\t3\u2032 4 nt\tR2\t",
     sampleStatus,
     Output::Captured,
     "sample.bairoch"},
    {{"list", "--json", "-"}, 0, "[\n  {\n", sampleStatus, Output::Captured, "sample.bairoch"},
    // A set may come from standard input, named "-" as it was given, if nothing else reads it;
    // one that names no enzyme of the release is a failure.
    {{"convert", "--set", "-", "sample.bairoch", "from-input"},
     1,
     sampleStatus,
     "Enzyme set \u201C-\u201D: no enzyme \u201Ca plain file\u201D in this release\n"
     "Enzyme set \u201C-\u201D not written: no name in \u201C-\u201D matches an enzyme of release "
     "303-sample\n",
     Output::Captured,
     "afile"},
    {{"convert", "--set", "-", "-", "out"},
     2,
     "",
     "cleavora-cli convert: standard input can be read only once: by INPUT or by one --set\n"},
    {{"convert", "--set", "-", "--set", "-", "sample.bairoch", "out"},
     2,
     "",
     "cleavora-cli convert: standard input can be read only once"},
    // Standard input is named "-", as it was given.
    {{"list", "-"},
     1,
     "",
     "Failed to read file: The file \u201C-\u201D couldn\u2019t be opened because it isn\u2019t "
     "valid UTF-8 text.\n",
     Output::Captured,
     "manual.pdf"},
    // A supplier text of one character, of two bytes, is sold by nobody: the header entry is no
    // enzyme of the list.
    {{"list", "accented.txt"},
     0,
     "EcoRI\tG^AATTC\t5\u2032 4 nt\tR2\tNew England Biolabs\t\n",
     "File contains 8 lines and 2 enzyme records\n"},
    {{"inspect", "--json", "-"}, 0, "[\n  {\n    \"offset\": 6,\n", "", Output::Captured, renz},
    // Results that cannot be written: reported, status 1.
    {{"list", "--json", "sample.bairoch"},
     1,
     "",
     sampleStatus + notWritten + "No space left on device\n",
     Output::FullDisk},
    {{"list", "sample.bairoch"},
     1,
     "",
     sampleStatus + notWritten + "Broken pipe\n",
     Output::ClosedPipe},
    {{"inspect", renz}, 1, "", notWritten + "No space left on device\n", Output::FullDisk},
    {{"inspect", "--json", renz}, 1, "", notWritten + "Broken pipe\n", Output::ClosedPipe},
    {{"convert", "sample.bairoch", "again"}, 1, "", notWritten, Output::FullDisk},
    {{"--version"}, 1, "", notWritten + "No space left on device\n", Output::FullDisk},
};

// Renders a case as a shell line for SCOPED_TRACE, so a failure shows which command it was and
// where its streams went.
std::string described(const Case& test) {
    std::string text = "cleavora-cli";
    for (const std::string& arg : test.args)
        text += " " + arg;
    if (!test.input.empty())
        text += " < " + test.input;
    if (test.output == Output::FullDisk)
        text += " > /dev/full";
    if (test.output == Output::ClosedPipe)
        text += " | (closed)";
    return text;
}

// When the expected text is longer than the output, substr gives the whole output, so the mismatch
// is reported with the full stream.
void expectBegins(const std::string& stream, const std::string& text, const std::string& begin) {
    if (begin.empty())
        EXPECT_EQ(text, "") << "on " << stream;
    else
        EXPECT_EQ(text.substr(0, begin.size()), begin) << "on " << stream << ":\n" << text;
}

// Builds small releases in a fresh folder, each shaped to produce one message, then runs every
// case against them.
TEST(CommandLine, StreamsMessagesAndExitStatusOfEachMisuse) {
    const cleavora::testing::TemporaryFolder scratch;
    const fs::path& folder = scratch.path();
    fs::copy_file(fs::path(CLEAVORA_SOURCE_DIR) / "data" / "sample.bairoch",
                  folder / "sample.bairoch");
    fs::create_directory(folder / "folder");
    std::ofstream(folder / "afile") << "a plain file\n";
    // The two supplier names differ only by "/" against "_", so the expected warning shows both
    // wanting the same file name and the second getting its code added.
    std::ofstream(folder / "alike.txt") << "CC   REBASE version 8\nCC   N=A/B Labs (1/23)\n"
                                           "CC   M=A_B Labs (1/23)\n"
                                           "ID   EcoRI\nET   R2\nRS   GAATTC, 1;\nCR   MN.\n//\n";
    // NoSiteI has no RS line, which the expected output reports as a skipped enzyme while EcoRI is
    // still converted.
    std::ofstream(folder / "no-site.txt")
        << "CC   REBASE version 7\nCC   N=New England Biolabs (1/23)\n"
           "ID   NoSiteI\nET   R2\nCR   N.\n//\n"
           "ID   EcoRI\nET   R2\nRS   GAATTC, 1;\nCR   N.\n//\n";
    std::ofstream(folder / "accented.txt")
        << "CC   REBASE version 8\nCC   N=New England Biolabs (1/23)\n"
           "CR   \u00E9\n\n"
           "ID   EcoRI\nET   R2\nRS   GAATTC, 1;\nCR   N.\n//\n";
    // Opened in binary mode so its ill-formed bytes reach the file unchanged, to be rejected as
    // not valid UTF-8.
    std::ofstream(folder / "manual.pdf", std::ios::binary) << "%PDF-1.7\n\xE2\xE3\xCF\xD3\n";
    // This first full convert creates the .renz file the inspect cases read and the "out" folder
    // that later converts write into again.
    ASSERT_EQ(runCli(folder, {"convert", "sample.bairoch", "out"}, Output::Captured, "").status, 0);
    ASSERT_TRUE(fs::exists(folder / renz));

    for (const Case& test : cases) {
        SCOPED_TRACE(described(test));
        const Finished run = runCli(folder, test.args, test.output, test.input);
        EXPECT_EQ(run.status, test.status) << run.err;
        expectBegins("standard output", run.out, test.out);
        expectBegins("standard error", run.err, test.err);
    }
}

// Top-level names only, sorted, so whole folder contents compare as sets.
std::set<std::string> namesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Covers how --supplier accepts codes, names and comma lists, how unknown suppliers and missing
// sets fail, and what a later --set run and --prune do to the files of an earlier export.
TEST(ConvertChoice, SupplierFormsSetsStaleFilesAndPrune) {
    const cleavora::testing::TemporaryFolder scratch;
    const fs::path& folder = scratch.path();
    fs::copy_file(fs::path(CLEAVORA_SOURCE_DIR) / "data" / "sample.bairoch",
                  folder / "sample.bairoch");
    // A comment line, an exact name, a case variant, a misspelling and a second valid name, each
    // of which produces a different message or entry.
    std::ofstream(folder / "Freezer.txt") << "# our freezer\nEcoRI\necori\nEcoR1\nHindIII\n";

    // Suppliers are given by a lowercase code, a lowercase full name and a comma-separated pair of
    // codes; the written files come out in a fixed order, not the order given, and
    // --no-all-commercial leaves out the all-commercial file.
    const Finished forms =
        runCli(folder,
               {"convert", "sample.bairoch", "forms", "--supplier", "n", "--supplier",
                "nippon gene", "--supplier", "B,c", "--no-all-commercial"},
               Output::Captured, "");
    EXPECT_EQ(forms.status, 0) << forms.err;
    EXPECT_EQ(forms.out, sampleStatus +
                             "Successfully wrote data to Thermo Fisher Scientific.renz\n"
                             "Successfully wrote data to Minotech Biotechnology.renz\n"
                             "Successfully wrote data to Nippon Gene Co., Ltd..renz\n"
                             "Successfully wrote data to New England Biolabs.renz\n"
                             "RENZ file export completed\n"
                             "The files were saved to forms/" +
                             sampleFolder + "\n");

    // "NEB" is neither a code nor a name prefix, so this is a usage error (status 2) that lists
    // every supplier as code = name.
    const Finished unknown = runCli(folder, {"convert", "sample.bairoch", "x", "--supplier", "NEB"},
                                    Output::Captured, "");
    EXPECT_EQ(unknown.status, 2);
    expectBegins("standard error", unknown.err,
                 "cleavora-cli convert: --supplier \u201CNEB\u201D: no supplier of sample.bairoch "
                 "has this code or name, or a name that begins with it alone. Its suppliers "
                 "(code = name):\n  B = Thermo Fisher Scientific\n  C = Minotech Biotechnology\n");
    EXPECT_TRUE(contains(unknown.err, "\n  N = New England Biolabs\n"));

    // A set file that cannot be read stops the command before the output folder "x" is created.
    const Finished missing = runCli(folder, {"convert", "sample.bairoch", "x", "--set", "none.txt"},
                                    Output::Captured, "");
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "Failed to read enzyme set: The file \u201Cnone.txt\u201D couldn\u2019t "
                           "be opened because there is no such file.\n");
    EXPECT_FALSE(fs::exists(folder / "x"));

    // A full export, then one of the set alone: what the first wrote is named, and stays.
    ASSERT_EQ(runCli(folder, {"convert", "sample.bairoch", "out"}, Output::Captured, "").status, 0);
    const fs::path output = folder / "out" / sampleFolder;
    // A snapshot of the full export, to show that a set-only run adds its file and removes
    // nothing.
    const std::set<std::string> everyFile = namesIn(output);
    // Without --prune, files from the earlier export that this run does not write stay, and each
    // is named on standard error as left over.
    const Finished set = runCli(
        folder, {"convert", "sample.bairoch", "out", "--set", "Freezer.txt"}, Output::Captured, "");
    EXPECT_EQ(set.status, 0) << set.err;
    EXPECT_TRUE(contains(set.out, "Successfully wrote data to Freezer.renz\n"));
    EXPECT_TRUE(contains(
        set.err,
        "Enzyme set \u201CFreezer\u201D: \u201Cecori\u201D is spelled \u201CEcoRI\u201D in this "
        "release\n"
        "Enzyme set \u201CFreezer\u201D: no enzyme \u201CEcoR1\u201D in this release (closest: "
        "\u201CEcoRI\u201D, \u201CEcoRV\u201D)\n"));
    EXPECT_TRUE(contains(set.err, "Left from an earlier export: Agilent Technologies.renz\n"));
    std::set<std::string> withSet = everyFile;
    withSet.insert("Freezer.renz");
    EXPECT_EQ(namesIn(output), withSet);

    // --prune leaves the set's file and the commercial file, and nothing of the user's goes.
    fs::remove(output / "New England Biolabs.renz");
    // A directory in place of a supplier file and a non-.renz file stand for things the user put
    // there, which --prune must leave alone.
    fs::create_directory(output / "New England Biolabs.renz");
    std::ofstream(output / "notes.txt") << "mine\n";
    const Finished pruned =
        runCli(folder, {"convert", "sample.bairoch", "out", "--set", "Freezer.txt", "--prune"},
               Output::Captured, "");
    EXPECT_EQ(pruned.status, 0) << pruned.err;
    EXPECT_TRUE(contains(pruned.out, "Removed Agilent Technologies.renz, left from an earlier "
                                     "export\n"));
    // After pruning only the files this run wrote remain, together with the directory and
    // notes.txt; every other stale .renz file is gone.
    EXPECT_EQ(namesIn(output), (std::set<std::string>{"All Commercial Enzymes.renz", "Freezer.renz",
                                                      "New England Biolabs.renz", "notes.txt"}));
    EXPECT_TRUE(fs::is_directory(output / "New England Biolabs.renz"));
}

using Json = nlohmann::ordered_json;

// Runs `convert --json` in `folder` and reads the JSON it printed; `run` keeps the rest.
Json convertJson(const fs::path& folder, const std::vector<std::string>& args, Finished& run) {
    // Prepends "convert --json" so callers pass only the input, the output and the options.
    std::vector<std::string> words{"convert", "--json"};
    words.insert(words.end(), args.begin(), args.end());
    run = runCli(folder, words, Output::Captured, "");
    // Parsing without exceptions turns invalid output into a discarded value, so the next
    // is_object assertion fails with the output shown instead of the test throwing.
    return Json::parse(run.out, nullptr, false);
}

// Maps each file name to its full contents, so two exports compare byte for byte.
std::map<std::string, std::string> filesUnder(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder))
        files[entry.path().filename().string()] = contentsOf(entry.path());
    return files;
}

// A set's file is one of the files; the warnings name the set's names and the stale files.
TEST(ConvertJson, ListsSetFilesAndStaleFiles) {
    const cleavora::testing::TemporaryFolder scratch;
    const fs::path& folder = scratch.path();
    fs::copy_file(fs::path(CLEAVORA_SOURCE_DIR) / "data" / "sample.bairoch",
                  folder / "sample.bairoch");
    std::ofstream(folder / "Freezer.txt") << "EcoRI\nEcoR1\n";
    // A full export first, so the --set run has stale files to report and prune.
    ASSERT_EQ(runCli(folder, {"convert", "sample.bairoch", "out"}, Output::Captured, "").status, 0);

    Finished run;
    const Json json =
        convertJson(folder, {"sample.bairoch", "out", "--set", "Freezer.txt", "--prune"}, run);
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_TRUE(json.is_object()) << run.out;
    std::vector<std::string> files;
    for (const Json& file : json["files"])
        files.push_back(file["name"]);
    // With a set, only the all-commercial file and the set's file are written, in that order.
    EXPECT_EQ(files, (std::vector<std::string>{"All Commercial Enzymes.renz", "Freezer.renz"}));
    // BaeI cuts on both sides of its site: one enzyme, two entries.
    EXPECT_EQ(json["files"][0],
              (Json{{"name", "All Commercial Enzymes.renz"}, {"enzymes", 48}, {"entries", 49}}));
    // EcoR1 names no enzyme, so Freezer holds only EcoRI.
    EXPECT_EQ(json["files"][1], (Json{{"name", "Freezer.renz"}, {"enzymes", 1}, {"entries", 1}}));
    // Warning texts are grouped by their code, keeping the order they came in.
    std::map<std::string, std::vector<std::string>> warnings;
    for (const Json& warning : json["warnings"])
        warnings[warning["code"]].push_back(warning["text"]);
    EXPECT_EQ(
        warnings["set-name-unknown"],
        std::vector<std::string>{"Enzyme set \u201CFreezer\u201D: no enzyme \u201CEcoR1\u201D in "
                                 "this release (closest: \u201CEcoRI\u201D, \u201CEcoRV\u201D)"});
    EXPECT_TRUE(std::count(warnings["stale-file"].begin(), warnings["stale-file"].end(),
                           "Left from an earlier export: Agilent Technologies.renz"))
        << json["warnings"];
    EXPECT_EQ(json["outcome"], "done");
}

// A set that selects nothing fails, named, with status 1; the other files are written, and its
// file of an earlier export is not pruned.
TEST(ConvertJson, ASetThatSelectsNothingFailsAndIsNotPruned) {
    const cleavora::testing::TemporaryFolder scratch;
    const fs::path& folder = scratch.path();
    fs::copy_file(fs::path(CLEAVORA_SOURCE_DIR) / "data" / "sample.bairoch",
                  folder / "sample.bairoch");
    std::ofstream(folder / "Freezer.txt") << "EcoRI\n";
    std::ofstream(folder / "Cloning.txt") << "HindIII\n";
    // A first run with a valid Freezer set leaves a Freezer.renz that the failing run must not
    // prune.
    ASSERT_EQ(runCli(folder, {"convert", "sample.bairoch", "out", "--set", "Freezer.txt"},
                     Output::Captured, "")
                  .status,
              0);
    // Now every name in Freezer misses, so the set selects nothing.
    std::ofstream(folder / "Freezer.txt", std::ios::trunc) << "EcoR1\nHindIIII\n";

    Finished run;
    const Json json = convertJson(
        folder,
        {"sample.bairoch", "out", "--set", "Freezer.txt", "--set", "Cloning.txt", "--prune"}, run);
    // One failing set makes the whole run fail with status 1, yet the files of the valid set are
    // still written and listed.
    EXPECT_EQ(run.status, 1) << run.err;
    ASSERT_TRUE(json.is_object()) << run.out;
    EXPECT_EQ(json["outcome"], "failed");
    std::vector<std::string> files;
    for (const Json& file : json["files"])
        files.push_back(file["name"]);
    EXPECT_EQ(files, (std::vector<std::string>{"All Commercial Enzymes.renz", "Cloning.renz"}));
    EXPECT_TRUE(contains(
        run.err,
        "Enzyme set \u201CFreezer\u201D not written: no name in \u201CFreezer\u201D matches an "
        "enzyme of release "));
    EXPECT_TRUE(fs::exists(folder / "out" / sampleFolder / "Freezer.renz"));

    // A set holding only a comment line fails with its own message and still keeps the earlier
    // file through --prune.
    std::ofstream(folder / "Freezer.txt", std::ios::trunc) << "# nothing yet\n";
    run = runCli(folder, {"convert", "sample.bairoch", "out", "--set", "Freezer.txt", "--prune"},
                 Output::Captured, "");
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(contains(
        run.err,
        "Enzyme set \u201CFreezer\u201D not written: \u201CFreezer\u201D holds no enzyme names\n"))
        << run.err;
    EXPECT_TRUE(fs::exists(folder / "out" / sampleFolder / "Freezer.renz"));
}

TEST(ConvertJson, ARealReleaseAccountsForEveryFileAndWritesTheSameBytes) {
    const fs::path release = cleavora::testing::rebaseRelease("bairoch.303");
    CLEAVORA_GTEST_NEEDS_RELEASE(release);
    const cleavora::testing::TemporaryFolder scratch;
    const fs::path& folder = scratch.path();
    // The plain convert is the reference for both the printed lines and the written bytes.
    const Finished text = runCli(folder, {"convert", release, "text"}, Output::Captured, "");
    ASSERT_EQ(text.status, 0) << text.err;

    Finished run;
    const Json json = convertJson(folder, {release, "json"}, run);
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_TRUE(json.is_object()) << run.out;
    // The lines go to standard error, word for word as a plain convert prints them.
    std::string expectedLines = text.out;
    const std::string savedTo = "The files were saved to text/";
    expectedLines.replace(expectedLines.find(savedTo), savedTo.size(),
                          "The files were saved to json/");
    EXPECT_EQ(run.err, expectedLines);

    // Json is ordered_json, which keeps members in the order they were written, so this also
    // checks the key order of the account.
    std::vector<std::string> members;
    for (const auto& [name, value] : json.items())
        members.push_back(name);
    EXPECT_EQ(members, (std::vector<std::string>{"input", "release", "releaseDate", "outputFolder",
                                                 "files", "skipped", "warnings", "outcome"}));
    EXPECT_EQ(json["input"], release.string());
    EXPECT_EQ(json["release"], "303");
    EXPECT_EQ(json["releaseDate"], "2023-02-25");
    EXPECT_EQ(json["outputFolder"], "json/Restriction Enzymes 303");
    EXPECT_EQ(json["skipped"], Json::array());
    EXPECT_EQ(json["warnings"], Json::array());
    EXPECT_EQ(json["outcome"], "done");

    // Both runs must write the same set of files with identical contents, and the JSON must name
    // every one of them.
    const auto written = filesUnder(folder / "json" / "Restriction Enzymes 303");
    EXPECT_EQ(written, filesUnder(folder / "text" / "Restriction Enzymes 303"));
    ASSERT_EQ(json["files"].size(), written.size());
    for (const Json& file : json["files"])
        EXPECT_TRUE(written.contains(file["name"].get<std::string>())) << file;
    EXPECT_EQ(json["files"].back(),
              (Json{{"name", "All Commercial Enzymes.renz"}, {"enzymes", 629}, {"entries", 640}}));
    EXPECT_EQ(
        json["files"].front(),
        (Json{{"name", "Thermo Fisher Scientific.renz"}, {"enzymes", 212}, {"entries", 215}}));
}

TEST(ConvertJson, SkippedEnzymesWriteFailuresAndFailuresBeforeAnyFile) {
    const cleavora::testing::TemporaryFolder scratch;
    const fs::path& folder = scratch.path();
    // Two suppliers share both enzymes, and NoSiteI has no site; the directory created below
    // stands where the second supplier's file is due.
    std::ofstream(folder / "partial.txt")
        << "CC   REBASE version 7\nCC   N=New England Biolabs (1/23)\nCC   B=Beta Labs (1/23)\n"
           "ID   NoSiteI\nET   R2\nCR   BN.\n//\n"
           "ID   EcoRI\nET   R2\nRS   GAATTC, 1;\nCR   BN.\n//\n";
    // A folder where a file is due makes its write fail.
    fs::create_directories(folder / "out" / "Restriction Enzymes 7" / "Beta Labs.renz");

    Finished run;
    Json json = convertJson(folder, {"partial.txt", "out"}, run);
    EXPECT_EQ(run.status, 1);
    ASSERT_TRUE(json.is_object()) << run.out;
    EXPECT_EQ(json["release"], "7");
    // This header gives a release number but no date, so the date is null while the release is
    // known.
    EXPECT_EQ(json["releaseDate"], nullptr);
    EXPECT_EQ(json["outputFolder"], "out/Restriction Enzymes 7");
    // Only files actually written are listed; the supplier whose write failed is missing.
    EXPECT_EQ(json["files"],
              (Json{{{"name", "New England Biolabs.renz"}, {"enzymes", 1}, {"entries", 1}},
                    {{"name", "All Commercial Enzymes.renz"}, {"enzymes", 1}, {"entries", 1}}}));
    // Reported for each file that selects it, listed once.
    EXPECT_EQ(json["skipped"], (Json{{{"enzyme", "NoSiteI"},
                                      {"code", "enzyme-skipped"},
                                      {"text", "Skipped enzyme NoSiteI: no recognition site"},
                                      {"reason", "no recognition site"}}}));
    // One warning for the failed file and one summing up the incomplete export with its folder and
    // count.
    ASSERT_EQ(json["warnings"].size(), 2u) << json["warnings"];
    EXPECT_EQ(json["warnings"][0]["code"], "file-write-failed");
    EXPECT_EQ(json["warnings"][0]["file"], "Beta Labs.renz");
    EXPECT_FALSE(json["warnings"][0]["reason"].get<std::string>().empty());
    EXPECT_EQ(json["warnings"][1],
              (Json{{"code", "export-incomplete"},
                    {"text", "RENZ file export incomplete: 1 file(s) could not be written to "
                             "out/Restriction Enzymes 7"},
                    {"file", "out/Restriction Enzymes 7"},
                    {"count", 1}}));
    EXPECT_EQ(json["outcome"], "failed");

    // When the input cannot be read, nothing about the release or the output is known, so those
    // members are null and files is empty; the warning text matches standard error without its
    // newline.
    json = convertJson(folder, {"missing.txt", "out"}, run);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(json["release"], nullptr);
    EXPECT_EQ(json["outputFolder"], nullptr);
    EXPECT_EQ(json["files"], Json::array());
    ASSERT_EQ(json["warnings"].size(), 1u);
    EXPECT_EQ(json["warnings"][0]["code"], "read-failed");
    EXPECT_EQ(json["warnings"][0]["text"].get<std::string>() + "\n", run.err);
    EXPECT_EQ(json["outcome"], "failed");

    // A usage error prints no account.
    run = runCli(folder, {"convert", "--json", "partial.txt", "out", "--supplier", "Z"},
                 Output::Captured, "");
    // A usage error is found before any work, so standard output stays empty rather than holding a
    // failed account.
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
}

// diff on the real releases: the counts are those tests/cli/release_changes.py computes from the
// files on its own.
Json diffJson(const fs::path& folder, const std::string& older, const std::string& newer,
              const std::vector<std::string>& options = {}) {
    // The releases are named in the order given: the first is reported as old and the second as
    // new.
    const fs::path releases = cleavora::testing::rebaseReleaseFolder();
    std::vector<std::string> words{"diff", "--json", releases / older, releases / newer};
    words.insert(words.end(), options.begin(), options.end());
    const Finished run = runCli(folder, words, Output::Captured, "");
    EXPECT_EQ(run.status, 0) << run.err;
    return Json::parse(run.out, nullptr, false);
}

// True only when every named release file is present, so the diff tests skip instead of failing
// without them.
bool haveReleases(std::initializer_list<const char*> files) {
    return std::all_of(files.begin(), files.end(), [](const char* file) {
        return fs::exists(cleavora::testing::rebaseReleaseFolder() / file);
    });
}

// For each supplier code, the number of enzymes added and dropped.
std::map<std::string, std::pair<std::size_t, std::size_t>> supplierCounts(const Json& json) {
    std::map<std::string, std::pair<std::size_t, std::size_t>> counts;
    for (const Json& supplier : json["suppliers"])
        counts[supplier["code"]] = {supplier["added"].size(), supplier["dropped"].size()};
    return counts;
}

TEST(Diff, Release308To303) {
    if (!haveReleases({"bairoch.308", "bairoch.303"}))
        GTEST_SKIP() << cleavora::testing::missingRelease(cleavora::testing::rebaseReleaseFolder() /
                                                          "bairoch.308");
    const cleavora::testing::TemporaryFolder scratch;
    const Json json = diffJson(scratch.path(), "bairoch.308", "bairoch.303");
    ASSERT_TRUE(json.is_object());
    EXPECT_EQ(json["old"]["release"], "308");
    EXPECT_EQ(json["old"]["date"], "2013-08-01");
    EXPECT_EQ(json["new"]["release"], "303");
    EXPECT_EQ(json["new"]["date"], "2023-02-25");
    EXPECT_EQ(json["newlySold"].size(), 15U);
    EXPECT_EQ(json["noLongerSold"].size(), 19U);
    EXPECT_EQ(json["suppliersCame"], Json::array());
    EXPECT_EQ(json["suppliersWent"], (Json{{{"code", "F"}, {"name", "Thermo Scientific Fermentas"}},
                                           {{"code", "U"}, {"name", "Bangalore Genei"}}}));
    EXPECT_EQ(json["suppliersRenamed"], (Json{{{"code", "B"},
                                               {"oldName", "Life Technologies"},
                                               {"newName", "Thermo Fisher Scientific"}},
                                              {{"code", "Y"},
                                               {"oldName", "CinnaGen Inc."},
                                               {"newName", "SinaClon BioScience Co."}}}));
    // Code to (added, dropped); every supplier of the account must appear, including those with no
    // change.
    const std::map<std::string, std::pair<std::size_t, std::size_t>> expected{
        {"B", {167, 1}}, {"C", {0, 0}},   {"E", {0, 0}},  {"I", {7, 1}}, {"J", {0, 0}},
        {"K", {1, 2}},   {"M", {0, 26}},  {"N", {3, 3}},  {"O", {0, 2}}, {"Q", {0, 0}},
        {"R", {0, 37}},  {"S", {11, 16}}, {"V", {11, 3}}, {"X", {7, 1}}, {"Y", {4, 19}}};
    EXPECT_EQ(supplierCounts(json), expected);
    EXPECT_EQ(json["changed"],
              (Json{{{"enzyme", "BaeI"},
                     {"old", "(10/15)ACNNNNGTAYC(12/7) R2"},
                     {"new", "(10/15)ACNNNNGTAYC(12/7) RM2"}},
                    {{"enzyme", "BcoDI"}, {"old", "? R2"}, {"new", "GTCTC(1/5) R2"}}}));
}

TEST(Diff, Release010To303WithASetAndASupplier) {
    if (!haveReleases({"bairoch.010", "bairoch.303"}))
        GTEST_SKIP() << cleavora::testing::missingRelease(cleavora::testing::rebaseReleaseFolder() /
                                                          "bairoch.010");
    const cleavora::testing::TemporaryFolder scratch;
    const Json json = diffJson(scratch.path(), "bairoch.010", "bairoch.303");
    EXPECT_EQ(json["newlySold"].size(), 2U);
    EXPECT_EQ(json["noLongerSold"].size(), 0U);
    EXPECT_EQ(supplierCounts(json)["R"], (std::pair<std::size_t, std::size_t>{0, 30}));
    EXPECT_EQ(supplierCounts(json)["S"], (std::pair<std::size_t, std::size_t>{0, 3}));

    // Promega by name: every section holds its enzymes only.
    std::ofstream(scratch.path() / "Freezer.txt") << "AccI\nEcoRI\nNoSuchI\n";
    // The supplier is given by its lowercase name, and the set by an absolute path since the
    // command runs in the scratch folder.
    const Json promega =
        diffJson(scratch.path(), "bairoch.010", "bairoch.303",
                 {"--supplier", "promega", "--set", (scratch.path() / "Freezer.txt").string()});
    EXPECT_EQ(promega["noLongerSold"].size(), 30U);
    EXPECT_EQ(promega["suppliers"].size(), 1U);
    ASSERT_EQ(promega["sets"].size(), 1U);
    EXPECT_EQ(promega["sets"][0]["name"], "Freezer");
    EXPECT_EQ(promega["sets"][0]["missing"], Json{"NoSuchI"});
    EXPECT_EQ(promega["sets"][0]["noLongerSoldBy"], (Json{{{"code", "R"},
                                                           {"name", "Promega Corporation"},
                                                           {"added", Json::array()},
                                                           {"dropped", Json{"AccI"}}}}));
}

TEST(Diff, AReleaseAgainstItselfChangesNothingAndSaysSoInText) {
    if (!haveReleases({"bairoch.303"}))
        GTEST_SKIP() << cleavora::testing::missingRelease(cleavora::testing::rebaseReleaseFolder() /
                                                          "bairoch.303");
    const fs::path release = cleavora::testing::rebaseReleaseFolder() / "bairoch.303";
    const cleavora::testing::TemporaryFolder scratch;
    // The same file named twice is no error: status 0, with a note on standard error.
    const Finished run = runCli(scratch.path(), {"diff", release, release}, Output::Captured, "");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "Both files hold release 303; the older one is the one named first\n");
    // Collects only the "# " heading lines, each with its count, to check that every section is
    // printed and empty apart from the two releases.
    std::string sections;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with("# "))
            sections += line + "\n";
    EXPECT_EQ(sections, "# Releases (2)\n# Newly sold (0)\n# No longer sold (0)\n"
                        "# Added by suppliers (0)\n# Dropped by suppliers (0)\n"
                        "# Suppliers came (0)\n# Suppliers went (0)\n"
                        "# Suppliers renamed (0)\n# Changed (0)\n");
}

TEST(Diff, UsageAndReadingErrors) {
    const cleavora::testing::TemporaryFolder scratch;
    const std::string sample = CLEAVORA_SOURCE_DIR "/data/sample.bairoch";
    // One release alone is a usage error (2), while a release that cannot be read is a failure
    // (1).
    EXPECT_EQ(runCli(scratch.path(), {"diff", sample}, Output::Captured, "").status, 2);
    EXPECT_EQ(runCli(scratch.path(), {"diff", sample, "missing"}, Output::Captured, "").status, 1);
    const Finished unknown =
        runCli(scratch.path(), {"diff", sample, sample, "--supplier", "zz"}, Output::Captured, "");
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.err.find("--supplier"), std::string::npos) << unknown.err;
}

} // namespace
