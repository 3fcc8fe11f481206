/*
 * Runs the list command. It imports the REBASE input through the view model, picks the entries to
 * show by the supplier, set and modified-DNA options, and prints either one tab-separated line per
 * enzyme row or a JSON array of entries. With --cuts, runList reads a DNA sequence first, and list
 * builds a CutSearch over the sold enzymes. It then keeps only the rows whose cut count falls
 * within the --min-cuts and --max-cuts range, and adds each row's count and positions. runList
 * refuses standard input claimed twice and a reversed range before anything is read.
 */
#include "Commands.h"
#include "InputFiles.h"
#include "ReportStreams.h"

#include "EnzymeJson.h"
#include "FileChoiceOptions.h"
#include "REBaseViewModel.h"
#include "ResultOutput.h"
#include "Usage.h"
#include "rebase/Cuts.h"
#include "rebase/DnaSequence.h"
#include "rebase/EnzymeList.h"
#include "rebase/EnzymeRow.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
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
    // "; " and not ", ": supplier names hold ", " ("Nippon Gene Co., Ltd.").
    constexpr std::string_view separator = "; ";
    // The sizes are summed first, so the line grows with one reserve instead of reallocating while
    // names are appended.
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
    // For example, suppliers B and N make the fifth column "B; N".
    std::string line = row.name + '\t' + row.sites + '\t' + row.overhang + '\t' + row.type + '\t';
    appendJoined(line, row.suppliers);
    line += '\t';
    appendJoined(line, row.isoschizomers);
    return line;
}

// The text of --cuts to read, and where it came from: a file's text is read where it was put.
struct SequenceText {
    std::string typed;
    SharedText file;
    bool fromCommandLine = false;

    [[nodiscard]] std::string_view text() const {
        // A file's text is used whenever it is non-empty. An empty file falls back to typed, which
        // is empty in that case, so the text is empty.
        return file.view().empty() ? typed : file.view();
    }
};

struct SequenceProblem {
    std::string message;
    bool usage = true; // else a failure to read
};

// A word of the command line that names a file rather than spelling bases.
bool looksLikeFileName(const std::string& word) {
    std::error_code error;
    // A word holding a dot or a slash of either kind, or one that exists on disk, counts as a file
    // name. The error_code overload keeps exists from throwing on a path it cannot check.
    return word.find_first_of("./\\") != std::string::npos || std::filesystem::exists(word, error);
}

std::variant<SequenceText, SequenceProblem> cutsText(const std::string& value,
                                                     FileServices& files) {
    // Both "-" and "@-" read all of standard input. runList has already refused any other option
    // that also takes standard input.
    if (value == "-" || value == "@-") {
        std::ostringstream read;
        read << std::cin.rdbuf();
        return SequenceText{std::move(read).str(), {}};
    }
    // A file that cannot be read is not a usage error, so the problem is marked usage false, and
    // runList prints it with status 1.
    if (value.starts_with('@')) {
        auto text = files.readText(Location(value.substr(1)));
        if (const auto* error = std::get_if<FileError>(&text))
            return SequenceProblem{
                renderReport({.code = ReportCode::readFailed, .reason = describe(*error)}), false};
        return SequenceText{{}, std::get<SharedText>(std::move(text))};
    }
    // Only the bare value is marked fromCommandLine, so only that value can be taken for a
    // mistyped file name below.
    return SequenceText{value, {}, true};
}

// The sequence of --cuts: its value, standard input for "-", or the file after "@".
std::variant<DnaSequence, SequenceProblem> readCutsSequence(const ListOptions& options,
                                                            FileServices& files) {
    auto text = cutsText(*options.cuts, files);
    if (auto* problem = std::get_if<SequenceProblem>(&text))
        return std::move(*problem);
    const SequenceText& read = std::get<SequenceText>(text);
    auto sequence = readDnaSequence(read.text());
    if (const auto* refusal = std::get_if<SequenceRefusal>(&sequence)) {
        // A refused value typed on the command line that looks like a file name, such as "seq.fa",
        // is reported with usageCutsNotSequence and the word itself. Any other refusal is a usage
        // error only for typed text; refused text from a file or from standard input exits with
        // status 1.
        if (read.fromCommandLine && looksLikeFileName(read.typed))
            return SequenceProblem{
                renderReport({.code = ReportCode::usageCutsNotSequence, .file = read.typed})};
        return SequenceProblem{describe(*refusal), read.fromCommandLine};
    }
    DnaSequence bases = std::get<DnaSequence>(std::move(sequence));
    // --linear wins over everything else. Otherwise the sequence is circular when --circular is
    // given or when readDnaSequence marked it circular.
    bases.circular = !options.linear && (options.circular || bases.circular);
    return bases;
}

