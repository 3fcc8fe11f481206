// cleavora-cli with too little memory: whatever runs out, the command ends with status 1 and a line
// that says so, never in an abort. The memory is limited by RLIMIT_AS in the child process.

#include "ChildProcess.h"
#include "Gzipped.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace cleavora {
namespace {

namespace fs = std::filesystem;
using testing::ChildProcess;
using testing::describeStatus;

constexpr rlim_t megabyte = rlim_t{1} << 20;

bool underAddressSanitizer() {
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return true;
#endif
#endif
    return false;
}

// A release of `enzymes` entries with distinct sites, each sold by three of five suppliers.
std::string syntheticRelease(int enzymes) {
    std::string text = "CC   REBASE version 902\nCC   \nCC   A=Alpha (1/22)\nCC   B=Beta (1/22)\n"
                       "CC   C=Gamma (1/22)\nCC   D=Delta (1/22)\nCC   E=Epsilon (1/22)\nCC   \n\n";
    for (int index = 0; index < enzymes; ++index) {
        std::string site;
        for (int digit = index, place = 0; place < 10; ++place, digit /= 4)
            site += "ACGT"[digit % 4];
        const std::string name = "Mem" + std::to_string(index) + "I";
        const std::string suppliers = std::string("ABCDEABCDE").substr(index % 5, 3);
        text += "ID   " + name + "\nET   R2\nOS   Bacterium\nPT   " + name + "\nRS   " + site +
                ", 3;\nCR   " + suppliers + ".\n//\n";
    }
    return text;
}

// A release of `enzymes` entries of one prototype, each sold by two suppliers.
std::string isoschizomerGroup(int enzymes) {
    std::string text = "CC   REBASE version 903\nCC   B=Beta (1/22)\nCC   N=Nu (1/22)\n//\n";
    for (int index = 0; index < enzymes; ++index)
        text += "ID   Bomb" + std::to_string(index) +
                "I\nET   R2\nPT   BombI\nRS   GAATTC, 1;\nCR   BN\n//\n";
    return text;
}

class CliMemory : public ::testing::Test {
protected:
    void SetUp() override {
        if (underAddressSanitizer())
            GTEST_SKIP() << "AddressSanitizer reserves more address space than any limit here";
        // The least address space in which the command starts at all, to the megabyte.
        rlim_t low = 1;
        rlim_t high = 1024;
        ASSERT_EQ(run({CLEAVORA_CLI, "--version"}, high * megabyte).wait(), 0);
        while (high - low > 1) {
            const rlim_t middle = (low + high) / 2;
            (run({CLEAVORA_CLI, "--version"}, middle * megabyte).wait() == 0 ? high : low) = middle;
        }
        startup = high * megabyte;
    }

    ChildProcess run(const std::vector<std::string>& arguments, rlim_t limit) {
        return ChildProcess(arguments,
                            {scratch.path() / "stdout", scratch.path() / "stderr", limit, {}});
    }

    // Runs the command under `limit`: it succeeds, or fails with status 1 and a line about
    // memory. Returns whether it succeeded.
    bool succeedsOrSaysSo(const std::vector<std::string>& arguments, rlim_t limit) {
        ChildProcess child = run(arguments, limit);
        const int status = child.wait();
        const std::string said = child.output() + child.error();
        if (status == 0)
            return true;
        EXPECT_EQ(status, 1 << 8) << describeStatus(status) << " under " << limit / megabyte
                                  << " MiB\n"
                                  << said;
        EXPECT_NE(said.find("enough memory"), std::string::npos)
            << "under " << limit / megabyte << " MiB:\n"
            << said;
        return false;
    }

