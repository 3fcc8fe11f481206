#include "Commands.h"
#include "ImportMemory.h"
#include "InputFiles.h"
#include "ReportStreams.h"
#include "ResultOutput.h"
#include "Usage.h"

#include "REBaseViewModel.h"

#include <memory>
#include <string>

namespace cleavora::cli {

namespace {

// The export leaves its result in the printed lines; this adds the line a terminal user reads
// last, as the window's alert would.
int reportExport(const REBaseViewModel& model, const ExportOutcome& outcome,
                 const std::string& outputFolder) {
    switch (outcome.result) {
    case ExportOutcome::Result::Completed:
        model.report()("RENZ file export completed");
        model.report()("The files were saved to " + model.exportedLocation());
        return 0;
    case ExportOutcome::Result::Incomplete:
        printProblem("RENZ file export incomplete: " + std::to_string(outcome.problems.size()) +
                     " file(s) could not be written to " + model.exportedLocation());
        return 1;
    case ExportOutcome::Result::Failed:
        if (outcome.problems.empty())
            printProblem("Failed to export: " + outputFolder + " is not a folder");
        return 1;
    }
    return 1;
}

std::string supplierCodes(const std::vector<ExportFile>& files) {
    std::string codes;
    for (std::size_t file = 0; file + 1 < files.size(); ++file)
        codes += (codes.empty() ? "" : " ") + files[file].code;
    return codes.empty() ? "none" : codes;
}

int convert(const ConvertOptions& options, ResultOutput& results) {
    const ImportHeap heap(options.input);
    const auto files = inputFileServices();
    REBaseViewModel model(ViewModelServices{files, splitReport(results), nullptr});

    const ImportOutcome imported = model.handleImportResult(inputLocation(options.input));
    if (!imported.succeeded)
        return 1;
    model.report()(model.status());
    if (model.reEnzymes().empty()) {
        printProblem("Nothing to export: " + options.input + " holds no enzyme records");
        return 1;
    }

    const std::vector<ExportFile> exported = exportFiles(model.reEnzymes());
    if (auto unknown = unknownSupplierCode(exported, options.suppliers)) {
        return reportUsageError(
            "convert", "--supplier " + quotedWord(*unknown) + ": no supplier of " + options.input +
                           " has this code (its codes: " + supplierCodes(exported) + ")");
    }
    const FileChoice choice =
        chooseSuppliers(exported, options.suppliers, !options.noAllCommercial);

    // A missing output folder is created, as a terminal user expects of a target folder.
    const Location outputFolder(options.outputFolder);
    if (auto error = files->createDirectory(outputFolder)) {
        printProblem("Failed to create the output folder: " + error->description);
        return 1;
    }
    return reportExport(model, model.exportRENZFiles(outputFolder, choice), options.outputFolder);
}

} // namespace

int runConvert(const ConvertOptions& options) {
    ResultOutput results;
    return results.finish(convert(options, results));
}

} // namespace cleavora::cli
