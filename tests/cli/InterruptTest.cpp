// cleavora-cli convert interrupted at many points: no temporary file outlives it, every RENZ file
// in the output folder is whole, and the next export removes what a killed one left.

#include "ChildProcess.h"
#include "TemporaryFiles.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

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
using Clock = std::chrono::steady_clock;

constexpr std::string_view supplierCodes = "ABCDEFGHIJKLMNOPQRST";

// A release of `enzymes` entries with distinct sites, each sold by every supplier: an export of
// about 15 MB in 21 files, long enough to be interrupted while it writes.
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

std::string contentsOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::map<std::string, std::string> filesIn(const fs::path& folder) {
    std::map<std::string, std::string> files;
    if (fs::exists(folder))
        for (const auto& entry : fs::directory_iterator(folder))
            files[entry.path().filename().string()] = contentsOf(entry.path());
    return files;
}

class CliInterrupts : public ::testing::Test {
protected:
    void SetUp() override {
        std::ofstream(input, std::ios::binary) << syntheticRelease(4000);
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

    // Converts into `output` and sends `signal` after `delay`; returns the exit status.
    int convertInterrupted(const fs::path& output, Clock::duration delay, int signal) {
        testing::ChildProcess child = convert(output);
        std::this_thread::sleep_for(delay);
        child.signal(signal);
        return child.wait();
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
};

// Delays spread over a whole run, each moved by a random part of its step.
std::vector<Clock::duration> delaysOver(Clock::duration run, int count, std::mt19937& random) {
    std::vector<Clock::duration> delays;
    const auto step = run / count;
    std::uniform_int_distribution<Clock::rep> jitter(0, step.count());
    for (int index = 0; index < count; ++index)
        delays.push_back(step * index + Clock::duration(jitter(random)));
    return delays;
}

TEST_F(CliInterrupts, NoTemporaryFileOutlivesAnInterrupt) {
    std::mt19937 random(std::random_device{}());
    const fs::path output = scratch.path() / "output";
    int interrupted = 0;
    for (const auto& [signal, runs] : {std::pair{SIGINT, 12}, {SIGTERM, 12}, {SIGHUP, 4}}) {
        for (const Clock::duration delay : delaysOver(duration, runs, random)) {
            SCOPED_TRACE(std::to_string(signal) + " after " +
                         std::to_string(
                             std::chrono::duration_cast<std::chrono::microseconds>(delay).count()) +
                         " us");
            const int status = convertInterrupted(output, delay, signal);
            // A run may finish before its signal comes.
            EXPECT_TRUE(status == 0 || (WIFSIGNALED(status) && WTERMSIG(status) == signal))
                << testing::describeStatus(status);
            interrupted += WIFSIGNALED(status) ? 1 : 0;
            checkOutput(output);
        }
    }
    EXPECT_GT(interrupted, 10);
}

TEST_F(CliInterrupts, AnExportRemovesWhatAKilledOneLeft) {
    std::mt19937 random(std::random_device{}());
    const fs::path output = scratch.path() / "output";
    for (const Clock::duration delay : delaysOver(duration, 8, random)) {
        convertInterrupted(output, delay, SIGKILL);
        checkOutput(output, true);
    }
    // Whatever the kills left, and one more such file for certain.
    fs::create_directories(output / "Restriction Enzymes 901");
    std::ofstream(output / "Restriction Enzymes 901" / ".cleavora-0123456789abcdef.tmp") << "VERS";

    testing::ChildProcess child = convert(output);
    ASSERT_EQ(child.wait(), 0) << child.error();
    EXPECT_EQ(filesIn(output / "Restriction Enzymes 901"), expected);
}

} // namespace
} // namespace cleavora