    testing::TemporaryFolder scratch;
    rlim_t startup = 0;
};

TEST_F(CliMemory, AnInputThatNeverEndsFailsWithAMessage) {
    const rlim_t limit = startup + 256 * megabyte;
    EXPECT_FALSE(succeedsOrSaysSo({CLEAVORA_CLI, "list", "/dev/zero"}, limit));

    // An endless pipe, fed until the command has gone.
    const fs::path fifo = scratch.path() / "endless";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto previous = std::signal(SIGPIPE, SIG_IGN);
    std::thread feeder([&fifo] {
        const int descriptor = ::open(fifo.c_str(), O_WRONLY | O_CLOEXEC);
        const std::string lines(64 * 1024, 'x');
        while (descriptor >= 0 && ::write(descriptor, lines.data(), lines.size()) > 0) {
        }
        ::close(descriptor);
    });
    EXPECT_FALSE(succeedsOrSaysSo({CLEAVORA_CLI, "list", fifo.string()}, limit));
    feeder.join();
    std::signal(SIGPIPE, previous);
}

// Under every limit from the least that starts the command up to one that suffices, a conversion
// either completes or ends with status 1 and a line about memory, whichever step ran out.
TEST_F(CliMemory, AConversionThatRunsOutOfMemoryFailsWithAMessageAtEveryStep) {
    const fs::path input = scratch.path() / "release.txt";
    std::ofstream(input, std::ios::binary) << syntheticRelease(30000);
    const fs::path output = scratch.path() / "output";
    int failures = 0;
    bool succeeded = false;
    for (rlim_t limit = startup; !succeeded && limit < startup + 1024 * megabyte;
         limit += 2 * megabyte) {
        succeeded =
            succeedsOrSaysSo({CLEAVORA_CLI, "convert", input.string(), output.string()}, limit);
        failures += succeeded ? 0 : 1;
        if (HasFailure())
            break;
    }
    EXPECT_TRUE(succeeded);
    EXPECT_GT(failures, 3);
}

// Under every limit from the least that starts the command up to one that suffices, listing as
// JSON either completes or ends with status 1 and a line about memory.
TEST_F(CliMemory, AJsonListingThatRunsOutOfMemoryFailsWithAMessageAtEveryStep) {
    const fs::path input = scratch.path() / "release.txt";
    std::ofstream(input, std::ios::binary) << syntheticRelease(20000);
    bool succeeded = false;
    for (rlim_t limit = startup; !succeeded && limit < startup + 256 * megabyte;
         limit += megabyte) {
        succeeded = succeedsOrSaysSo({CLEAVORA_CLI, "list", "--json", input.string()}, limit);
        if (HasFailure())
            break;
    }
    EXPECT_TRUE(succeeded);
}

// A group of 3,000 isoschizomers writes 3,000 lists of 2,999 names, 100 MB of JSON; written entry
// by entry, it needs the memory of the import, not of the output.
TEST_F(CliMemory, AJsonListingTakesTheMemoryOfTheImportNotOfItsOutput) {
    const fs::path input = scratch.path() / "group.txt";
    std::ofstream(input, std::ios::binary) << isoschizomerGroup(3000);
    ChildProcess child({CLEAVORA_CLI, "list", "--json", input.string()},
                       {"/dev/null", scratch.path() / "stderr", startup + 32 * megabyte, {}});
    ASSERT_EQ(child.wait(), 0) << child.error();
    EXPECT_NE(child.error().find("3001 enzyme records"), std::string::npos) << child.error();
}

// 30,000 enzymes of one prototype (2 MB of text): each lists the other 29,999, yet their lists
// share the group's names, so the import takes memory in the size of the file, not its square, and
// listing the enzymes ends within seconds.
TEST_F(CliMemory, OneLargeIsoschizomerGroupImportsInLittleMemory) {
    const fs::path input = scratch.path() / "group.txt";
    std::ofstream(input, std::ios::binary) << isoschizomerGroup(30000);

    // The listing itself holds 30,000 lists of 29,999 names, 10 GB: it is not kept.
    const auto start = std::chrono::steady_clock::now();
    ChildProcess child({CLEAVORA_CLI, "list", input.string()},
                       {"/dev/null", scratch.path() / "stderr", startup + 256 * megabyte, {}});
    ASSERT_EQ(child.wait(), 0) << child.error();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(60));
    EXPECT_NE(child.error().find("30001 enzyme records"), std::string::npos) << child.error();
}

// A gzip trailer's stated size is only a hint: eight members whose last claims 4 GiB, and a
// download cut short, whose last four bytes claim anything, are refused as damaged in the memory
// of what they inflate to.
TEST_F(CliMemory, AGzipTrailerThatLiesCostsNoMoreMemory) {
    const std::string member = testing::gzipped(syntheticRelease(20000));
    std::string eight;
    for (int copy = 0; copy < 8; ++copy)
        eight += member;
    eight.replace(eight.size() - 4, 4, "\xFF\xFF\xFF\xFF");
    std::ofstream(scratch.path() / "lying.gz", std::ios::binary) << eight;
    std::ofstream(scratch.path() / "cut.gz", std::ios::binary)
        << eight.substr(0, eight.size() / 2 + 1);

    for (const char* name : {"lying.gz", "cut.gz"}) {
        SCOPED_TRACE(name);
        ChildProcess child =
            run({CLEAVORA_CLI, "list", (scratch.path() / name).string()}, startup + 160 * megabyte);
        EXPECT_EQ(child.wait(), 1 << 8);
        EXPECT_NE(child.error().find("damaged gzip file"), std::string::npos) << child.error();
    }
}

// A file of 1 GiB under a supplier file's name is checked a window at a time: an export of a set
// beside it, and removing the files of an earlier export, need no more memory for it.
TEST_F(CliMemory, ALargeFileUnderAnExportsNameIsCheckedInLittleMemory) {
    const fs::path input = scratch.path() / "release.txt";
    std::ofstream(input, std::ios::binary) << syntheticRelease(100);
    const fs::path set = scratch.path() / "Freezer.txt";
    std::ofstream(set) << "Mem1I\n";
    const fs::path output = scratch.path() / "output";
    ASSERT_EQ(run({CLEAVORA_CLI, "convert", input.string(), output.string()}, RLIM_INFINITY).wait(),
              0);
    // A RENZ file that goes on, sparse, to 1 GiB: no RENZ file any more, and nothing to remove.
    const fs::path large = output / "Restriction Enzymes 902" / "Alpha.renz";
    fs::resize_file(large, std::uintmax_t{1} << 30);

    ChildProcess child = run({CLEAVORA_CLI, "convert", "--prune", "--set", set.string(),
                              input.string(), output.string()},
                             startup + 64 * megabyte);
    EXPECT_EQ(child.wait(), 0) << child.output() << child.error();
    EXPECT_EQ(fs::file_size(large), std::uintmax_t{1} << 30);
    EXPECT_TRUE(fs::exists(output / "Restriction Enzymes 902" / "Freezer.renz"));
    EXPECT_FALSE(fs::exists(output / "Restriction Enzymes 902" / "Beta.renz"));
}

} // namespace
} // namespace cleavora
