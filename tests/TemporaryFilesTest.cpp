/*
 * Checks the helpers that give a writer a private file in a folder and clean such files up. A
 * `TemporaryFile` creates one file whose name `isTemporaryFileName` accepts; the file is deleted
 * when the object is destroyed, unless `commit` first renames it onto a target.
 * `removeStaleTemporaryFiles` deletes leftovers of that name form, but only unlocked regular
 * files. `removeTemporaryFileOnInterrupt` deletes every live temporary file when an interrupt
 * arrives.
 */
#include "platform/TemporaryFiles.h"

#include "FolderContents.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/file.h>
#include <unistd.h>
#include <vector>

namespace cleavora {
namespace {

namespace fs = std::filesystem;
using testing::namesIn;

// Lowercase letters and digits pass. Upper case, an underscore, fifteen or seventeen characters, a
// missing leading dot or an extra suffix all fail.
TEST(TemporaryFileNames, OnlyTheExactFormIsOurs) {
    static const struct {
        const char* name;
        bool ours;
    } cases[] = {
        {".cleavora-0123456789abcdef.tmp", true},   {".cleavora-zzzzzzzzzzzzzzzz.tmp", true},
        {".cleavora-0123456789abcde.tmp", false},   // one character short
        {".cleavora-0123456789abcdefg.tmp", false}, // one too many
        {".cleavora-0123456789ABCDEF.tmp", false},  {".cleavora-0123456789abcde_.tmp", false},
        {"cleavora-0123456789abcdefg.tmp", false},  {".cleavora-0123456789abcdef.tmp.renz", false},
        {".Alpha Labs.renz.y9ua0ylw.tmp", false},   {"Alpha Labs.renz", false},
    };
    for (const auto& [name, ours] : cases)
        EXPECT_EQ(isTemporaryFileName(name), ours) << name;
}

TEST(TemporaryFiles, ACommittedFileTakesTheTargetsPlaceAndADroppedOneIsGone) {
    testing::TemporaryFolder scratch;
    const fs::path& folder = scratch.path();
    {
        // This scope ends before the emptiness check below, so the destructor of an uncommitted
        // file must delete it.
        TemporaryFile dropped(folder.string());
        ASSERT_TRUE(dropped.valid());
        const std::vector<std::string> names = namesIn(folder);
        ASSERT_EQ(names.size(), 1u);
        EXPECT_TRUE(isTemporaryFileName(names.front())) << names.front();
    }
    EXPECT_TRUE(fs::is_empty(folder));

    TemporaryFile committed(folder.string());
    ASSERT_TRUE(committed.valid());
    // The write goes straight through the descriptor. `commit` then moves those bytes onto the
    // target, and no temporary name is left behind.
    ASSERT_EQ(::write(committed.descriptor(), "bytes", 5), 5);
    EXPECT_TRUE(committed.commit((folder / "target.renz").string()));
    EXPECT_EQ(namesIn(folder), std::vector<std::string>{"target.renz"});

    // A folder that does not exist leaves the object invalid, with the failing errno kept for
    // `error()`.
    TemporaryFile nowhere((folder / "missing").string());
    EXPECT_FALSE(nowhere.valid());
    EXPECT_EQ(nowhere.error(), ENOENT);
}

// What a killed writer left goes; a file being written, anything of another name and anything that
// is not a regular file stay.
TEST(TemporaryFiles, OnlyStaleTemporaryFilesAreRemoved) {
    testing::TemporaryFolder scratch;
    const fs::path& folder = scratch.path();
    const auto put = [&](const std::string& name) { std::ofstream(folder / name) << "x"; };
    const std::vector<std::string> stale = {".cleavora-0123456789abcdef.tmp",
                                            ".cleavora-zyxwvutsrqponmlk.tmp"};
    for (const auto& name : stale)
        put(name);
    std::vector<std::string> kept = {
        ".cleavora-0123456789abcde.tmp", ".cleavora-ABCDEFGHIJKLMNOP.tmp", "Alpha Labs.renz",
        ".cleavora-link000000000000.tmp", ".cleavora-folder0000000000.tmp"};
    put(kept[0]);
    put(kept[1]);
    put(kept[2]);
    // The link has a temporary-file name but is not a regular file. The read_symlink check further
    // down shows the link is left untouched.
    fs::create_symlink(folder / kept[2], folder / kept[3]);
    fs::create_directory(folder / kept[4]);
    // One held by another open file, as a writer in another process holds its own.
    const std::string held = ".cleavora-heldheldheldheld.tmp";
    put(held);
    // A separate open file holds an exclusive flock. The test expects the cleanup to leave a file
    // locked this way in place.
    const int holder = ::open((folder / held).c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    kept.push_back(held);
    // And one being written by this process.
    TemporaryFile writing(folder.string());
    ASSERT_TRUE(writing.valid());

    removeStaleTemporaryFiles(folder.string());

    std::vector<std::string> names = namesIn(folder);
    // The extra name is the file `writing` still holds open.
    EXPECT_EQ(names.size(), kept.size() + 1);
    for (const auto& name : stale)
        EXPECT_EQ(std::count(names.begin(), names.end(), name), 0) << name;
    for (const auto& name : kept)
        EXPECT_EQ(std::count(names.begin(), names.end(), name), 1) << name;
    EXPECT_EQ(fs::read_symlink(folder / kept[3]), folder / kept[2]);
    ::close(holder);
    // Committing after the cleanup shows the live file survived it.
    EXPECT_TRUE(writing.commit((folder / "written.renz").string()));
    EXPECT_TRUE(fs::exists(folder / "written.renz"));

    // A missing folder must simply return, without failing the test.
    removeStaleTemporaryFiles((folder / "missing").string());
}

// An interrupt while a temporary file exists removes it and ends the process as the signal would;
// one the process was started ignoring stays ignored.
TEST(TemporaryFiles, AnInterruptRemovesTheFileBeingWritten) {
    // Forked without a new program, so that the child writes into this test's folder.
    GTEST_FLAG_SET(death_test_style, "fast");
    testing::TemporaryFolder scratch;
    const std::string folder = scratch.path().string();
    // For each signal, the child makes two files and raises the signal. It must die by that same
    // signal, so the handler has to end the process with the default action, and the folder must
    // be empty afterwards.
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        EXPECT_EXIT(
            {
                removeTemporaryFileOnInterrupt();
                TemporaryFile first(folder);
                TemporaryFile second(folder);
                ::raise(signal);
                std::exit(0);
            },
            ::testing::KilledBySignal(signal), "");
        EXPECT_TRUE(fs::is_empty(folder));
    }
    // SIGHUP is ignored before the handler is installed, so raising it must neither kill the child
    // nor delete the file. Exit code 3 means the one file is still there.
    EXPECT_EXIT(
        {
            std::signal(SIGHUP, SIG_IGN);
            removeTemporaryFileOnInterrupt();
            TemporaryFile file(folder);
            ::raise(SIGHUP);
            std::exit(namesIn(folder).size() == 1 ? 3 : 4);
        },
        ::testing::ExitedWithCode(3), "");
}

} // namespace
} // namespace cleavora
