#include "Commands.h"
#include "InputFiles.h"
#include "ReportStreams.h"

#include "EnzymeJson.h"
#include "REBaseViewModel.h"
#include "ResultOutput.h"
#include "rebase/EnzymeList.h"

#include <memory>
#include <string>
#include <string_view>

namespace cleavora::cli {

namespace {

std::string describeSupplierTable(const REEnzyme& entry) {
    std::string text = entry.acronym.empty() ? std::string() : entry.acronym + ": ";
    text += "REBASE version " + (entry.rebaseVersion.empty() ? "?" : entry.rebaseVersion) +
            " with " + std::to_string(entry.vendorKeys.size()) + " suppliers (";
    for (std::size_t i = 0; i < entry.vendorKeys.size(); ++i) {
        if (i > 0)
            text += ", ";
        text += entry.vendorKeys[i].companyCode + "=" + entry.vendorKeys[i].companyName;
    }
    return text + ")";
}

std::string describe(const REEnzyme& entry) {
    // Entries of the list that are not sold by anyone are kept for their supplier table.
    if (!isSoldByAnySupplier(entry.vendors) && !entry.vendorKeys.empty())
        return describeSupplierTable(entry);
    return entry.acronym + "  type " + entry.type + "  sites " + describeSites(entry.sequences) +
           "  suppliers " + entry.vendors + "  isoschizomers " +
           (entry.isos.empty() ? std::string("none") : entry.isos.text());
}

int list(const ListOptions& options, ResultOutput& results) {
    // Standard output carries the list alone.
    const ReportSink report = reportSink(results, LineRouting::allToStandardError);
    REBaseViewModel model(ViewModelServices{inputFileServices(), report, nullptr, false});

    const ImportOutcome imported = model.handleImportResult(inputLocation(options.input));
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
        results.writeLine(
            enzymeListJson(model.reEnzymes())
                .dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
    } else {
        for (const auto& entry : model.reEnzymes())
            if (!results.writeLine(describe(entry)))
                break;
    }
    return 0;
}

} // namespace

int runList(const ListOptions& options) {
    ResultOutput results;
    return results.finish(list(options, results));
}

} // namespace cleavora::cli
