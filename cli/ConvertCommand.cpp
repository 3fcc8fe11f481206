#include "Commands.h"
#include "ConversionJson.h"
#include "InputFiles.h"
#include "JsonText.h"
#include "ReportStreams.h"
#include "ResultOutput.h"
#include "Usage.h"

#include "REBaseViewModel.h"
#include "rebase/ReleaseDate.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

namespace cleavora::cli {

namespace {

// The export leaves its result in the reports of its files; this adds what a terminal user reads
// last, as the window's alert would.
int reportExport(const REBaseViewModel& model, const ExportOutcome& outcome,
                 const std::string& outputFolder) {
    const ReportSink& report = model.report();
    switch (outcome.result) {
    case ExportOutcome::Result::Completed:
        report({.code = ReportCode::exportCompleted});
        report({.code = ReportCode::filesSaved, .file = model.exportedLocation()});
        return 0;
    case ExportOutcome::Result::Incomplete:
        report({.code = ReportCode::exportIncomplete,
                .file = model.exportedLocation(),
                .count = outcome.problems.size()});
        return 1;
    case ExportOutcome::Result::Failed:
        if (outcome.problems.empty())
            report({.code = ReportCode::notAFolder, .file = outputFolder});
        return 1;
    }
    return 1;
}

// "  B = Thermo Fisher Scientific", a line for each supplier.
std::string supplierList(const std::vector<ExportFile>& files) {
    std::string list;
    for (const ExportFile& file : files)
        if (file.kind == ExportFile::Kind::supplier)
            list += "\n  " + file.code + " = " + file.name;
    return list.empty() ? "\n  (none)" : list;
}

// The files the options choose: the suppliers named and every set; every supplier's file when
// neither is given. std::nullopt, after a usage error, when a supplier is named by nothing.
std::optional<FileChoice> chooseFiles(const ConvertOptions& options,
                                      const std::vector<ExportFile>& exported) {
    std::vector<std::size_t> kept;
    for (const std::string& supplier : options.suppliers) {
        auto named = suppliersNamedBy(exported, supplier);
        if (!named) {
            static_cast<void>(
                reportUsageError("convert", "--supplier " + quotedWord(supplier) +
                                                ": no supplier of " + options.input +
                                                " has this code or name, or a name that begins "
                                                "with it alone. Its suppliers (code = name):" +
                                                supplierList(exported)));
            return std::nullopt;
        }
        kept.insert(kept.end(), named->begin(), named->end());
    }
    const bool anyChosen = !options.suppliers.empty() || !options.sets.empty();
    for (std::size_t file = 0; file < exported.size(); ++file) {
        const ExportFile::Kind kind = exported[file].kind;
        if (kind == ExportFile::Kind::set || (!anyChosen && kind == ExportFile::Kind::supplier))
            kept.push_back(file);
    }
    return cleavora::chooseFiles(exported, kept, !options.noAllCommercial);
}

// The sets of the files given, or std::nullopt after reporting a file that cannot be read.
std::optional<std::vector<EnzymeSet>> readSets(const ConvertOptions& options, FileServices& files,
                                               const ReportSink& report) {
    std::vector<EnzymeSet> sets;
    for (const std::string& file : options.sets) {
        auto text = files.readText(Location(file));
        if (const auto* error = std::get_if<FileError>(&text)) {
            report({.code = ReportCode::setReadFailed, .reason = error->description});
            return std::nullopt;
        }
        for (const ReadNotice& notice : files.takeReadNotices())
            report(noticeReport(notice));
        sets.push_back({enzymeSetName(lastPathComponent(Location(file))),
                        enzymeSetNames(std::get<SharedText>(text))});
    }
    return sets;
}

int convert(REBaseViewModel& model, FileServices& files, const ConvertOptions& options) {
    const auto readsStandardInput = [](const std::string& file) { return file == "-"; };
    if (std::count_if(options.sets.begin(), options.sets.end(), readsStandardInput) +
            (readsStandardInput(options.input) ? 1 : 0) >
        1)
        return reportUsageError("convert", "standard input can be read only once: by INPUT or by "
                                           "one --set");
    const std::optional<std::vector<EnzymeSet>> sets = readSets(options, files, model.report());
    if (!sets)
        return 1;
    const ImportOutcome imported = model.handleImportResult(Location(options.input));
    if (!imported.succeeded)
        return 1;
    model.report()({.code = ReportCode::importStatus,
                    .count = model.reEnzymes().size(),
                    .lineCount = imported.lineCount});
    if (model.reEnzymes().empty()) {
        model.report()({.code = ReportCode::nothingToExport, .file = options.input});
        return 1;
    }

    const std::vector<ExportFile> exported = exportFiles(model.reEnzymes(), *sets);
    std::optional<FileChoice> choice = chooseFiles(options, exported);
    if (!choice)
        return usageErrorStatus;
    choice->filter.leaveOutModifiedDNA = options.noModifiedDNA;
    choice->sets = *sets;

    // A missing output folder is created, as a terminal user expects of a target folder.
    const Location outputFolder(options.outputFolder);
    if (auto error = files.createDirectory(outputFolder)) {
        model.report()({.code = ReportCode::createFolderFailed, .reason = error->description});
        return 1;
    }
    const ExportOutcome outcome = model.exportRENZFiles(outputFolder, *choice);
    const int status = reportExport(model, outcome, options.outputFolder);
    if (options.prune && !outcome.staleFiles.empty() &&
        !model.removeStaleFiles(Location(model.exportedLocation()), outcome.staleFiles))
        return 1;
    return status;
}

} // namespace

ConversionFacts conversionFacts(const REBaseViewModel& model, const ConvertOptions& options,
                                int status) {
    ConversionFacts facts{options.input, std::nullopt, std::nullopt, std::nullopt, status == 0};
    if (!model.reEnzymes().empty())
        facts.release = model.reEnzymes().front().rebaseVersion;
    if (const auto date = releaseDate(model.lines()))
        facts.releaseDate = isoDate(*date);
    if (model.exportedLocation() != initialExportedLocation)
        facts.outputFolder = model.exportedLocation();
    return facts;
}

int convert(const ConvertOptions& options, ResultOutput& results) {
    const auto files = inputFileServices();
    // With --json, standard output carries the JSON alone.
    ReportSink report =
        reportSink(results, options.json ? LineRouting::allToStandardError : LineRouting::byKind);
    std::vector<Report> reports;
    if (options.json)
        report = [&reports, print = std::move(report)](const Report& made) {
            reports.push_back(made);
            print(made);
        };
    // Only the JSON account reads the lines (for the release date); otherwise their count is
    // enough.
    REBaseViewModel model(ViewModelServices{files, std::move(report), nullptr, options.json});

    const int status = convert(model, *files, options);
    if (options.json && status != usageErrorStatus)
        results.writeLine(
            jsonText(conversionJson(conversionFacts(model, options, status), reports)));
    return status;
}

int runConvert(const ConvertOptions& options) {
    ResultOutput results;
    return results.finish(convert(options, results));
}

} // namespace cleavora::cli
