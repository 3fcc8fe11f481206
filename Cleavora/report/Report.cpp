#include "report/Report.h"

#include <array>
#include <cstdio>

namespace cleavora {

namespace {

struct Declaration {
    ReportCode code;
    std::string_view name;
    ReportKind kind;
    std::string (*line)(const Report&);
};

using enum ReportKind;
using R = const Report&;

// One row per code, in the order of ReportCode.
constexpr std::array declarations = {
    Declaration{ReportCode::importStatus, "import-status", result,
                [](R r) {
                    return "File contains " + std::to_string(r.lineCount) + " lines and " +
                           std::to_string(r.count) + " enzyme records";
                }},
    Declaration{ReportCode::importChooserFailed, "import-chooser-failed", failure,
                [](R r) { return "Failed to import file: " + r.reason; }},
    Declaration{ReportCode::readFailed, "read-failed", failure,
                [](R r) { return "Failed to read file: " + r.reason; }},
    Declaration{ReportCode::endOfRecord, "end-of-record", progress,
                [](R) { return std::string("End of record"); }},
    Declaration{ReportCode::exportChooserFailed, "export-chooser-failed", failure,
                [](R r) { return "Failed to export file: " + r.reason; }},
    Declaration{ReportCode::folderChooserFailed, "folder-chooser-failed", failure,
                [](R r) { return "Error selecting folder: " + r.reason; }},
    Declaration{ReportCode::folderSelected, "folder-selected", progress,
                [](R r) { return "Selected folder: " + r.file; }},
    Declaration{ReportCode::writeFailed, "write-failed", failure,
                [](R r) { return "Failed to write file: " + r.reason; }},
    Declaration{ReportCode::fileWritten, "file-written", result,
                [](R r) { return "Successfully wrote data to " + r.file; }},
    Declaration{ReportCode::fileWriteFailed, "file-write-failed", failure,
                [](R r) { return "Error writing data to " + r.file + ": " + r.reason; }},
    Declaration{ReportCode::enzymeSkipped, "enzyme-skipped", warning,
                [](R r) { return "Skipped enzyme " + r.enzyme + ": " + r.reason; }},
    Declaration{ReportCode::fileNameTaken, "file-name-taken", warning,
                [](R r) {
                    return "File name " + r.wantedFile +
                           " is taken by another supplier; supplier " + r.supplier + " (" +
                           r.supplierCode + ") goes to " + r.file;
                }},
    Declaration{ReportCode::exportCompleted, "export-completed", result,
                [](R) { return std::string("RENZ file export completed"); }},
    Declaration{ReportCode::filesSaved, "files-saved", result,
                [](R r) { return "The files were saved to " + r.file; }},
    Declaration{ReportCode::exportIncomplete, "export-incomplete", failure,
                [](R r) {
                    return "RENZ file export incomplete: " + std::to_string(r.count) +
                           " file(s) could not be written to " + r.file;
                }},
    Declaration{ReportCode::notAFolder, "not-a-folder", failure,
                [](R r) { return "Failed to export: " + r.file + " is not a folder"; }},
    Declaration{ReportCode::nothingToExport, "nothing-to-export", failure,
                [](R r) { return "Nothing to export: " + r.file + " holds no enzyme records"; }},
    Declaration{ReportCode::noEnzymeRecords, "no-enzyme-records", failure,
                [](R r) { return "No enzyme records in " + r.file; }},
    Declaration{ReportCode::accessNotGranted, "access-not-granted", failure,
                [](R r) { return "Access to " + r.file + " was not granted"; }},
    Declaration{ReportCode::createFolderFailed, "create-folder-failed", failure,
                [](R r) { return "Failed to create the output folder: " + r.reason; }},
    Declaration{ReportCode::standardOutputFailed, "standard-output-failed", failure,
                [](R r) { return "Failed to write to standard output: " + r.reason; }},
};

constexpr bool inCodeOrder() {
    for (std::size_t index = 0; index < declarations.size(); ++index)
        if (static_cast<std::size_t>(declarations[index].code) != index)
            return false;
    return true;
}
static_assert(inCodeOrder(), "one declaration per report code, in the order of ReportCode");
static_assert(declarations.back().code == ReportCode::standardOutputFailed,
              "every report code has its declaration");

constexpr std::array<ReportCode, declarations.size()> codes = [] {
    std::array<ReportCode, declarations.size()> all{};
    for (std::size_t index = 0; index < all.size(); ++index)
        all[index] = declarations[index].code;
    return all;
}();

const Declaration& declarationOf(ReportCode code) noexcept {
    return declarations[static_cast<std::size_t>(code)];
}

} // namespace

ReportKind kindOf(ReportCode code) noexcept {
    return declarationOf(code).kind;
}

std::string_view codeName(ReportCode code) noexcept {
    return declarationOf(code).name;
}

std::string renderReport(const Report& report) {
    return declarationOf(report.code).line(report);
}

std::span<const ReportCode> allReportCodes() noexcept {
    return codes;
}

void printLine(std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
}

void printReport(const Report& report) {
    printLine(renderReport(report));
}

} // namespace cleavora
