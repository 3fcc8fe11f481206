// Exports that fail part-way: a fault injected into each file operation in turn, and folders the
// real file system refuses. Whatever fails, every file is its previous self or complete and
// correct, no temporary file stays behind, the printed lines name the failure and the outcome is
// never Completed.

#include "REBaseViewModel.h"
#include "RebaseReleases.h"
#include "ScriptedFileServices.h"

#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace cleavora {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
// What lies directly inside a folder: each entry's name with its bytes (none for a folder).
using Snapshot = std::map<std::string, Bytes>;
using Result = ExportOutcome::Result;

const fs::path releases = testing::rebaseReleaseFolder();
const fs::path sourceDir = CLEAVORA_SOURCE_DIR;

Bytes readBytes(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& file, const Bytes& bytes) {
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream.write(reinterpret_cast<const char*>(bytes.data()),
                 static_cast<std::streamsize>(bytes.size()));
    // An ASSERT in a void helper ends only the helper, so callers carry on after a failed write.
    ASSERT_TRUE(stream.good()) << file;
}

// Folders map to empty bytes and are not entered. Only the top level is compared, keyed by name.
Snapshot snapshot(const fs::path& folder) {
    Snapshot files;
    for (const auto& entry : fs::directory_iterator(folder))
        files[entry.path().filename().string()] =
            entry.is_regular_file() ? readBytes(entry.path()) : Bytes{};
    return files;
}

std::set<std::string> namesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

using testing::TemporaryFolder;

// Renders each report the way it would be printed, so tests can check that each problem was also
// printed.
struct PrintedLines {
    std::vector<std::string> lines;
    ReportSink sink() {
        return [this](const Report& report) { lines.push_back(renderReport(report)); };
    }
    [[nodiscard]] bool contains(const std::string& line) const {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
};

// Reports during the read are discarded. A failed read is only a non-fatal expectation, so the
// returned list may then be empty.
std::vector<REEnzyme> importRelease(const fs::path& file) {
    ViewModelServices services;
    services.report = [](const Report&) {};
    REBaseViewModel model(std::move(services));
    EXPECT_TRUE(model.readREBaseFile(file).succeeded) << file;
    return model.reEnzymes();
}

// The enzyme list of an earlier export into the same folder: the same header, every other enzyme.
std::vector<REEnzyme> previousRelease(const std::vector<REEnzyme>& enzymes) {
    std::vector<REEnzyme> previous;
    for (std::size_t i = 0; i < enzymes.size(); ++i)
        if (i == 0 || i % 2 == 1)
            previous.push_back(enzymes[i]);
    return previous;
}

struct Export {
    ExportOutcome outcome;
    // The lines of the outcome's problems.
    std::vector<std::string> problems;
    PrintedLines printed;
    std::optional<std::string> exportedLocation;
};

// Each call builds a new view model on the given file services and exports without a choice. It
// records the outcome, the rendered problems, every printed line and the location the model
// reports as exported into.
Export exportWith(std::shared_ptr<FileServices> files, const std::vector<REEnzyme>& enzymes,
                  const fs::path& picked) {
    Export result;
    ViewModelServices services;
    services.files = std::move(files);
    services.report = result.printed.sink();
    REBaseViewModel model(std::move(services));
    model.setREEnzymes(enzymes);
    result.outcome = model.exportRENZFiles(picked);
    for (const Report& problem : result.outcome.problems)
        result.problems.push_back(renderReport(problem));
    result.exportedLocation = model.exportedLocation();
    return result;
}

// The output folder of a clean export of `enzymes` with the real file system.
fs::path cleanExport(const std::vector<REEnzyme>& enzymes, const fs::path& picked) {
    fs::create_directories(picked);
    const Export done = exportWith(std::make_shared<LocalFileServices>(), enzymes, picked);
    EXPECT_EQ(done.outcome.result, Result::Completed);
    return done.exportedLocation.value_or("");
}

// A release imported once, its complete export, and an older export of the same release.
struct ExportScenario {
    std::vector<REEnzyme> enzymes;
    std::string outputName;
    Snapshot expected;
    Snapshot previous;

