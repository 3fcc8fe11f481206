// Micro-benchmarks of every stage of the import and the RENZ output, each on generated databases
// of several sizes, so that the throughput of each size shows whether a stage stays linear.
//
//   stages_benchmark [--entries=10000,100000] [Google Benchmark flags]
//
// The import itself never holds every record: importText cuts the lines, then hands each record
// from the reader (forEachEMBLRecord) to the enzyme-list builder as slices of the text.
// createEMBLRecords, parseEMBLRecord and parseEMBLRecords time the same steps on records held in
// full.
//
// Every stage reports the bytes of the REBASE text it stands for, so the MB/s figures of all
// stages compare directly, and the items it handles (lines, records, enzymes).

#include "RebaseGenerator.h"
#include "rebase/EMBLReading.h"
#include "export/EnzymeSets.h"
#include "platform/FileServices.h"
#include "rebase/RecordList.h"
#include "rebase/RecordParser.h"
#include "renz/BinaryEnzyme.h"
#include "renz/RenzWriter.h"
#include "text/Utf8Bytes.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace cleavora::bench {
namespace {

// One generated database with the results of every stage, each the input of the next.
struct Corpus {
    std::size_t entries = 0;
    std::string text;
    LineList lines;
    std::vector<EMBLRecord> records;
    std::vector<REEnzyme> enzymes;
    std::vector<REEnzyme> writable; // the enzymes a RENZ file can hold (not the header entry)
    std::vector<BinaryREEnzyme> binaries;
};

void ignoreReport(const Report&) {}

std::unique_ptr<Corpus> makeCorpus(std::size_t entries) {
    auto corpus = std::make_unique<Corpus>();
    corpus->entries = entries;
    corpus->text = generateRebaseText({.entries = entries, .seed = 1, .crlf = true});
    corpus->lines = createLines(corpus->text);
    corpus->records = createEMBLRecords(corpus->lines);
    corpus->enzymes = parseEMBLRecords(corpus->records, ignoreReport);
    for (const auto& enzyme : corpus->enzymes)
        if (!renzRefusal(enzyme))
            corpus->writable.push_back(enzyme);
    corpus->binaries = createBinaryEnzymes(corpus->writable);
    return corpus;
}

void account(benchmark::State& state, const Corpus& corpus, std::size_t items) {
    const auto iterations = static_cast<std::int64_t>(state.iterations());
    state.SetBytesProcessed(iterations * static_cast<std::int64_t>(corpus.text.size()));
    state.SetItemsProcessed(iterations * static_cast<std::int64_t>(items));
    state.counters["entries"] = static_cast<double>(corpus.entries);
}

// Writes over more memory than the processor caches hold, so that the next run finds its input
// in main memory, as a one-shot import does.
void flushCaches() {
    static std::vector<char> scratch(std::size_t{128} << 20);
    for (std::size_t offset = 0; offset < scratch.size(); offset += 64)
        scratch[offset] = static_cast<char>(scratch[offset] + 1);
    benchmark::ClobberMemory();
}

// Times `stage` on cold caches: otherwise a small database would stay in the caches from run to
// run and a large one would not, and their times would not compare. What a stage returns is
// released outside the timing; the import releases its results at a time of its own.
// bench/run.sh measures the one-shot cost, page faults and all, end to end.
template <typename MakeInput, typename Stage>
void timeColdOn(benchmark::State& state, MakeInput&& makeInput, Stage&& stage) {
    // One run first, untimed, so that the heap holds the memory the stage needs: a large database
    // runs only once or twice and would otherwise pay alone for faulting it in.
    benchmark::DoNotOptimize(stage(makeInput()));
    auto input = makeInput();
    flushCaches();
    for (auto _ : state) {
        auto result = stage(std::move(input));
        benchmark::DoNotOptimize(result);
        state.PauseTiming();
        result = {};
        input = makeInput();
        flushCaches();
        state.ResumeTiming();
    }
}

template <typename Stage> void timeCold(benchmark::State& state, Stage&& stage) {
    timeColdOn(
        state, [] { return 0; }, [&stage](int) { return stage(); });
}

void validateUtf8(benchmark::State& state, const Corpus& corpus) {
    timeCold(state, [&] { return isValidUtf8(corpus.text); });
    account(state, corpus, corpus.text.size());
}

void cutLines(benchmark::State& state, const Corpus& corpus) {
    timeCold(state, [&] { return createLines(corpus.text); });
    account(state, corpus, corpus.lines.size());
}

void groupRecords(benchmark::State& state, const Corpus& corpus) {
    timeCold(state, [&] { return createEMBLRecords(corpus.lines); });
    account(state, corpus, corpus.lines.size());
}

void streamRecords(benchmark::State& state, const Corpus& corpus) {
    timeCold(state, [&] {
        std::size_t records = 0;
        forEachEMBLRecord(corpus.lines, [&records](std::span<const EMBLLineView>) { ++records; });
        return records;
    });
    account(state, corpus, corpus.lines.size());
}

// What the import does with the text: the lines cut, each record handed to the enzyme-list builder
// as it closes, read by its names where they settle it and parsed where not, then the list
// completed.
void importRecords(benchmark::State& state, const Corpus& corpus) {
    timeCold(state, [&] { return importText(corpus.text, ignoreReport); });
    account(state, corpus, corpus.records.size());
}

void parseRecords(benchmark::State& state, const Corpus& corpus) {
    timeCold(state, [&] {
        std::size_t bytes = 0;
        for (const auto& record : corpus.records)
            bytes += parseEMBLRecord(record, ignoreReport).acronym.size();
        return bytes;
    });
    account(state, corpus, corpus.records.size());
}

void convertRecordList(benchmark::State& state, const Corpus& corpus) {
    timeCold(state, [&] { return parseEMBLRecords(corpus.records, ignoreReport); });
    account(state, corpus, corpus.records.size());
}

void convertBinary(benchmark::State& state, const Corpus& corpus) {
    timeCold(state, [&] { return createBinaryEnzymes(corpus.writable); });
    account(state, corpus, corpus.writable.size());
}

void serialise(benchmark::State& state, const Corpus& corpus) {
    timeCold(state, [&] { return createBinaryData(corpus.binaries); });
    account(state, corpus, corpus.binaries.size());
}

std::vector<std::size_t> parseSizes(std::string_view list) {
    std::vector<std::size_t> sizes;
    while (!list.empty()) {
        const auto comma = list.find(',');
        const std::string piece(list.substr(0, comma));
        sizes.push_back(std::strtoull(piece.c_str(), nullptr, 10));
        list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
    }
    return sizes;
}

// A set of as many names as the database has entries, none of them an enzyme's: the closest names
// are looked for the first ones only, so the set costs time in proportion to its length.
void matchUnknownSet(benchmark::State& state, const Corpus& corpus) {
    std::vector<std::string> names;
    names.reserve(corpus.entries);
    for (std::size_t index = 0; index < corpus.entries; ++index)
        names.push_back("Unk" + std::to_string(index) + "I");
    timeCold(state, [&] { return selectSetEnzymes(corpus.enzymes, names).matches.size(); });
    account(state, corpus, names.size());
}

} // namespace
} // namespace cleavora::bench

