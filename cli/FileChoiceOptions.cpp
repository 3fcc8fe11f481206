/*
 * Turns the --supplier and --set options into a choice of export files, and reads the enzyme set
 * files named on the command line. chooseFiles collects the indices of exported files and reports
 * a usage error for a supplier that matches nothing, then hands the indices to the library's
 * chooseFiles. readSets reads each set file through FileServices and passes its read notices to
 * the report sink.
 */
#include "FileChoiceOptions.h"

#include "Usage.h"

#include "REBaseViewModel.h"

namespace cleavora::cli {

namespace {

// "B = Thermo Fisher Scientific" for each supplier.
std::vector<std::string> supplierList(const std::vector<ExportFile>& files) {
    std::vector<std::string> list;
    for (const ExportFile& file : files)
        if (file.kind == ExportFile::Kind::supplier)
            list.push_back(file.code + " = " + file.name);
    return list;
}

} // namespace

std::optional<FileChoice> chooseFiles(const FileChoiceOptions& options,
                                      const std::vector<ExportFile>& exported, bool allCommercial) {
    std::vector<std::size_t> kept;
    for (const std::string& supplier : options.suppliers) {
        auto named = suppliersNamedBy(exported, supplier);
        if (!named) {
            // The usage error's status is dropped, and the caller learns of the failure only
            // through nullopt. The message lists every supplier's code and name to choose from.
            static_cast<void>(
                reportUsageError(options.command, {.code = ReportCode::usageSupplierUnknown,
                                                   .file = std::string(options.input),
                                                   .supplier = supplier,
                                                   .names = supplierList(exported)}));
            return std::nullopt;
        }
        kept.insert(kept.end(), named->begin(), named->end());
    }
    // Set files are always kept. Supplier files are kept wholesale only when neither a supplier
    // nor a set was named, so naming only a set leaves out every supplier file.
    const bool anyChosen = !options.suppliers.empty() || !options.sets.empty();
    for (std::size_t file = 0; file < exported.size(); ++file) {
        const ExportFile::Kind kind = exported[file].kind;
        if (kind == ExportFile::Kind::set || (!anyChosen && kind == ExportFile::Kind::supplier))
            kept.push_back(file);
    }
    return cleavora::chooseFiles(exported, kept, allCommercial);
}

std::optional<std::vector<EnzymeSet>> readSets(const std::vector<std::string>& setFiles,
                                               FileServices& files, const ReportSink& report) {
    std::vector<EnzymeSet> sets;
    for (const std::string& file : setFiles) {
        auto text = files.readText(Location(file));
        if (const auto* error = std::get_if<FileError>(&text)) {
            report({.code = ReportCode::setReadFailed, .reason = describe(*error)});
            return std::nullopt;
        }
        for (const ReadNotice& notice : files.takeReadNotices())
            report(noticeReport(notice));
        sets.push_back({enzymeSetName(lastPathComponent(Location(file))),
                        enzymeSetNames(std::get<SharedText>(text))});
    }
    return sets;
}

} // namespace cleavora::cli