// The entries `list` shows, by index into the list: every one, or those of the files chosen by
// --supplier and --set, without those --no-modified-dna leaves out. std::nullopt after a usage
// error.
std::optional<std::vector<bool>> shownEntries(const ListOptions& options,
                                              const std::vector<REEnzyme>& list,
                                              const std::vector<EnzymeSet>& sets,
                                              const ReportSink& report) {
    const EnzymeFilter filter{options.noModifiedDNA};
    // Without --supplier or --set, every entry starts shown. Otherwise every entry starts hidden,
    // and only the entries of the chosen files are switched on.
    std::vector<bool> shown(list.size(), options.suppliers.empty() && options.sets.empty());
    if (!options.suppliers.empty() || !options.sets.empty()) {
        const std::vector<ExportFile> exported = exportFiles(list, sets);
        const auto choice =
            chooseFiles({"list", options.input, options.suppliers, options.sets}, exported, false);
        if (!choice)
            return std::nullopt;
        const SupplierCharacters characters = supplierCharacters(list);
        for (std::size_t file = 0; file < exported.size(); ++file)
            if (isChosen(*choice, file))
                for (std::size_t entry : fileEnzymes(list, characters, exported[file], filter))
                    shown[entry] = true;
        // Matching each set's names here only passes one report per match to the sink; it changes
        // nothing in shown.
        for (const EnzymeSet& set : sets)
            for (const SetNameMatch& match : selectSetEnzymes(list, set.enzymeNames).matches)
                report(setNameReport(set.name, match));
    }
    // --no-modified-dna is applied last, so it narrows the whole list and the chosen files alike.
    for (std::size_t entry = 0; entry < list.size(); ++entry)
        shown[entry] = shown[entry] && !isLeftOut(filter, list[entry]);
    return shown;
}

// How often an enzyme cuts to be listed: without --min-cuts at least once, or any number of times
// up to --max-cuts 0.
CutCountRange cutCountRange(const ListOptions& options) {
    // Without --min-cuts the minimum is 1, or 0 when --max-cuts is 0, so --max-cuts 0 on its own
    // lists the enzymes that do not cut. A --min-cuts value that is given always wins.
    const std::size_t min = options.minCuts.value_or(options.maxCuts == 0u ? 0 : 1);
    return {min, options.maxCuts};
}

// Writes the positions, separated by commas, a piece at a time: a genome's may be millions.
bool writePositions(ResultOutput& results, const std::vector<std::size_t>& positions) {
    // Text is flushed once it reaches 64 KiB. The 24 extra bytes reserved cover the comma and the
    // number that may push it past that size.
    constexpr std::size_t piece = 1 << 16;
    std::string text;
    text.reserve(piece + 24);
    char number[24];
    for (std::size_t i = 0; i < positions.size(); ++i) {
        if (i > 0)
            text += ',';
        // 24 characters hold the 20 digits of the largest 64-bit value.
        const auto end = std::to_chars(number, number + sizeof number, positions[i]).ptr;
        text.append(number, end);
        if (text.size() >= piece) {
            if (!results.write(text))
                return false;
            text.clear();
        }
    }
    // Writes the remainder, which is empty when there are no positions.
    return results.write(text);
}

