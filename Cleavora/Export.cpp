#include "REBaseViewModel.h"

#include "export/EnzymeSets.h"
#include "export/ExportFiles.h"
#include "export/FileNames.h"
#include "platform/LargePages.h"
#include "platform/MemoryExhaustion.h"
#include "rebase/EnzymesByName.h"
#include "renz/BinaryEnzyme.h"
#include "renz/RenzReader.h"
#include "renz/RenzWriter.h"
#include "text/UnicodeText.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <span>

namespace cleavora {

// An enzyme list prepared once for every file of an export: each enzyme converted and serialised,
// so that a file copies bytes, and its supplier characters gathered for selecting.
struct PreparedEnzymes {
    // The entries of every enzyme that the format holds, back to back, in list order.
    std::vector<std::uint8_t> entries;
    // For each enzyme, where its entries end in `entries`; they start where the previous end.
    std::vector<std::size_t> ends;
    // For each enzyme the format cannot hold (by ascending index), the report that skips it.
    std::vector<std::pair<std::size_t, Report>> skipped;
    SupplierCharacters suppliers;
    // The enzymes no file of this export holds.
    EnzymeFilter filter;
    // Which entries share a name, so that a file can tell how many enzymes its entries make.
    EnzymesByName names;
};

// What exporting one file came to: the enzymes selected for it (none when no file was due) and the
// failure reported when it could not be written.
struct FileExport {
    std::vector<std::size_t> selection;
    std::optional<Report> failure;
};

namespace {

// A first estimate (release 303 averages 440 bytes); long isoschizomer lists take far more, and
// the buffer then grows.
constexpr std::size_t typicalEnzymeBytes = 512;

PreparedEnzymes prepareEnzymes(const std::vector<REEnzyme>& enzymes,
                               const EnzymeFilter& filter = {}) {
    PreparedEnzymes prepared;
    prepared.filter = filter;
    reserveInLargePages(prepared.entries, enzymes.size() * typicalEnzymeBytes);
    prepared.ends.reserve(enzymes.size());
    for (std::size_t index = 0; index < enzymes.size(); ++index) {
        const REEnzyme& enzyme = enzymes[index];
        if (auto refusal = renzRefusal(enzyme))
            prepared.skipped.emplace_back(index, Report{.code = ReportCode::enzymeSkipped,
                                                        .enzyme = enzyme.acronym,
                                                        .reason = describe(*refusal)});
        else {
            const BinaryREEnzyme binary = createBinaryEnzyme(enzyme);
            makeRoomInLargePages(prepared.entries, enzymeDataSize(binary));
            appendEnzymeData(prepared.entries, binary);
        }
        prepared.ends.push_back(prepared.entries.size());
    }
    prepared.suppliers = supplierCharacters(enzymes);
    prepared.names = EnzymesByName(enzymes);
    return prepared;
}

std::span<const std::uint8_t> entriesOf(const PreparedEnzymes& prepared, std::size_t index) {
    const std::size_t begin = index == 0 ? 0 : prepared.ends[index - 1];
    return std::span(prepared.entries).subspan(begin, prepared.ends[index] - begin);
}

const Report* skippedReportOf(const PreparedEnzymes& prepared, std::size_t index) {
    const auto& lines = prepared.skipped;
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

// The bytes of one file as pieces of the prepared entries, written as they stand: the header,
// then the entries of the selected enzymes, neighbours in the list joined into one piece.
std::vector<std::span<const std::uint8_t>> filePieces(const PreparedEnzymes& prepared,
                                                      std::span<const std::size_t> selection) {
    std::vector<std::span<const std::uint8_t>> pieces{renzHeader};
    for (std::size_t index : selection) {
        const auto entries = entriesOf(prepared, index);
        if (entries.empty())
            continue;
        auto& last = pieces.back();
        if (last.data() + last.size() == entries.data())
            last = {last.data(), last.size() + entries.size()};
        else
            pieces.push_back(entries);
    }
    return pieces;
}

// The report that tells where a supplier's or set's file went when its own name was too long or
// taken.
std::optional<Report> fileNameReport(const ExportFile& file) {
    const auto& wanted = file.shortenedFrom ? file.shortenedFrom : file.keptApartFrom;
    if (!wanted)
        return std::nullopt;
    if (file.kind == ExportFile::Kind::set)
        return Report{.code = file.shortenedFrom ? ReportCode::setFileNameShortened
                                                 : ReportCode::setFileNameTaken,
                      .file = file.fileName,
                      .wantedFile = *wanted,
                      .set = file.name};
    return Report{.code = file.shortenedFrom ? ReportCode::fileNameShortened
                                             : ReportCode::fileNameTaken,
                  .file = file.fileName,
                  .supplier = file.name,
                  .supplierCode = file.code,
                  .wantedFile = *wanted};
}

// Counts a written file and the enzymes it holds into `outcome`; `written` marks, by index, the
// enzymes some written file holds.
void tally(ExportOutcome& outcome, std::vector<bool>& written, const PreparedEnzymes& prepared,
           const std::vector<std::size_t>& selection) {
    ++outcome.filesWritten;
    for (std::size_t index : selection) {
        if (!written[index] && !entriesOf(prepared, index).empty()) {
            written[index] = true;
            ++outcome.enzymesWritten;
        }
    }
}

Report writeFailure(std::string fileName, std::string reason) {
    return {.code = ReportCode::fileWriteFailed,
            .file = std::move(fileName),
            .reason = std::move(reason)};
}

// Whether the file reads as a RENZ file as this system writes them: read whole, a window at a
// time, so that a large file costs time in proportion and no more memory than a small one.
bool readsAsRenzFile(HeldFile& file) {
    const auto error =
        readRenzEntries([&](std::span<std::uint8_t> bytes) { return file.read(bytes); },
                        [](RenzEntry&&) { return true; });
    return !error && !file.failed();
}

// The held file at `location` when it is a regular file that reads as a RENZ file.
std::unique_ptr<HeldFile> heldRenzFile(FileServices& files, const Location& location) {
    std::unique_ptr<HeldFile> file = files.openRegularFile(location);
    if (!file || !readsAsRenzFile(*file))
        return nullptr;
    return file;
}

// Why a set selects nothing: it names nothing, nothing it names is in the release, or everything
// it names is left out.
Report emptySetFailure(const ExportFile& file, const SetSelection& set,
                       const std::string& release) {
    const ReportCode code = file.enzymeNames.empty() ? ReportCode::setHoldsNoNames
                            : set.enzymes.empty()    ? ReportCode::setMatchesNothing
                                                     : ReportCode::setAllLeftOut;
    return {.code = code, .file = file.fileName, .set = file.name, .release = release};
}

// A name that stays inside its folder: the export's own names always do.
bool isPlainFileName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

ExportOutcome failed(std::vector<Report> problems = {}) {
    return {ExportOutcome::Result::Failed, std::move(problems)};
}

} // namespace

ExportOutcome REBaseViewModel::handleExportResult(const ChooserOutcome& outcome,
                                                  const FileChoice& choice) {
    if (const auto* folder = std::get_if<Location>(&outcome))
        return exportRENZFiles(*folder, choice);
    Report failure{.code = ReportCode::exportChooserFailed,
                   .reason = describe(std::get<FileError>(outcome))};
    report()(failure);
    return failed({std::move(failure)});
}

ExportOutcome REBaseViewModel::exportRENZFiles(const Location& folder, const FileChoice& choice) {
    if (reEnzymes().empty())
        return failed();
    FileServices& files = *services_.files;
    if (!files.startAccessingSecurityScopedResource(folder))
        return failed();

    const auto failWith = [&](const FileError& error) {
        Report failure{.code = ReportCode::writeFailed, .reason = describe(error)};
        report()(failure);
        return failed({std::move(failure)});
    };
    bool folderMade = false;
    const auto exportAll = [&] {
        const auto isDirectory = files.isDirectory(folder);
        if (const auto* error = std::get_if<FileError>(&isDirectory))
            return failWith(*error);
        if (std::get<std::optional<bool>>(isDirectory) != true)
            return failed();

        const FittedName folderName =
            outputFolderName(reEnzymes().front().rebaseVersion, files.nameLimit(folder));
        const Location outputFolder = appendingPathComponent(folder, folderName.name);
        if (auto error = files.createDirectory(outputFolder))
            return failWith(*error);
        setExportedLocation(path(outputFolder));
        folderMade = true;
        if (folderName.shortenedFrom)
            report()({.code = ReportCode::folderNameShortened,
                      .file = folderName.name,
                      .wantedFile = *folderName.shortenedFrom});
        files.removeStaleTemporaryFiles(outputFolder);
        const std::vector<ExportFile> exported =
            exportFiles(reEnzymes(), choice.sets, files.nameLimit(outputFolder));

        // Every enzyme is converted and serialised once, for all the files that select it.
        const PreparedEnzymes prepared = prepareEnzymes(reEnzymes(), choice.filter);
        ExportOutcome outcome;
        std::vector<bool> written(reEnzymes().size());
        std::set<std::string> writtenFiles;
        std::set<std::string> failedFiles;
        const bool chosenByName = skipsAny(choice, exported.size());
        for (std::size_t file = 0; file < exported.size(); ++file) {
            if (!isChosen(choice, file))
                continue;
            FileExport result = exportFile(outputFolder, exported[file], prepared);
            // A supplier asked for by name that has nothing to write is said to be so.
            if (!result.failure && result.selection.empty() && chosenByName &&
                exported[file].kind == ExportFile::Kind::supplier) {
                result.failure = Report{.code = ReportCode::fileSelectsNothing,
                                        .file = exported[file].fileName,
                                        .supplier = exported[file].name,
                                        .supplierCode = exported[file].code};
                report()(*result.failure);
            }
            if (result.failure) {
                outcome.problems.push_back(std::move(*result.failure));
                failedFiles.insert(exported[file].fileName);
            } else if (!result.selection.empty()) {
                tally(outcome, written, prepared, result.selection);
                writtenFiles.insert(exported[file].fileName);
            }
        }
        // Without a choice every file of the list was written or had nothing to hold.
        if (chosenByName)
            outcome.staleFiles = findStaleFiles(outputFolder, exported, writtenFiles, failedFiles);

        if (!outcome.problems.empty())
            outcome.result = ExportOutcome::Result::Incomplete;
        return outcome;
    };
    // Files written before memory ran out stay, each whole.
    ExportOutcome outcome = unlessMemoryRunsOut(exportAll, [&] {
        ExportOutcome exhausted = failWith(FileError{
            .kind = FileError::Kind::outOfMemory, .operation = FileError::Operation::exportList});
        if (folderMade)
            exhausted.result = ExportOutcome::Result::Incomplete;
        return exhausted;
    });
    files.stopAccessingSecurityScopedResource(folder);
    return outcome;
}

bool REBaseViewModel::writeRENZFile(const std::vector<REEnzyme>& enzymes,
                                    const Location& location) {
    return unlessMemoryRunsOut(
        [&] {
            return !writeRENZFile(prepareEnzymes(enzymes), allIndices(enzymes.size()), location);
        },
        [&] {
            report()(writeFailure(lastPathComponent(location),
                                  describe({.kind = FileError::Kind::outOfMemory,
                                            .operation = FileError::Operation::save})));
            return false;
        });
}

FileExport REBaseViewModel::exportFile(const Location& folder, const ExportFile& file,
                                       const PreparedEnzymes& prepared) {
    FileExport exported;
    if (file.kind == ExportFile::Kind::set) {
        SetSelection set = selectSetEnzymes(reEnzymes(), file.enzymeNames);
        for (const SetNameMatch& match : set.matches)
            report()(setNameReport(file.name, match));
        if (set.unknownNotLookedFor > 0)
            report()(unknownNotLookedForReport(file.name, set));
        exported.selection = withoutLeftOut(reEnzymes(), set.enzymes, prepared.filter);
        // A set always has an outcome: one that selects nothing is a file not written.
        if (exported.selection.empty()) {
            exported.failure = emptySetFailure(file, set, reEnzymes().front().rebaseVersion);
            report()(*exported.failure);
            return exported;
        }
    } else {
        exported.selection =
            selectEnzymes(reEnzymes(), prepared.suppliers, file.code, prepared.filter);
    }
    if (exported.selection.empty())
        return exported;
    if (auto note = fileNameReport(file))
        report()(*note);
    exported.failure =
        writeRENZFile(prepared, exported.selection, appendingPathComponent(folder, file.fileName));
    return exported;
}

std::vector<std::string> REBaseViewModel::findStaleFiles(const Location& outputFolder,
                                                         const std::vector<ExportFile>& exported,
                                                         const std::set<std::string>& written,
                                                         const std::set<std::string>& failed) {
    std::vector<std::string> stale;
    std::set<std::string> seen;
    for (const ExportFile& file : exported) {
        const std::string& name = file.fileName;
        if (written.contains(name) || failed.contains(name) || !seen.insert(name).second ||
            !heldRenzFile(*services_.files, appendingPathComponent(outputFolder, name)))
            continue;
        report()({.code = ReportCode::staleFile, .file = name});
        stale.push_back(name);
    }
    return stale;
}

bool REBaseViewModel::removeStaleFiles(const Location& outputFolder,
                                       const std::vector<std::string>& names) {
    FileServices& files = *services_.files;
    if (!files.startAccessingSecurityScopedResource(outputFolder))
        return false;
    bool allRemoved = true;
    for (const std::string& name : names) {
        if (!isPlainFileName(name))
            continue;
        // Only what still is what the export found, a regular RENZ file of that very name, and
        // only the file that was checked.
        const Location location = appendingPathComponent(outputFolder, name);
        const std::unique_ptr<HeldFile> checked = heldRenzFile(files, location);
        if (!checked)
            continue;
        const HeldFileRemoval removal = files.removeHeldFile(location, *checked);
        using Outcome = HeldFileRemoval::Outcome;
        switch (removal.outcome) {
        case Outcome::removed:
            report()({.code = ReportCode::staleFileRemoved, .file = name});
            continue;
        case Outcome::changed:
            report()({.code = ReportCode::staleFileChanged, .file = name});
            break;
        case Outcome::keptAside:
            report()({.code = ReportCode::staleFileKeptAside,
                      .file = removal.keptAs,
                      .wantedFile = name});
            break;
        case Outcome::failed:
            report()({.code = ReportCode::staleFileRemoveFailed,
                      .file = name,
                      .reason = removal.error ? describe(*removal.error) : std::string()});
            break;
        }
        allRemoved = false;
    }
    files.stopAccessingSecurityScopedResource(outputFolder);
    return allRemoved;
}

std::optional<Report> REBaseViewModel::writeRENZFile(const PreparedEnzymes& prepared,
                                                     std::span<const std::size_t> selection,
                                                     const Location& location) {
    std::size_t written = 0;
    std::vector<bool> nameWritten(prepared.names.size());
    std::size_t namesWritten = 0;
    for (std::size_t index : selection) {
        if (const Report* skipped = skippedReportOf(prepared, index)) {
            report()(*skipped);
            continue;
        }
        ++written;
        if (const std::size_t name = prepared.names.nameOf(index); !nameWritten[name]) {
            nameWritten[name] = true;
            ++namesWritten;
        }
    }
    const std::string fileName = lastPathComponent(location);
    if (auto error = services_.files->writePieces(location, filePieces(prepared, selection))) {
        Report failure = writeFailure(fileName, describe(*error));
        report()(failure);
        return failure;
    }
    report()({.code = ReportCode::fileWritten,
              .file = fileName,
              .count = written,
              .enzymeCount = namesWritten});
    return std::nullopt;
}

} // namespace cleavora
