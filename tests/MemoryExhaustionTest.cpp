// The import and the export with one allocation failing, each in turn: whichever it is, the
// operation returns, says that memory ran out, and leaves the state as it was; every file in the
// output folder is whole. This program replaces the global operator new to fail on request.

#include "REBaseViewModel.h"
#include "platform/TemporaryFiles.h"

#include "FolderContents.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

// The number of allocations to let through before one fails; negative for none failing. After
// the failure every allocation succeeds again, as memory freed by the unwinding would let it.
std::atomic<long> allocationsBeforeFailure{-1};

} // namespace

void* operator new(std::size_t size) {
    long left = allocationsBeforeFailure.load();
    while (left >= 0 && !allocationsBeforeFailure.compare_exchange_weak(left, left - 1)) {
    }
    if (left == 0)
        throw std::bad_alloc();
    if (void* block = std::malloc(size == 0 ? 1 : size))
        return block;
    throw std::bad_alloc();
}

void operator delete(void* block) noexcept {
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}

namespace cleavora {
namespace {

namespace fs = std::filesystem;
using testing::filesIn;

const fs::path sample = fs::path(CLEAVORA_SOURCE_DIR) / "data" / "sample.bairoch";

// Runs `prepare` and then `operation` once for each allocation the operation makes, failing that
// one, and hands every outcome to `check`, until the operation runs through. The allocations are
// taken in growing steps: every one early on, then about every fiftieth. Returns how many failed.
template <typename Prepare, typename Operation, typename Check>
long failEachAllocation(Prepare&& prepare, Operation&& operation, Check&& check) {
    for (long allowed = 0, failures = 0;; allowed += 1 + allowed / 50, ++failures) {
        SCOPED_TRACE("allocation " + std::to_string(allowed) + " fails");
        prepare();
        allocationsBeforeFailure = allowed;
        auto outcome = operation();
        const bool failed = allocationsBeforeFailure.exchange(-1) < 0;
        if (!failed || ::testing::Test::HasFailure())
            return failures;
        check(outcome);
    }
}

struct Converter {
    std::unique_ptr<REBaseViewModel> model;
    std::vector<std::string> lines;

    Converter() {
        model = std::make_unique<REBaseViewModel>(ViewModelServices{
            std::make_shared<LocalFileServices>(),
            [this](const Report& report) { lines.push_back(renderReport(report)); }, nullptr});
    }
};

bool saysMemoryRanOut(const std::string& line) {
    return line.find("enough memory") != std::string::npos;
}

TEST(MemoryExhaustion, AnImportThatRunsOutLeavesTheStateAsItWas) {
    ASSERT_TRUE(fs::exists(sample));
    std::unique_ptr<Converter> run;
    const long failures = failEachAllocation(
        [&] {
            run = std::make_unique<Converter>();
            run->model->setStatus("before");
        },
        [&] { return run->model->readREBaseFile(sample); },
        [&](const ImportOutcome& outcome) {
            if (outcome.succeeded)
                return;
            ASSERT_TRUE(outcome.failure);
            const std::string failure = renderReport(*outcome.failure);
            EXPECT_EQ(outcome.failure->code, ReportCode::readFailed);
            EXPECT_TRUE(saysMemoryRanOut(failure)) << failure;
            EXPECT_EQ(run->lines, std::vector<std::string>{failure});
            EXPECT_TRUE(run->model->content().empty());
            EXPECT_TRUE(run->model->lines().empty());
            EXPECT_TRUE(run->model->reEnzymes().empty());
            EXPECT_EQ(run->model->status(), "before");
        });
    EXPECT_GT(failures, 100);
}

TEST(MemoryExhaustion, AnExportThatRunsOutSaysSoAndLeavesOnlyWholeFiles) {
    testing::TemporaryFolder scratch;
    Converter reference;
    ASSERT_TRUE(reference.model->readREBaseFile(sample).succeeded);
    const std::vector<REEnzyme> enzymes = reference.model->reEnzymes();
    fs::create_directory(scratch.path() / "reference");
    ASSERT_EQ(reference.model->exportRENZFiles(scratch.path() / "reference").result,
              ExportOutcome::Result::Completed);
    const fs::path folderName =
        fs::path(reference.model->exportedLocation().value_or("")).filename();
    const auto expected = filesIn(scratch.path() / "reference" / folderName);
    const fs::path output = scratch.path() / "output";
    const fs::path filled = output / folderName;
    fs::create_directory(output);

    Converter run;
    run.model->setREEnzymes(enzymes);
    const long failures = failEachAllocation(
        [&] { run.lines.clear(); }, [&] { return run.model->exportRENZFiles(output); },
        [&](const ExportOutcome& outcome) {
            EXPECT_EQ(run.model->reEnzymes().size(), enzymes.size());
            if (outcome.result != ExportOutcome::Result::Completed) {
                ASSERT_FALSE(outcome.problems.empty());
                const std::string problem = renderReport(outcome.problems.back());
                EXPECT_TRUE(saysMemoryRanOut(problem)) << problem;
            }
            if (!fs::exists(filled))
                return;
            for (const auto& [name, bytes] : filesIn(filled)) {
                EXPECT_FALSE(isTemporaryFileName(name)) << name;
                if (expected.contains(name)) {
                    EXPECT_EQ(bytes, expected.at(name)) << name;
                }
            }
        });
    EXPECT_GT(failures, 100);
    EXPECT_EQ(filesIn(filled), expected);
}

} // namespace
} // namespace cleavora
