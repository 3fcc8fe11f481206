// cleavora-cli convert interrupted at many points: no temporary file outlives it, every RENZ file
// in the output folder is whole, and the next export removes what a killed one left.

#include "ChildProcess.h"
#include "FolderContents.h"
#include "TemporaryFolder.h"
#include "platform/TemporaryFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace cleavora {
namespace {

namespace fs = std::filesystem;
using testing::filesIn;
using Clock = std::chrono::steady_clock;

constexpr std::string_view supplierCodes = "ABCDEFGHIJKLMNOPQRST";

// A release of `enzymes` entries with distinct sites, each sold by every supplier: for 2500, an
// export of about 9 MB in 21 files, long enough to be interrupted while it writes.
std::string syntheticRelease(int enzymes) {
    std::string text = "CC   REBASE version 901\nCC   \nCC   REBASE codes for commercial sources "
                       "of enzymes\nCC   \n";
    for (const char code : supplierCodes)
        text += "CC   " + std::string(1, code) + "=Supplier " + std::string(1, code) + " (1/22)\n";
    text += "CC   \n\n";
    for (int index = 0; index < enzymes; ++index) {
        std::string site;
        for (int digit = index, place = 0; place < 8; ++place, digit /= 4)
            site += "ACGT"[digit % 4];
        const std::string name = "Enz" + std::to_string(index) + "I";
        text += "ID   " + name + "\nET   R2\nOS   Bacterium\nPT   " + name + "\nRS   " + site +
                ", 2;\nCR   " + std::string(supplierCodes) + ".\n//\n";
    }
    return text;
}

class CliInterrupts : public ::testing::Test {
protected:
    void SetUp() override {
        std::ofstream(input, std::ios::binary) << syntheticRelease(2500);
        const auto start = Clock::now();
        testing::ChildProcess reference = convert(scratch.path() / "reference");
        ASSERT_EQ(reference.wait(), 0) << reference.error();
        duration = Clock::now() - start;
        expected = filesIn(scratch.path() / "reference" / "Restriction Enzymes 901");
        ASSERT_EQ(expected.size(), supplierCodes.size() + 1);
    }

    testing::ChildProcess convert(const fs::path& output) {
        return testing::ChildProcess(
            {CLEAVORA_CLI, "convert", input.string(), output.string()},
            {scratch.path() / "stdout", scratch.path() / "stderr", std::nullopt, {}});
    }

    // Converts into `output` until `runs` conversions were ended by `signal`, each sent at a point
    // a little further into the run, and checks the output after each; returns how many runs the
    // signal ended. A run that ends before its signal shows that runs have become quicker, so the
    // next ones are timed shorter.
    int convertInterrupted(const fs::path& output, int signal, int runs,
                           bool temporaryFilesAllowed = false) {
        std::uniform_real_distribution<double> within(0.0, 0.9);
        int interrupted = 0;
        for (int attempt = 0; interrupted < runs && attempt < 10 * runs; ++attempt) {
            const auto delay = std::chrono::duration_cast<Clock::duration>(
                duration * ((interrupted + within(random)) / runs));
            SCOPED_TRACE("signal " + std::to_string(signal) + " after " +
                         std::to_string(
                             std::chrono::duration_cast<std::chrono::microseconds>(delay).count()) +
                         " us");
            const auto start = Clock::now();
            testing::ChildProcess child = convert(output);
            std::this_thread::sleep_for(delay);
            child.signal(signal);
            const int status = child.wait();
            checkOutput(output, temporaryFilesAllowed);
            if (status == 0) {
                duration = std::min(duration, Clock::now() - start) * 3 / 4;
                continue;
            }
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal)
                << testing::describeStatus(status);
            ++interrupted;
        }
        return interrupted;
    }

    // No temporary file is left and every file there is whole.
    void checkOutput(const fs::path& output, bool temporaryFilesAllowed = false) {
        for (const auto& [name, bytes] : filesIn(output / "Restriction Enzymes 901")) {
            if (isTemporaryFileName(name)) {
                EXPECT_TRUE(temporaryFilesAllowed) << "left behind: " << name;
                continue;
            }
            ASSERT_TRUE(expected.contains(name)) << name;
            EXPECT_EQ(bytes, expected.at(name)) << name << " is not whole";
        }
    }

    testing::TemporaryFolder scratch;
    const fs::path input = scratch.path() / "release.txt";
    Clock::duration duration{};
    std::map<std::string, std::string> expected;
    std::mt19937 random{std::random_device{}()};
};

TEST_F(CliInterrupts, NoTemporaryFileOutlivesAnInterrupt) {
    const fs::path output = scratch.path() / "output";
    // Most runs at least: how long a run takes varies on a busy machine.
    EXPECT_GE(convertInterrupted(output, SIGINT, 10), 7);
    EXPECT_GE(convertInterrupted(output, SIGTERM, 10), 7);
    EXPECT_GE(convertInterrupted(output, SIGHUP, 3), 2);
}

TEST_F(CliInterrupts, AnExportRemovesWhatAKilledOneLeft) {
    const fs::path output = scratch.path() / "output";
    convertInterrupted(output, SIGKILL, 6, true);
    // Whatever the kills left, and one more such file for certain.
    fs::create_directories(output / "Restriction Enzymes 901");
    std::ofstream(output / "Restriction Enzymes 901" / ".cleavora-0123456789abcdef.tmp") << "VERS";

    testing::ChildProcess child = convert(output);
    ASSERT_EQ(child.wait(), 0) << child.error();
    EXPECT_EQ(filesIn(output / "Restriction Enzymes 901"), expected);
}

} // namespace
} // namespace cleavora
