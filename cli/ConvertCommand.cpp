/*
 * Runs the `convert` subcommand. It reads the set files, imports the input into a REBaseViewModel,
 * chooses the export files from the options, creates the output folder, exports the RENZ files
 * and, when asked, removes stale ones. Every message goes through the model's report sink; with
 * --json that sink also keeps each report so that conversionJson can sum them up afterwards. The
 * outer convert builds the model and the sink, and the inner one does the work in order; a step
 * that fails returns 1 and the steps after it do not run.
 */
#include "Commands.h"
#include "ConversionJson.h"
#include "FileChoiceOptions.h"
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
    // Where the export ended up, as the model recorded it; the folder given on the command line is
    // used only when the model recorded none.
    const std::string exportedTo = model.exportedLocation().value_or(outputFolder);
    switch (outcome.result) {
    case ExportOutcome::Result::Completed:
        report({.code = ReportCode::exportCompleted});
        report({.code = ReportCode::filesSaved, .file = exportedTo});
        return 0;
    case ExportOutcome::Result::Incomplete:
        report({.code = ReportCode::exportIncomplete,
                .file = exportedTo,
                .count = outcome.problems.size()});
        return 1;
    case ExportOutcome::Result::Failed:
        // A failure with no problems listed is reported as the output folder not being a folder;
        // with problems listed, only the status is returned here.
        if (outcome.problems.empty())
            report({.code = ReportCode::notAFolder, .file = outputFolder});
        return 1;
    }
    return 1;
}

int convert(REBaseViewModel& model, FileServices& files, const ConvertOptions& options) {
    const auto readsStandardInput = [](const std::string& file) { return file == "-"; };
    // At most one of INPUT and the --set files may be "-", because standard input can be read only
    // once; INPUT "-" with one --set "-" counts 2 and is a usage error.
    if (std::count_if(options.sets.begin(), options.sets.end(), readsStandardInput) +
            (readsStandardInput(options.input) ? 1 : 0) >
        1)
        return reportUsageError("convert", {.code = ReportCode::usageStandardInputTwice,
                                            .names = {"INPUT", "one --set"}});
    // The sets are read before the import, so an unreadable set file stops the command before the
    // database is parsed.
    const std::optional<std::vector<EnzymeSet>> sets =
        readSets(options.sets, files, model.report());
    if (!sets)
        return 1;
    const ImportOutcome imported = model.handleImportResult(Location(options.input));
    if (!imported.succeeded)
        return 1;
    model.report()({.code = ReportCode::importStatus,
                    .count = model.reEnzymes().size(),
                    .lineCount = imported.lineCount});
    // An import that succeeds but yields no enzymes still fails the command, since there would be
    // nothing to write.
    if (model.reEnzymes().empty()) {
        model.report()({.code = ReportCode::nothingToExport, .file = options.input});
        return 1;
    }

    const std::vector<ExportFile> exported = exportFiles(model.reEnzymes(), *sets);
    std::optional<FileChoice> choice =
        chooseFiles({"convert", options.input, options.suppliers, options.sets}, exported,
                    !options.noAllCommercial);
    // When chooseFiles gives no choice, the command ends with the usage-error status.
    if (!choice)
        return usageErrorStatus;
    choice->filter.leaveOutModifiedDNA = options.noModifiedDNA;
    choice->sets = *sets;

    // A missing output folder is created, as a terminal user expects of a target folder.
    const Location outputFolder(options.outputFolder);
    if (auto error = files.createDirectory(outputFolder)) {
        model.report()({.code = ReportCode::createFolderFailed, .reason = describe(*error)});
        return 1;
    }
    const ExportOutcome outcome = model.exportRENZFiles(outputFolder, *choice);
    const int status = reportExport(model, outcome, options.outputFolder);
    // Pruning runs only after the export and uses the location the model recorded; a failed prune
    // makes the status 1 even when the export completed.
    if (options.prune && !outcome.staleFiles.empty() &&
        !model.removeStaleFiles(Location(*model.exportedLocation()), outcome.staleFiles))
        return 1;
    return status;
}

} // namespace

ConversionFacts conversionFacts(const REBaseViewModel& model, const ConvertOptions& options,
                                int status) {
    // `done` is true only for status 0, so an incomplete export counts as failed.
    ConversionFacts facts{options.input, std::nullopt, std::nullopt, std::nullopt, status == 0};
    // The release number is given only when enzymes were imported, while the date is taken
    // whenever the model has one.
    if (!model.reEnzymes().empty())
        facts.release = model.release().number;
    if (const auto& date = model.release().date)
        facts.releaseDate = isoDate(*date);
    facts.outputFolder = model.exportedLocation();
    return facts;
}

int convert(const ConvertOptions& options, ResultOutput& results) {
    const auto files = inputFileServices();
    // With --json, standard output carries the JSON alone.
    ReportSink report =
        reportSink(results, options.json ? LineRouting::allToStandardError : LineRouting::byKind);
    std::vector<Report> reports;
    // Each report is kept for the JSON account and still printed, all of it to standard error in
    // this mode.
    if (options.json)
        report = [&reports, print = std::move(report)](const Report& made) {
            reports.push_back(made);
            print(made);
        };
    // The lines are only counted: the JSON account takes the release date from the release's facts.
    REBaseViewModel model(ViewModelServices{files, std::move(report), nullptr, false});

    const int status = convert(model, *files, options);
    // A usage error gets no JSON account, only its usage message.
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