int list(const ListOptions& options, std::optional<DnaSequence> sequence, ResultOutput& results) {
    // Standard output carries the list alone.
    const ReportSink report = reportSink(results, LineRouting::allToStandardError);
    const auto files = inputFileServices();
    const std::optional<std::vector<EnzymeSet>> sets = readSets(options.sets, *files, report);
    if (!sets)
        return 1;
    REBaseViewModel model(ViewModelServices{files, report, nullptr, false});

    // A failed import that records no failure is reported here as access not granted. An import
    // whose failure is recorded gets no further report here.
    const ImportOutcome imported = model.handleImportResult(Location(options.input));
    if (!imported.succeeded) {
        if (!imported.failure)
            report({.code = ReportCode::accessNotGranted, .file = options.input});
        return 1;
    }
    printProblem(model.status());
    const std::vector<REEnzyme>& enzymes = model.reEnzymes();
    if (enzymes.empty()) {
        report({.code = ReportCode::noEnzymeRecords, .file = options.input});
        return 1;
    }
    // nullopt means chooseFiles has already reported the usage error, so only the usage status is
    // returned.
    const auto shown = shownEntries(options, enzymes, *sets, report);
    if (!shown)
        return usageErrorStatus;
    // restricted decides below whether the JSON output without --cuts filters its entries by
    // shown.
    const bool restricted =
        !options.suppliers.empty() || !options.sets.empty() || options.noModifiedDNA;

    // The cuts of each entry of a listed enzyme, in list order.
    const EnzymeRows rows(enzymes);
    std::vector<std::optional<EnzymeCuts>> listed(enzymes.size());
    // The search exists only with --cuts; it takes the sequence and the sold enzymes of the list.
    std::optional<CutSearch> search;
    if (sequence)
        search.emplace(std::move(*sequence), soldEnzymes(enzymes));
    const CutCountRange range = cutCountRange(options);
    // Rows hold pointers into enzymes, so the distance from data() is the entry's index into shown
    // and listed.
    const auto indexOf = [&enzymes](const REEnzyme* entry) {
        return static_cast<std::size_t>(entry - enzymes.data());
    };

    if (options.json) {
        for (std::size_t row = 0; row < rows.size(); ++row) {
            const auto entries = rows.entries(row);
            // A row stays when any one of its entries is shown.
            if (std::none_of(entries.begin(), entries.end(),
                             [&](const REEnzyme* entry) { return (*shown)[indexOf(entry)]; }))
                continue;
            // A row's cuts are found once over all of its entries and copied to each one. Without
            // a search the empty cuts only mark the entries, and the JSON loop below does not read
            // listed in that case.
            EnzymeCuts cuts = search ? search->cuts(entries) : EnzymeCuts{};
            if (search && !withinRange(cuts, range))
                continue;
            for (const REEnzyme* entry : entries)
                listed[indexOf(entry)] = cuts;
        }
        // Each entry is written as it is reached: the whole list as one text would take the
        // square of an isoschizomer group's size.
        JsonWriter json([&results](std::string_view text) { return results.write(text); });
        json.beginArray();
        // Without --cuts, entry 0 is always written whatever the filters, and later entries are
        // written when nothing restricts the list or when they are shown. With --cuts, only the
        // entries of rows within range are written. The loop stops as soon as the output refuses
        // text.
        for (std::size_t entry = 0; entry < enzymes.size() && json.good(); ++entry) {
            // The first entry holds the supplier table.
            if (entry == 0 && !search)
                writeEnzymeJson(json, enzymes[entry]);
            else if (search && listed[entry])
                writeEnzymeJson(json, enzymes[entry], *listed[entry]);
            else if (!search && (!restricted || (*shown)[entry]) && entry > 0)
                writeEnzymeJson(json, enzymes[entry]);
        }
        // The array is closed even after a failed write, and the writer sends nothing more by
        // then.
        json.endArray();
        results.write("\n");
        return 0;
    }
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const auto entries = rows.entries(row);
        if (std::none_of(entries.begin(), entries.end(),
                         [&](const REEnzyme* entry) { return (*shown)[indexOf(entry)]; }))
            continue;
        std::string line = listLine(rows.row(row));
        // With --cuts, a row outside the range is dropped before any of it is written. A kept row
        // gains two columns: the count text and the comma-separated positions.
        if (search) {
            const EnzymeCuts cuts = search->cuts(entries);
            if (!withinRange(cuts, range))
                continue;
            line += '\t';
            line += cutCountText(cuts);
            line += '\t';
            // Listing stops at the first write that the output refuses.
            if (!results.write(line) || !writePositions(results, cuts.positions) ||
                !results.write("\n"))
                break;
            continue;
        }
        if (!results.writeLine(line))
            break;
    }
    return 0;
}

} // namespace

int runList(const ListOptions& options) {
    // INPUT, every --set and --cuts may each be "-", and "@-" counts as "-" because it also reads
    // standard input. More than one "-" is refused; for example, INPUT "-" together with --cuts
    // @-.
    std::vector<std::string_view> standardInputs{options.input};
    standardInputs.insert(standardInputs.end(), options.sets.begin(), options.sets.end());
    if (options.cuts)
        standardInputs.push_back(*options.cuts == "@-" ? "-" : std::string_view(*options.cuts));
    if (std::count(standardInputs.begin(), standardInputs.end(), "-") > 1)
        return reportUsageError("list", {.code = ReportCode::usageStandardInputTwice,
                                         .names = {"INPUT", "--cuts", "one --set"}});
    // Checked only when both bounds are given, so --min-cuts 3 --max-cuts 2 is refused.
    if (options.minCuts && options.maxCuts && *options.minCuts > *options.maxCuts)
        return reportUsageError("list", {.code = ReportCode::usageCutsRange,
                                         .count = *options.minCuts,
                                         .lineCount = *options.maxCuts});
    std::optional<DnaSequence> sequence;
    // The sequence is read before anything is imported, so a bad --cuts value fails first. Usage
    // problems go out as usage errors, and read failures print the message and exit with status 1.
    if (options.cuts) {
        auto read = readCutsSequence(options, *inputFileServices());
        if (const auto* problem = std::get_if<SequenceProblem>(&read))
            return problem->usage ? reportUsageError("list", problem->message)
                                  : (printProblem(problem->message), 1);
        sequence = std::get<DnaSequence>(std::move(read));
    }
    ResultOutput results;
    return results.finish(list(options, std::move(sequence), results));
}

} // namespace cleavora::cli