    // Exports twice with the real file system. The full list goes into fresh, whose folder name
    // and contents become the expected state. The reduced list goes into old, whose contents
    // become the previous state.
    static ExportScenario of(const fs::path& release, const fs::path& scratch) {
        ExportScenario scenario;
        scenario.enzymes = importRelease(release);
        const fs::path fresh = cleanExport(scenario.enzymes, scratch / "fresh");
        scenario.outputName = fresh.filename().string();
        scenario.expected = snapshot(fresh);
        scenario.previous =
            snapshot(cleanExport(previousRelease(scenario.enzymes), scratch / "old"));
        // A file of an even older export that no supplier writes any more.
        scenario.previous["Retired Supplier.renz"] = Bytes{'V', 'E', 'R', 'S', 0x01, 0x10};
        return scenario;
    }

    // The picked folder with the output folder holding the previous export, and nothing else.
    void lay(const fs::path& picked) const {
        // Removing the picked folder first makes every run of the fault loop start from the same
        // files.
        fs::remove_all(picked);
        fs::create_directories(picked / outputName);
        for (const auto& [name, bytes] : previous)
            writeBytes(picked / outputName / name, bytes);
    }
};

// After failed writes of `failedNames`, every file is as it was or complete and correct: the
// failed ones as they were (or still absent), every other one written anew.
void expectEveryFileOldOrNew(const ExportScenario& scenario, const fs::path& output,
                             const std::set<std::string>& failedNames) {
    const Snapshot after = snapshot(output);
    for (const auto& [name, bytes] : after) {
        SCOPED_TRACE(name);
        const auto previous = scenario.previous.find(name);
        const auto expected = scenario.expected.find(name);
        // A file counts as previous or expected only if its bytes match exactly, not just its
        // name.
        const bool isPrevious = previous != scenario.previous.end() && previous->second == bytes;
        const bool isExpected = expected != scenario.expected.end() && expected->second == bytes;
        // An entry whose name neither export has, such as a leftover temporary file, fails here.
        EXPECT_TRUE(previous != scenario.previous.end() || expected != scenario.expected.end())
            << "left behind";
        // A failed name must keep its previous bytes. Other names the fresh export has must match
        // it, and names only the older exports had, like the retired supplier, must be untouched.
        if (failedNames.contains(name))
            EXPECT_TRUE(isPrevious);
        else if (expected != scenario.expected.end())
            EXPECT_TRUE(isExpected);
        else
            EXPECT_TRUE(isPrevious);
    }
    // Nothing from the earlier state may disappear, and every expected file must exist unless its
    // write failed.
    for (const auto& [name, bytes] : scenario.previous)
        EXPECT_TRUE(after.contains(name)) << "lost: " << name;
    for (const auto& [name, bytes] : scenario.expected)
        EXPECT_TRUE(failedNames.contains(name) || after.contains(name)) << "missing: " << name;
}

// The names of the files whose failed write is among `problems`; every problem must be a failed
// write of a file of the scenario.
std::set<std::string> failedWrites(const ExportScenario& scenario,
                                   const std::vector<Report>& problems) {
    std::set<std::string> failed;
    for (const Report& problem : problems) {
        // Any other problem code, or a file outside the fresh export, fails the test and is not
        // counted.
        const bool known =
            problem.code == ReportCode::fileWriteFailed && scenario.expected.contains(problem.file);
        if (known)
            failed.insert(problem.file);
        EXPECT_TRUE(known) << renderReport(problem);
    }
    return failed;
}

// Fails the first, second, ... last file operation of a full export of `release` in turn.
void injectEveryFault(const fs::path& release) {
    TemporaryFolder scratch;
    const ExportScenario scenario = ExportScenario::of(release, scratch.path());
    const fs::path picked = scratch.path() / "picked";
    const fs::path output = picked / scenario.outputName;

    scenario.lay(picked);
    const auto counting = std::make_shared<testing::ScriptedFileServices>();
    const Export untouched = exportWith(counting, scenario.enzymes, picked);
    ASSERT_EQ(untouched.outcome.result, Result::Completed);
    expectEveryFileOldOrNew(scenario, output, {});
    // An untouched run counts the file operations and records the names written, in order. These
    // numbers set how many faults the loop tries.
    const int operations = counting->operations;
    const std::vector<std::string> writes = counting->written;
    // Writes follow exactly two setup operations, so operations equals 2 plus the writes. For
    // example, 6 writes give 8 operations to fail in turn.
    const int beforeWrites = operations - static_cast<int>(writes.size());
    ASSERT_EQ(beforeWrites, 2) << "the directory query and the folder creation come first";
    // Each name must be unique, so that a failing operation maps to exactly one file.
    ASSERT_EQ(std::set<std::string>(writes.begin(), writes.end()).size(), writes.size())
        << "every supplier of the release has a name of its own";

    for (int fault = 1; fault <= operations; ++fault) {
        SCOPED_TRACE("failing operation " + std::to_string(fault) + " of " +
                     std::to_string(operations));
        scenario.lay(picked);
        const auto files = std::make_shared<testing::ScriptedFileServices>();
        // The fault-th file operation fails, counted from 1, while every other operation succeeds.
        files->failOperation = fault;
        const Export done = exportWith(files, scenario.enzymes, picked);

        // Each run expects exactly one start call and one stop call, whether the fault ends the
        // export early or not.
        EXPECT_EQ(files->startCalls, 1);
        EXPECT_EQ(files->stopCalls, 1);
        // Nothing besides the output folder appears in the picked folder, so no temporary entry
        // escapes there.
        EXPECT_EQ(namesIn(picked), std::set<std::string>{scenario.outputName});
        ASSERT_EQ(done.problems.size(), 1u);
        const std::string& problem = done.problems.front();
        EXPECT_TRUE(done.printed.contains(problem));
        // Faults 1 and 2 hit the setup. The whole export fails, no location is recorded, and the
        // output folder keeps the previous export byte for byte.
        if (fault <= beforeWrites) {
            EXPECT_EQ(done.outcome.result, Result::Failed);
            EXPECT_EQ(done.outcome.problems.front().code, ReportCode::writeFailed);
            EXPECT_EQ(done.outcome.problems.front().reason, "injected fault");
            EXPECT_FALSE(done.exportedLocation);
            EXPECT_EQ(snapshot(output), scenario.previous);
        } else {
            // A later fault maps to writes[fault - 3]; for example, fault 3 fails writes[0]. Only
            // that file may keep its old bytes, and the export continues and ends Incomplete.
            const std::string& failedName = writes[fault - beforeWrites - 1];
            EXPECT_EQ(done.outcome.result, Result::Incomplete);
            EXPECT_EQ(done.outcome.problems.front().code, ReportCode::fileWriteFailed);
            EXPECT_EQ(done.outcome.problems.front().file, failedName);
            EXPECT_EQ(done.outcome.problems.front().reason, "injected fault");
            EXPECT_EQ(done.exportedLocation, output.string());
            expectEveryFileOldOrNew(scenario, output, {failedName});
        }
    }
}

TEST(ExportFaults, EveryOperationOfTheSampleExportFailingInTurn) {
    const fs::path sample = sourceDir / "data" / "sample.bairoch";
    if (!fs::exists(sample))
        GTEST_SKIP() << "no sample database at " << sample;
    injectEveryFault(sample);
}

TEST(ExportFaults, EveryOperationOfARealReleaseExportFailingInTurn) {
    const fs::path release = releases / "bairoch.303";
    CLEAVORA_GTEST_NEEDS_RELEASE(release);
    injectEveryFault(release);
}

// The sample database, or where a checkout lacks it a small real release.
std::optional<fs::path> smallRelease() {
    // Tries the sample database first, then a small real release.
    for (const fs::path& file : {sourceDir / "data" / "sample.bairoch", releases / "bairochc.003"})
        if (fs::exists(file))
            return file;
    return std::nullopt;
}

// A real export into the folder laid out by the scenario; `prepare` changes it first.
class ExportOnDisk : public ::testing::Test {
protected:
    // A GTEST_SKIP in SetUp also skips the test body. The two scenario exports run for every test
    // of this fixture.
    void SetUp() override {
        const auto release = smallRelease();
        if (!release)
            GTEST_SKIP() << "no sample database and no REBASE release";
        scenario_ = ExportScenario::of(*release, scratch_.path());
        picked_ = scratch_.path() / "picked";
        output_ = picked_ / scenario_.outputName;
    }

