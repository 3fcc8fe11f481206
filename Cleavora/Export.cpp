#include "REBaseViewModel.h"

#include "BinaryEnzyme.h"
#include "FileNames.h"
#include "RenzWriter.h"
#include "UnicodeText.h"

#include <algorithm>
#include <optional>
#include <span>

namespace cleavora {

namespace {

constexpr std::string_view outputFolderPrefix = "Restriction Enzymes ";
constexpr std::string_view commercialCode = "*";
constexpr std::string_view commercialName = "All Commercial Enzymes";
constexpr std::string_view renzExtension = ".renz";
// Most entries stay near this size; the estimate only saves reallocations.
constexpr std::size_t typicalEnzymeBytes = 200;

// An enzyme list converted and serialised once, so that every file of an export copies bytes.
struct SerialisedEnzymes {
    // The entries of every enzyme that the format holds, back to back, in list order.
    std::vector<std::uint8_t> entries;
    // For each enzyme, where its entries end in `entries`; they start where the previous end.
    std::vector<std::size_t> ends;
    // For each enzyme the format cannot hold (by ascending index), its "Skipped enzyme" line.
    std::vector<std::pair<std::size_t, std::string>> skippedLines;
};

SerialisedEnzymes serialiseEnzymes(const std::vector<REEnzyme>& enzymes) {
    SerialisedEnzymes serialised;
    serialised.entries.reserve(enzymes.size() * typicalEnzymeBytes);
    serialised.ends.reserve(enzymes.size());
    for (std::size_t index = 0; index < enzymes.size(); ++index) {
        const REEnzyme& enzyme = enzymes[index];
        if (auto refusal = renzRefusal(enzyme))
            serialised.skippedLines.emplace_back(index, "Skipped enzyme " + enzyme.acronym + ": " +
                                                            *refusal);
        else
            appendEnzymeData(serialised.entries, createBinaryEnzyme(enzyme));
        serialised.ends.push_back(serialised.entries.size());
    }
    return serialised;
}

std::span<const std::uint8_t> entriesOf(const SerialisedEnzymes& serialised, std::size_t index) {
    const std::size_t begin = index == 0 ? 0 : serialised.ends[index - 1];
    return std::span(serialised.entries).subspan(begin, serialised.ends[index] - begin);
}

const std::string* skippedLineOf(const SerialisedEnzymes& serialised, std::size_t index) {
    const auto& lines = serialised.skippedLines;
    const auto found =
        std::lower_bound(lines.begin(), lines.end(), index,
                         [](const auto& line, std::size_t i) { return line.first < i; });
    return found != lines.end() && found->first == index ? &found->second : nullptr;
}

std::vector<std::size_t> allIndices(std::size_t count) {
    std::vector<std::size_t> indices(count);
    for (std::size_t index = 0; index < count; ++index)
        indices[index] = index;
    return indices;
}

// The enzymes of one supplier's file: those whose supplier text holds the code, and for the
// commercial code also every enzyme with two or more suppliers.
std::vector<std::size_t> selectEnzymes(const std::vector<REEnzyme>& enzymes,
                                       std::string_view code) {
    const bool commercial = textEquals(code, commercialCode);
    std::vector<std::size_t> selection;
    for (std::size_t index = 0; index < enzymes.size(); ++index) {
        const std::string& vendors = enzymes[index].vendors;
        if (containsCharacter(vendors, code) || (commercial && characterCount(vendors) >= 2))
            selection.push_back(index);
    }
    return selection;
}

std::vector<std::uint8_t> fileBytes(const SerialisedEnzymes& serialised,
                                    std::span<const std::size_t> selection) {
    std::size_t size = renzHeader.size();
    for (std::size_t index : selection)
        size += entriesOf(serialised, index).size();
    std::vector<std::uint8_t> bytes;
    bytes.reserve(size);
    bytes.insert(bytes.end(), renzHeader.begin(), renzHeader.end());
    for (std::size_t index : selection) {
        const auto entries = entriesOf(serialised, index);
        bytes.insert(bytes.end(), entries.begin(), entries.end());
    }
    return bytes;
}

// Writes the selected enzymes to `location` and reports it; returns the printed failure line when
// the write failed.
std::optional<std::string> writeSelection(FileServices& files, const ReportSink& report,
                                          const SerialisedEnzymes& serialised,
                                          std::span<const std::size_t> selection,
                                          const Location& location) {
    for (std::size_t index : selection) {
        if (const std::string* line = skippedLineOf(serialised, index))
            report(*line);
    }
    const std::string fileName = lastPathComponent(location);
    if (auto error = files.writeBytes(location, fileBytes(serialised, selection))) {
        std::string failure = "Error writing data to " + fileName + ": " + error->description;
        report(failure);
        return failure;
    }
    report("Successfully wrote data to " + fileName);
    return std::nullopt;
}

std::optional<std::string> exportSelection(FileServices& files, const ReportSink& report,
                                           const std::vector<REEnzyme>& enzymes,
                                           const SerialisedEnzymes& serialised,
                                           const Location& folder, std::string_view code,
                                           std::string_view name) {
    const std::vector<std::size_t> selection = selectEnzymes(enzymes, code);
    if (selection.empty())
        return std::nullopt;
    const Location location =
        appendingPathComponent(folder, cleanFileName(name) + std::string(renzExtension));
    return writeSelection(files, report, serialised, selection, location);
}

ExportOutcome failed(std::vector<std::string> problems = {}) {
    return {ExportOutcome::Result::Failed, std::move(problems)};
}

} // namespace

ExportOutcome REBaseViewModel::handleExportResult(const ChooserOutcome& outcome) {
    if (const auto* folder = std::get_if<Location>(&outcome))
        return exportRENZFiles(*folder);
    std::string line = "Failed to export file: " + std::get<FileError>(outcome).description;
    report()(line);
    return failed({std::move(line)});
}

ExportOutcome REBaseViewModel::exportRENZFiles(const Location& folder) {
    if (reEnzymes().empty())
        return failed();
    FileServices& files = *services_.files;
    if (!files.startAccessingSecurityScopedResource(folder))
        return failed();

    const auto stopWith = [&](ExportOutcome outcome) {
        files.stopAccessingSecurityScopedResource(folder);
        return outcome;
    };
    const auto failWith = [&](const FileError& error) {
        std::string line = "Failed to write file: " + error.description;
        report()(line);
        return stopWith(failed({std::move(line)}));
    };

    const auto isDirectory = files.isDirectory(folder);
    if (const auto* error = std::get_if<FileError>(&isDirectory))
        return failWith(*error);
    if (std::get<std::optional<bool>>(isDirectory) != true)
        return stopWith(failed());

    const std::vector<VendorKey> vendorKeys = reEnzymes().front().vendorKeys;
    const std::string folderName =
        std::string(outputFolderPrefix) + cleanFileName(reEnzymes().front().rebaseVersion);
    const Location outputFolder = appendingPathComponent(folder, folderName);
    if (auto error = files.createDirectory(outputFolder))
        return failWith(*error);
    setExportedLocation(path(outputFolder));

    const SerialisedEnzymes serialised = serialiseEnzymes(reEnzymes());
    ExportOutcome outcome;
    const auto exportFile = [&](std::string_view code, std::string_view name) {
        if (auto failure =
                exportSelection(files, report(), reEnzymes(), serialised, outputFolder, code, name))
            outcome.problems.push_back(std::move(*failure));
    };
    for (const VendorKey& key : vendorKeys)
        exportFile(key.companyCode, key.companyName);
    exportFile(commercialCode, commercialName);

    if (!outcome.problems.empty())
        outcome.result = ExportOutcome::Result::Incomplete;
    return stopWith(std::move(outcome));
}

bool REBaseViewModel::exportVendorFile(const Location& folder, std::string_view code,
                                       std::string_view name) {
    const SerialisedEnzymes serialised = serialiseEnzymes(reEnzymes());
    return !exportSelection(*services_.files, report(), reEnzymes(), serialised, folder, code,
                            name);
}

bool REBaseViewModel::writeRENZFile(const std::vector<REEnzyme>& enzymes,
                                    const Location& location) {
    const SerialisedEnzymes serialised = serialiseEnzymes(enzymes);
    return !writeSelection(*services_.files, report(), serialised, allIndices(enzymes.size()),
                           location);
}

} // namespace cleavora