int main(int argc, char** argv) {
    using namespace cleavora::bench;

    std::vector<std::size_t> sizes{10'000, 100'000};
    std::vector<char*> rest;
    constexpr std::string_view sizesFlag = "--entries=";
    for (int i = 0; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument.starts_with(sizesFlag))
            sizes = parseSizes(argument.substr(sizesFlag.size()));
        else
            rest.push_back(argv[i]);
    }
    int restCount = static_cast<int>(rest.size());
    benchmark::Initialize(&restCount, rest.data());
    if (benchmark::ReportUnrecognizedArguments(restCount, rest.data()))
        return 1;

    using Stage = void (*)(benchmark::State&, const Corpus&);
    struct NamedStage {
        const char* name;
        Stage run;
    };
    static constexpr NamedStage stages[] = {
        {"isValidUtf8", validateUtf8},       {"createLines", cutLines},
        {"createEMBLRecords", groupRecords}, {"forEachEMBLRecord", streamRecords},
        {"parseEMBLRecord", parseRecords},   {"parseEMBLRecords", convertRecordList},
        {"importText", importRecords},       {"createBinaryEnzymes", convertBinary},
        {"createBinaryData", serialise},     {"selectSetEnzymes", matchUnknownSet},
    };

    std::vector<std::unique_ptr<Corpus>> corpora;
    for (const auto entries : sizes) {
        corpora.push_back(makeCorpus(entries));
        const Corpus& corpus = *corpora.back();
        for (const auto& stage : stages)
            benchmark::RegisterBenchmark(
                (std::string(stage.name) + "/" + std::to_string(entries)).c_str(),
                [run = stage.run, &corpus](benchmark::State& state) { run(state, corpus); })
                ->Unit(benchmark::kMillisecond);
    }

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