    Export run() {
        return exportWith(std::make_shared<LocalFileServices>(), scenario_.enzymes, picked_);
    }

    TemporaryFolder scratch_;
    ExportScenario scenario_;
    fs::path picked_;
    fs::path output_;
};

// Root ignores permission bits, so a write-protected folder would still accept writes.
bool runningAsRoot() {
    return ::geteuid() == 0;
}

constexpr const char* rootSkip =
    "running as root, which ignores file permissions: a read-only folder cannot be simulated";

TEST_F(ExportOnDisk, ReadOnlyOutputFolderKeepsEveryPreviousFile) {
    if (runningAsRoot())
        GTEST_SKIP() << rootSkip;
    scenario_.lay(picked_);
    // Removing every write bit makes each file creation in the output folder fail, while the
    // picked folder stays writable.
    fs::permissions(output_,
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);

    const Export done = run();

    EXPECT_EQ(done.outcome.result, Result::Incomplete);
    const auto failed = failedWrites(scenario_, done.outcome.problems);
    // Every file of the fresh export fails, and the folder still matches the previous export
    // exactly.
    EXPECT_EQ(failed.size(), scenario_.expected.size());
    for (const std::string& problem : done.problems)
        EXPECT_TRUE(done.printed.contains(problem));
    EXPECT_EQ(snapshot(output_), scenario_.previous);
}

TEST_F(ExportOnDisk, ReadOnlyPickedFolderFailsBeforeWriting) {
    if (runningAsRoot())
        GTEST_SKIP() << rootSkip;
    fs::create_directories(picked_);
    // With the picked folder read-only, the output folder cannot be created, so the export fails
    // before it writes any file.
    fs::permissions(picked_,
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);

    const Export done = run();

    EXPECT_EQ(done.outcome.result, Result::Failed);
    ASSERT_EQ(done.problems.size(), 1u);
    EXPECT_EQ(done.outcome.problems.front().code, ReportCode::writeFailed);
    EXPECT_TRUE(done.printed.contains(done.problems.front()));
    EXPECT_FALSE(done.exportedLocation);
    EXPECT_TRUE(fs::is_empty(picked_));
}

TEST_F(ExportOnDisk, OutputFolderNameTakenByAPlainFile) {
    fs::create_directories(picked_);
    const Bytes plain{'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'l', 'd', 'e', 'r'};
    // A plain file takes the output folder's name. The export should fail as a whole and leave
    // that file byte for byte.
    writeBytes(output_, plain);

    const Export done = run();

    EXPECT_EQ(done.outcome.result, Result::Failed);
    ASSERT_EQ(done.problems.size(), 1u);
    EXPECT_EQ(done.outcome.problems.front().code, ReportCode::writeFailed);
    EXPECT_TRUE(done.printed.contains(done.problems.front()));
    EXPECT_FALSE(done.exportedLocation);
    EXPECT_EQ(snapshot(picked_), (Snapshot{{scenario_.outputName, plain}}));
}

TEST_F(ExportOnDisk, TargetFileNameTakenByAFolder) {
    scenario_.lay(picked_);
    const std::string commercial = "All Commercial Enzymes.renz";
    ASSERT_TRUE(scenario_.expected.contains(commercial));
    // A folder holding a file takes the commercial file's name. Only that write should fail, and
    // the folder's content should survive.
    fs::remove(output_ / commercial);
    fs::create_directory(output_ / commercial);
    writeBytes(output_ / commercial / "keep.txt", Bytes{'k'});
    // The name is dropped from the previous state, and the folder is removed before the final
    // check, which would otherwise see an entry that matches neither export.
    scenario_.previous.erase(commercial);

    const Export done = run();

    EXPECT_EQ(done.outcome.result, Result::Incomplete);
    ASSERT_EQ(done.problems.size(), 1u);
    EXPECT_EQ(done.outcome.problems.front().code, ReportCode::fileWriteFailed);
    EXPECT_EQ(done.outcome.problems.front().file, commercial);
    EXPECT_TRUE(done.printed.contains(done.problems.front()));
    EXPECT_EQ(snapshot(output_ / commercial), (Snapshot{{"keep.txt", Bytes{'k'}}}));
    fs::remove_all(output_ / commercial);
    expectEveryFileOldOrNew(scenario_, output_, {commercial});
}

// A small tmpfs mounted for one test, unmounted when it ends.
class SmallDisk {
public:
    // Mounts a 4 MiB tmpfs that only its owner can use. On failure the errno text is kept, so the
    // test can say why it skips.
    explicit SmallDisk(const fs::path& at) : at_(at) {
        fs::create_directories(at);
        if (::mount("tmpfs", at.c_str(), "tmpfs", 0, "size=4m,mode=0700") == 0)
            mounted_ = true;
        else
            error_ = std::strerror(errno);
    }
    ~SmallDisk() {
        // MNT_DETACH unmounts lazily, so the unmount still proceeds if something holds the mount
        // open.
        if (mounted_)
            ::umount2(at_.c_str(), MNT_DETACH);
    }
    // Copying is deleted so that only one object ever unmounts the tmpfs.
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    [[nodiscard]] bool mounted() const { return mounted_; }
    [[nodiscard]] const std::string& error() const { return error_; }

    // Takes all free space but `leave` bytes with one file.
    void fillLeaving(std::uintmax_t leave) const {
        struct statvfs disk {};
        ASSERT_EQ(::statvfs(at_.c_str(), &disk), 0);
        // Free space for unprivileged writers is f_bavail blocks of f_frsize bytes each.
        const std::uintmax_t available = std::uintmax_t{disk.f_bavail} * disk.f_frsize;
        ASSERT_GT(available, leave);
        // One file of zeros takes all but leave bytes, so the export starts with almost no room.
        writeBytes(at_ / "filler", Bytes(available - leave, 0));
    }

private:
    fs::path at_;
    bool mounted_ = false;
    std::string error_;
};

TEST_F(ExportOnDisk, FullDiskKeepsEveryPreviousFile) {
    if (!runningAsRoot())
        GTEST_SKIP() << "simulating a full disk mounts a small tmpfs, which needs root";
    const fs::path diskRoot = scratch_.path() / "disk";
    SmallDisk disk(diskRoot);
    if (!disk.mounted())
        GTEST_SKIP() << "this machine refuses to mount a tmpfs (" << disk.error()
                     << "), so a full disk cannot be simulated";
    // picked and output move onto the small disk before the previous export is laid out there.
    picked_ = diskRoot / "picked";
    output_ = picked_ / scenario_.outputName;
    scenario_.lay(picked_);
    disk.fillLeaving(16 * 1024);

    const Export done = run();

    EXPECT_EQ(done.outcome.result, Result::Incomplete);
    const auto failed = failedWrites(scenario_, done.outcome.problems);
    // At least one write must fail for lack of space, and every problem must be such a write
    // failure.
    EXPECT_FALSE(failed.empty());
    EXPECT_EQ(failed.size(), done.problems.size());
    for (const std::string& problem : done.problems)
        EXPECT_TRUE(done.printed.contains(problem));
    expectEveryFileOldOrNew(scenario_, output_, failed);
}

} // namespace
} // namespace cleavora
