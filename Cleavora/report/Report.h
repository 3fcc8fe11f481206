#pragma once

// What the system tells its user, as values: each report carries a code, and with it a kind, and
// the fields its line needs. Shells route reports by kind (standard output or error, an alert or
// the status line, JSON for scripts) and turn them into text with renderReport(), the one place
// that holds the system's English lines.
//
// Adding a report: a code in ReportCode, with the fields it reads in a comment, and its cases in
// Report.cpp (its stable name, kind and line, and its fields), which the build insists on; a new
// last code also becomes lastCode there. tests/ReportTest.cpp then wants its name, kind and line.

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace cleavora {

enum class ReportKind {
    result,   // what the user asked for came about
    progress, // a step on the way, of no consequence to the outcome
    warning,  // something was left out or changed, and the work went on
    failure,  // the step did not happen
};

enum class ReportCode {
    // Import.
    importStatus,        // lineCount, count: the enzyme records kept
    importChooserFailed, // reason
    readFailed,          // reason
    endOfRecord,         // a "//" line inside an entry
    // Export.
    exportChooserFailed, // reason
    folderChooserFailed, // reason
    folderSelected,      // file: the folder's name
    writeFailed,         // reason
    fileWritten,         // file, count: the entries it holds, enzymeCount: their names
    fileWriteFailed,     // file, reason
    enzymeSkipped,       // enzyme, reason
    fileNameTaken,       // wantedFile, supplier, supplierCode, file: where it went
    fileNameShortened,   // wantedFile, supplier, supplierCode, file: where it went
    folderNameShortened, // wantedFile, file: the output folder's name
    exportCompleted,     //
    filesSaved,          // file: the output folder
    // Enzyme sets, and files an earlier export left.
    setReadFailed,         // reason
    setNameCaseOnly,       // set, enzyme: as listed, names: its spelling in the release
    setNameUnknown,        // set, enzyme: as listed, names: the closest names
    setFileNameTaken,      // wantedFile, set, file: where it went
    setFileNameShortened,  // wantedFile, set, file: where it went
    staleFile,             // file: a file of the release that this export did not write
    staleFileRemoved,      // file
    staleFileRemoveFailed, // file, reason
    // Command line.
    exportIncomplete,     // count: the files not written, file: the output folder
    notAFolder,           // file
    nothingToExport,      // file: the input
    noEnzymeRecords,      // file: the input
    accessNotGranted,     // file
    createFolderFailed,   // reason
    renzReadFailed,       // file, reason
    notRenzFile,          // file, reason, count: the offset where the reading stopped
    standardOutputFailed, // reason
    // Releases: comparing and downloading.
    sameReleaseNumber,       // file: the release number
    releaseSaved,            // file: where the release was saved
    releasePresent,          // file: the release already downloaded
    downloadFailed,          // file: the URL, reason: the server's answer
    downloadNoReleaseNumber, // file: the URL of VERSION
    downloadCutShort,     // file: the URL, reason: the server's answer, count: the bytes received
    downloadTooLarge,     // file: the URL, count: the limit in bytes
    downloadStalled,      // file: the URL, count: the seconds
    downloadNotRelease,   // file: the URL, reason: the server's answer
    downloadWrongRelease, // file: the URL, wantedFile: the file expected, names: the number and
                          // file its header names
    downloadUnfinished,   // file: the URL, reason: the server's answer
    downloadCancelled,    // file: the URL
    downloadSaveFailed,   // file: the file, reason
    downloadProgress,     // count: the bytes received, lineCount: the bytes announced (0: none)
    // Files an earlier export left, and sets and choices that select nothing.
    staleFileChanged,   // file: another file, or a changed one, took its name before removal
    staleFileKeptAside, // file, wantedFile: the name another file is kept under
    setMatchesNothing,  // set, file: the set's file, release
    setHoldsNoNames,    // set, file: the set's file
    setAllLeftOut,      // set, file: the set's file
    fileSelectsNothing, // file, supplier, supplierCode
    // Import.
    gzipZeroPadding, // file
    // Enzyme sets.
    setNamesNotLookedFor, // set, count: the unknown names listed without the closest names
    // The window's alert after an export.
    exportFailed,     //
    exportPartial,    //
    filesNotAllSaved, // file: the output folder
    noFilesSaved,     //
    exportCounts,     // count: the files written, enzymeCount: the enzymes they hold
    // Any operation.
    memoryExhausted, //
    // The window's alerts after an import and after removing files an earlier export left.
    importFailed,            //
    noEntriesFound,          //
    noEntriesIn,             // file: the file imported
    staleFilesNotRemoved,    //
    staleFilesNotAllRemoved, //
    staleFilesListed,        //
    // The window's other alerts: on sets, sequences, recent files and folders, and the offer to
    // update to a newer release.
    sequenceNotOpened,          //
    sequenceReadOutOfMemory,    //
    setAdded,                   //
    setNamesNotShown,           // count: the names not shown
    setReadOutOfMemory,         //
    setNotSaved,                //
    setSaveOutOfMemory,         //
    setNotAdded,                //
    releaseNotDownloaded,       //
    recentFileNotFound,         //
    recentFileTakenOff,         // file
    folderNotOpened,            //
    folderPathToCopy,           //
    updateOffered,              // release: the newer release's number
    updateInto,                 // release, file: the folder it goes into (empty: none chosen yet)
    updateSupplierRenamed,      // supplierCode, names: the old name and the new
    updateSetsChanged,          // names: the sets whose enzymes changed
    updateLeavesOutModifiedDNA, //
    // The command line's usage errors, after "cleavora-cli COMMAND: ".
    usageStandardInputTwice, // names: the words that may read it
    usageSupplierUnknown,    // supplier: as given, file: the input, names: its suppliers, each
                             // "code = name"
    usageSupplierInNeither,  // supplier: as given
    usageSourceRefused,      // file: the source as given
    usageCutsRange,          // count: --min-cuts, lineCount: --max-cuts
    usageCutsNotSequence,    // file: the word given to --cuts
    usageUnknownOption,      // reason: the word
    usageUnknownCommand,     // reason: the word
    usageCommandRequired,    // names: the commands
    usageCommandFirst,       // reason: the command with its required words
};

// One report. Only the fields its code names are read.
struct Report {
    ReportCode code;
    std::string file{};
    std::string enzyme{};
    std::string reason{};
    std::size_t count = 0;
    std::size_t lineCount = 0;
    std::string supplier{};
    std::string supplierCode{};
    std::string wantedFile{};
    std::string set{};
    std::vector<std::string> names{};
    std::size_t enzymeCount = 0;
    std::string release{};
};

// A field of Report, by its member's name.
enum class ReportField {
    file,
    enzyme,
    reason,
    count,
    lineCount,
    supplier,
    supplierCode,
    wantedFile,
    set,
    names,
    enzymeCount,
    release,
};

[[nodiscard]] ReportKind kindOf(ReportCode code) noexcept;
// The fields the code's reports carry, in the order of ReportField.
[[nodiscard]] std::vector<ReportField> fieldsOf(ReportCode code);
// The field's stable name for scripts: its member's name, such as "wantedFile".
[[nodiscard]] std::string_view fieldName(ReportField field) noexcept;
// The code's stable name for scripts, such as "file-written".
[[nodiscard]] std::string_view codeName(ReportCode code) noexcept;
// The line the system prints for the report, without a line end.
[[nodiscard]] std::string renderReport(const Report& report);

// Every code, in declaration order.
[[nodiscard]] std::span<const ReportCode> allReportCodes() noexcept;

// Receives the reports of an operation as they are made.
using ReportSink = std::function<void(const Report& report)>;

// Writes the line and a line feed to standard output.
void printLine(std::string_view line);
// Writes the report's line to standard output: the converter's default sink.
void printReport(const Report& report);

} // namespace cleavora
