#include "Commands.h"
#include "InputFiles.h"
#include "ReportStreams.h"

#include "EnzymeJson.h"
#include "REBaseViewModel.h"
#include "ResultOutput.h"
#include "Usage.h"
#include "rebase/EnzymeRow.h"
#include "rebase/SiteSearch.h"

#include <algorithm>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace cleavora::cli {

namespace {

// A line may join tens of thousands of isoschizomers: its size is reserved once.
template <typename Name> void appendJoined(std::string& line, const std::vector<Name>& names) {
    constexpr std::string_view separator = ", ";
    std::size_t size = line.size();
    for (const Name& name : names)
        size += name.size() + separator.size();
    line.reserve(size);
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0)
            line.append(separator);
        line.append(names[i]);
    }
}

// The columns of the window's enzyme table, separated by tabs.
std::string listLine(const EnzymeRow& row) {
    std::string line = row.name + '\t' + row.sites + '\t' + row.overhang + '\t' + row.type + '\t';
    appendJoined(line, row.suppliers);
    line += '\t';
    appendJoined(line, row.isoschizomers);
    return line;
}

// Whether the enzyme of `row` cuts the sequence; every enzyme when there is none.
bool shown(const EnzymeRows& rows, std::size_t row, const std::optional<SiteSearch>& search) {
    if (!search)
        return true;
    const auto entries = rows.entries(row);
    return std::any_of(entries.begin(), entries.end(),
                       [&search](const REEnzyme* entry) { return search->cuts(*entry); });
}

struct SequenceProblem {
    std::string message;
    bool fromCommandLine = true; // else from standard input
};

// The bases of --cuts: its value, or standard input for "-".
std::variant<std::string, SequenceProblem> readCutsSequence(const ListOptions& options) {
    const bool fromInput = *options.cuts == "-";
    if (fromInput && options.input == "-")
        return SequenceProblem{"--cuts and INPUT cannot both read standard input"};
    std::string text = *options.cuts;
    if (fromInput) {
        std::ostringstream read;
        read << std::cin.rdbuf();
        text = std::move(read).str();
    }
    auto bases = readDnaSequence(text);
    if (const auto* refusal = std::get_if<SequenceRefusal>(&bases))
        return SequenceProblem{sequenceRefusalMessage(*refusal), !fromInput};
    return std::get<std::string>(std::move(bases));
}

int list(const ListOptions& options, const std::optional<SiteSearch>& search,
         ResultOutput& results) {
    // Standard output carries the list alone.
    const ReportSink report = reportSink(results, LineRouting::allToStandardError);
    REBaseViewModel model(ViewModelServices{inputFileServices(), report, nullptr, false});

    const ImportOutcome imported = model.handleImportResult(Location(options.input));
    if (!imported.succeeded) {
        if (!imported.failure)
            report({.code = ReportCode::accessNotGranted, .file = options.input});
        return 1;
    }
    printProblem(model.status());
    if (model.reEnzymes().empty()) {
        report({.code = ReportCode::noEnzymeRecords, .file = options.input});
        return 1;
    }

    if (options.json) {
        // Each entry is written as it is reached: the whole list as one text would take the
        // square of an isoschizomer group's size.
        JsonWriter json([&results](std::string_view text) { return results.write(text); });
        json.beginArray();
        for (const auto& entry : model.reEnzymes()) {
            writeEnzymeJson(json, entry);
            if (!json.good())
                break;
        }
        json.endArray();
        results.write("\n");
    } else {
        const EnzymeRows rows(model.reEnzymes());
        for (std::size_t row = 0; row < rows.size(); ++row)
            if (shown(rows, row, search) && !results.writeLine(listLine(rows.row(row))))
                break;
    }
    return 0;
}

} // namespace

int runList(const ListOptions& options) {
    std::optional<SiteSearch> search;
    if (options.cuts) {
        const auto sequence = readCutsSequence(options);
        if (const auto* refusal = std::get_if<SequenceProblem>(&sequence))
            return refusal->fromCommandLine ? reportUsageError("list", refusal->message)
                                            : (printProblem(refusal->message), 1);
        search.emplace(std::get<std::string>(sequence), options.circular);
    }
    ResultOutput results;
    return results.finish(list(options, search, results));
}

} // namespace cleavora::cli
