/*
 * Pins down the user-facing text of the report module. A table pairs every ReportCode with a
 * sample Report, the name scripts see, its ReportKind and the exact English line renderReport
 * produces. The first test checks that this table covers allReportCodes exactly. Further tests
 * check four things: a line depends only on the fields fieldsOf lists for its code; describe turns
 * file, RENZ-read and RENZ-refusal faults into sentences; quotedName escapes control and malformed
 * bytes in outside names; and code names never repeat.
 */
#include "report/Report.h"
#include "report/FileError.h"
#include "report/Quoting.h"
#include "report/RenzFaults.h"

#include <cerrno>

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace cleavora {
namespace {

using enum ReportKind;

// Every code with its name for scripts, its kind and its line: the names and lines are what
// scripts and users read, so a change to one shows here.
struct Case {
    // Sample report. Designated initializers set just the fields the case needs and leave the
    // others at their defaults.
    Report report;
    // The name codeName must return for the code. Scripts match on this text, so it is compared
    // exactly.
    std::string_view name;
    // The kind kindOf must return for the code. The table uses result, progress, warning and
    // failure.
    ReportKind kind;
    // The exact text renderReport must return for the report, with curly quotes, apostrophes and
    // the ellipsis written as UTF-8 escapes.
    std::string_view line;
};

// The numeric fields take several roles. downloadProgress reads count as bytes done and lineCount
// as the total, cut rather than rounded to one decimal of millions (4783491 gives 4.7 MB).
// usageCutsRange reads them as the minimum and the maximum, and notRenzFile shows count as the
// offset. Some fields set in a case never reach its line, such as the count of fileWritten.
// exportCounts writes "file" in the singular for a count of 1.
const Case cases[] = {
    {{.code = ReportCode::importStatus, .count = 641, .lineCount = 221063},
     "import-status",
     result,
     "File contains 221063 lines and 641 enzyme records"},
    {{.code = ReportCode::importChooserFailed, .reason = "cancelled"},
     "import-chooser-failed",
     failure,
     "Failed to import file: cancelled"},
    {{.code = ReportCode::readFailed, .reason = "gone"},
     "read-failed",
     failure,
     "Failed to read file: gone"},
    {{.code = ReportCode::endOfRecord}, "end-of-record", progress, "End of record"},
    {{.code = ReportCode::exportChooserFailed, .reason = "cancelled"},
     "export-chooser-failed",
     failure,
     "Failed to export file: cancelled"},
    {{.code = ReportCode::folderChooserFailed, .reason = "gone"},
     "folder-chooser-failed",
     failure,
     "Error selecting folder: gone"},
    {{.code = ReportCode::folderSelected, .file = "out"},
     "folder-selected",
     progress,
     "Selected folder: out"},
    {{.code = ReportCode::writeFailed, .reason = "read-only"},
     "write-failed",
     failure,
     "Failed to write file: read-only"},
    {{.code = ReportCode::fileWritten, .file = "N.renz", .count = 3},
     "file-written",
     result,
     "Successfully wrote data to N.renz"},
    {{.code = ReportCode::fileWriteFailed, .file = "N.renz", .reason = "disk full"},
     "file-write-failed",
     failure,
     "Error writing data to N.renz: disk full"},
    {{.code = ReportCode::enzymeSkipped, .enzyme = "NoSiteI", .reason = "no recognition site"},
     "enzyme-skipped",
     warning,
     "Skipped enzyme NoSiteI: no recognition site"},
    {{.code = ReportCode::fileNameTaken,
      .file = "A_B Labs (M).renz",
      .supplier = "A_B Labs",
      .supplierCode = "M",
      .wantedFile = "A_B Labs.renz"},
     "file-name-taken",
     warning,
     "File name A_B Labs.renz is taken by another supplier; supplier A_B Labs (M) goes to A_B "
     "Labs (M).renz"},
    {{.code = ReportCode::fileNameShortened,
      .file = "Acme (A).renz",
      .supplier = "Acme & Co",
      .supplierCode = "A",
      .wantedFile = "Acme & Co.renz"},
     "file-name-shortened",
     warning,
     "File name Acme & Co.renz is too long; supplier Acme & Co (A) goes to Acme (A).renz"},
    {{.code = ReportCode::folderNameShortened,
      .file = "Restriction Enzymes 30",
      .wantedFile = "Restriction Enzymes 303"},
     "folder-name-shortened",
     warning,
     "Folder name Restriction Enzymes 303 is too long; the files go to Restriction Enzymes 30"},
    {{.code = ReportCode::exportCompleted},
     "export-completed",
     result,
     "RENZ file export completed"},
    {{.code = ReportCode::filesSaved, .file = "out/Restriction Enzymes 303"},
     "files-saved",
     result,
     "The files were saved to out/Restriction Enzymes 303"},
    {{.code = ReportCode::setReadFailed, .reason = "no such file"},
     "set-read-failed",
     failure,
     "Failed to read enzyme set: no such file"},
    {{.code = ReportCode::setNameCaseOnly, .enzyme = "ecori", .set = "Lab", .names = {"EcoRI"}},
     "set-name-case-only",
     warning,
     "Enzyme set \u201CLab\u201D: \u201Cecori\u201D is spelled \u201CEcoRI\u201D in this release"},
    {{.code = ReportCode::setNameUnknown,
      .enzyme = "EcoR1",
      .set = "Lab",
      .names = {"EcoRI", "EcoRV"}},
     "set-name-unknown",
     warning,
     "Enzyme set \u201CLab\u201D: no enzyme \u201CEcoR1\u201D in this release (closest: "
     "\u201CEcoRI\u201D, \u201CEcoRV\u201D)"},
    {{.code = ReportCode::setFileNameTaken,
      .file = "Lab (set).renz",
      .wantedFile = "Lab.renz",
      .set = "Lab"},
     "set-file-name-taken",
     warning,
     "File name Lab.renz is taken; enzyme set \u201CLab\u201D goes to Lab (set).renz"},
    {{.code = ReportCode::setFileNameShortened,
      .file = "Lab.renz",
      .wantedFile = "Labor.renz",
      .set = "Labor"},
     "set-file-name-shortened",
     warning,
     "File name Labor.renz is too long; enzyme set \u201CLabor\u201D goes to Lab.renz"},
    {{.code = ReportCode::staleFile, .file = "Agilent Technologies.renz"},
     "stale-file",
     warning,
     "Left from an earlier export: Agilent Technologies.renz"},
    {{.code = ReportCode::staleFileRemoved, .file = "Agilent Technologies.renz"},
     "stale-file-removed",
     result,
     "Removed Agilent Technologies.renz, left from an earlier export"},
    {{.code = ReportCode::staleFileRemoveFailed, .file = "A.renz", .reason = "busy"},
     "stale-file-remove-failed",
     failure,
     "Failed to remove A.renz: busy"},
    {{.code = ReportCode::exportIncomplete, .file = "out/R", .count = 2},
     "export-incomplete",
     failure,
     "RENZ file export incomplete: 2 file(s) could not be written to out/R"},
    {{.code = ReportCode::notAFolder, .file = "plain"},
     "not-a-folder",
     failure,
     "Failed to export: plain is not a folder"},
    {{.code = ReportCode::nothingToExport, .file = "in.txt"},
     "nothing-to-export",
     failure,
     "Nothing to export: in.txt holds no enzyme records"},
    {{.code = ReportCode::noEnzymeRecords, .file = "in.txt"},
     "no-enzyme-records",
     failure,
     "No enzyme records in in.txt"},
    {{.code = ReportCode::accessNotGranted, .file = "in.txt"},
     "access-not-granted",
     failure,
     "Access to in.txt was not granted"},
    {{.code = ReportCode::createFolderFailed, .reason = "in the way"},
     "create-folder-failed",
     failure,
     "Failed to create the output folder: in the way"},
    {{.code = ReportCode::renzReadFailed, .file = "N.renz", .reason = "Is a directory"},
     "renz-read-failed",
     failure,
     "Failed to read N.renz: Is a directory"},
    {{.code = ReportCode::notRenzFile,
      .file = "N.renz",
      .reason = "the header is missing",
      .count = 0},
     "not-renz-file",
     failure,
     "N.renz is not a valid RENZ file: the header is missing (at offset 0)"},
    {{.code = ReportCode::standardOutputFailed, .reason = "Broken pipe"},
     "standard-output-failed",
     failure,
     "Failed to write to standard output: Broken pipe"},
    {{.code = ReportCode::sameReleaseNumber, .file = "303"},
     "same-release-number",
     warning,
     "Both files hold release 303; the older one is the one named first"},
    {{.code = ReportCode::releaseSaved, .file = "/data/bairoch.303"},
     "release-saved",
     result,
     "/data/bairoch.303"},
    {{.code = ReportCode::releasePresent, .file = "/data/bairoch.303"},
     "release-present",
     progress,
     "/data/bairoch.303 is already here and complete; --force downloads it again"},
    {{.code = ReportCode::downloadFailed, .file = "ftp://h/bairoch.303", .reason = "FTP 550"},
     "download-failed",
     failure,
     "Failed to download ftp://h/bairoch.303: FTP 550"},
    {{.code = ReportCode::downloadNoReleaseNumber, .file = "ftp://h/VERSION"},
     "download-no-release-number",
     failure,
     "Failed to download the release: ftp://h/VERSION holds no release number"},
    {{.code = ReportCode::downloadCutShort,
      .file = "http://h/bairoch.303",
      .reason = "HTTP 200",
      .count = 10},
     "download-cut-short",
     failure,
     "Failed to download http://h/bairoch.303: the transfer ended after 10 bytes, short of the "
     "size the server announced (HTTP 200)"},
    {{.code = ReportCode::downloadTooLarge, .file = "http://h/bairoch.303", .count = 268435456},
     "download-too-large",
     failure,
     "Failed to download http://h/bairoch.303: it is larger than 268435456 bytes, more than any "
     "release"},
    {{.code = ReportCode::downloadStalled, .file = "http://h/bairoch.303", .count = 60},
     "download-stalled",
     failure,
     "Failed to download http://h/bairoch.303: the transfer stalled (under 1 byte/s for 60 s)"},
    {{.code = ReportCode::downloadNotRelease, .file = "http://h/bairoch.303", .reason = "HTTP 200"},
     "download-not-release",
     failure,
     "Failed to download http://h/bairoch.303: it holds no enzyme record of a REBASE release in "
     "Bairoch format (HTTP 200)"},
    {{.code = ReportCode::downloadWrongRelease,
      .file = "http://h/bairoch.303",
      .wantedFile = "bairoch.303",
      .names = {"302", "bairoch.302"}},
     "download-wrong-release",
     failure,
     "Failed to download http://h/bairoch.303: its header names release \u201C302\u201D, "
     "\u201Cbairoch.302\u201D, not bairoch.303"},
    {{.code = ReportCode::downloadUnfinished, .file = "http://h/bairoch.303", .reason = "HTTP 200"},
     "download-unfinished",
     failure,
     "Failed to download http://h/bairoch.303: its last entry is not closed by // (HTTP 200)"},
    {{.code = ReportCode::downloadCancelled, .file = "http://h/bairoch.303"},
     "download-cancelled",
     failure,
     "Download of http://h/bairoch.303 cancelled"},
    {{.code = ReportCode::downloadSaveFailed,
      .file = "/data/bairoch.303",
      .reason = "No space left on device"},
     "download-save-failed",
     failure,
     "Failed to save /data/bairoch.303: No space left on device"},
    {{.code = ReportCode::downloadProgress, .count = 1250000, .lineCount = 4783491},
     "download-progress",
     progress,
     "Downloaded 1.2 MB of 4.7 MB"},
    {{.code = ReportCode::staleFileChanged, .file = "A.renz"},
     "stale-file-changed",
     warning,
     "Kept A.renz: it changed, or another file took its name, after it was checked"},
    {{.code = ReportCode::staleFileKeptAside,
      .file = "cleavora-removing-x",
      .wantedFile = "A.renz"},
     "stale-file-kept-aside",
     failure,
     "A.renz was not removed and could not be put back under its name: it is kept as "
     "cleavora-removing-x"},
    {{.code = ReportCode::setMatchesNothing, .file = "F.renz", .set = "F", .release = "303"},
     "set-matches-nothing",
     failure,
     "Enzyme set \u201CF\u201D not written: no name in \u201CF\u201D matches an enzyme of release "
     "303"},
    {{.code = ReportCode::setHoldsNoNames, .file = "F.renz", .set = "F"},
     "set-holds-no-names",
     failure,
     "Enzyme set \u201CF\u201D not written: \u201CF\u201D holds no enzyme names"},
    {{.code = ReportCode::setAllLeftOut, .file = "F.renz", .set = "F"},
     "set-all-left-out",
     failure,
     "Enzyme set \u201CF\u201D not written: every enzyme it names needs modified DNA, which this "
     "export "
     "leaves out"},
    {{.code = ReportCode::fileSelectsNothing,
      .file = "G.renz",
      .supplier = "Gamma",
      .supplierCode = "G"},
     "file-selects-nothing",
     failure,
     "G.renz not written: supplier Gamma (G) sells no enzyme this export holds"},
    {{.code = ReportCode::gzipZeroPadding, .file = "bairoch.303.gz"},
     "gzip-zero-padding",
     warning,
     "Zero bytes after the end of the gzip file \u201Cbairoch.303.gz\u201D were passed over"},
    {{.code = ReportCode::setNamesNotLookedFor, .count = 900, .set = "Big"},
     "set-names-not-looked-for",
     warning,
     "Enzyme set \u201CBig\u201D: 900 more unknown names are listed without the closest names"},
    {{.code = ReportCode::exportFailed}, "export-failed", failure, "RENZ file export failed"},
    {{.code = ReportCode::exportPartial}, "export-partial", failure, "RENZ file export incomplete"},
    {{.code = ReportCode::filesNotAllSaved, .file = "/tmp/out/R 310"},
     "files-not-all-saved",
     failure,
     "Some files could not be saved to /tmp/out/R 310."},
    {{.code = ReportCode::noFilesSaved}, "no-files-saved", failure, "No files were saved."},
    {{.code = ReportCode::exportCounts, .count = 1, .enzymeCount = 16},
     "export-counts",
     result,
     "Written: 1 file with 16 enzymes."},
    {{.code = ReportCode::memoryExhausted},
     "memory-exhausted",
     failure,
     "There isn\u2019t enough memory."},
    {{.code = ReportCode::importFailed}, "import-failed", failure, "Text import failed"},
    {{.code = ReportCode::noEntriesFound}, "no-entries-found", failure, "No REBASE entries found"},
    {{.code = ReportCode::noEntriesIn, .file = "notes.txt"},
     "no-entries-in",
     failure,
     "No REBASE enzyme entries were found in \u201Cnotes.txt\u201D."},
    {{.code = ReportCode::staleFilesNotRemoved},
     "stale-files-not-removed",
     failure,
     "Files not removed"},
    {{.code = ReportCode::staleFilesNotAllRemoved},
     "stale-files-not-all-removed",
     failure,
     "Some files left from an earlier export could not be removed:"},
    {{.code = ReportCode::staleFilesListed},
     "stale-files-listed",
     warning,
     "Left from an earlier export, not written this time:"},
    {{.code = ReportCode::sequenceNotOpened},
     "sequence-not-opened",
     failure,
     "Sequence not opened"},
    {{.code = ReportCode::sequenceReadOutOfMemory},
     "sequence-read-out-of-memory",
     failure,
     "There isn\u2019t enough memory to read the sequence."},
    {{.code = ReportCode::setAdded}, "set-added", warning, "Enzyme set added"},
    {{.code = ReportCode::setNamesNotShown, .count = 3},
     "set-names-not-shown",
     warning,
     "\u2026 and 3 more names not found as they are written"},
    {{.code = ReportCode::setReadOutOfMemory},
     "set-read-out-of-memory",
     failure,
     "There isn\u2019t enough memory to read the enzyme set."},
    {{.code = ReportCode::setNotSaved}, "set-not-saved", failure, "Enzyme set not saved"},
    {{.code = ReportCode::setSaveOutOfMemory},
     "set-save-out-of-memory",
     failure,
     "There isn\u2019t enough memory to save the enzyme set."},
    {{.code = ReportCode::setNotAdded}, "set-not-added", failure, "Enzyme set not added"},
    {{.code = ReportCode::releaseNotDownloaded},
     "release-not-downloaded",
     failure,
     "Release not downloaded"},
    {{.code = ReportCode::recentFileNotFound},
     "recent-file-not-found",
     failure,
     "Recent file not found"},
    {{.code = ReportCode::recentFileTakenOff, .file = "/data/bairoch.310"},
     "recent-file-taken-off",
     warning,
     "\u201C/data/bairoch.310\u201D is no longer there, so it was taken off the Open Recent menu."},
    {{.code = ReportCode::folderNotOpened},
     "folder-not-opened",
     failure,
     "The folder could not be opened"},
    {{.code = ReportCode::folderPathToCopy},
     "folder-path-to-copy",
     failure,
     "No file manager could show the folder. Its path, to copy:"},
    {{.code = ReportCode::updateOffered, .release = "311"},
     "update-offered",
     result,
     "Update to release 311"},
    {{.code = ReportCode::updateInto, .file = "/lab/enzymes", .release = "311"},
     "update-into",
     result,
     "Export release 311 into \u201cRestriction Enzymes 311\u201d in /lab/enzymes, with the "
     "choices of the last export?"},
    {{.code = ReportCode::updateSupplierRenamed,
      .supplierCode = "B",
      .names = {"Life Technologies", "Thermo Fisher Scientific"}},
     "update-supplier-renamed",
     warning,
     "Supplier B \u201cLife Technologies\u201d is now \u201cThermo Fisher Scientific\u201d; its "
     "file keeps its check, by its code."},
    {{.code = ReportCode::updateSetsChanged, .names = {"Cloning", "Freezer"}},
     "update-sets-changed",
     warning,
     "The enzymes of these sets changed: Cloning, Freezer."},
    {{.code = ReportCode::updateLeavesOutModifiedDNA},
     "update-leaves-out-modified-dna",
     result,
     "Enzymes that need modified DNA stay left out."},
    {{.code = ReportCode::usageStandardInputTwice, .names = {"INPUT", "--cuts", "one --set"}},
     "usage-standard-input-twice",
     failure,
     "standard input can be read only once: by INPUT, by --cuts or by one --set"},
    {{.code = ReportCode::usageSupplierUnknown,
      .file = "bairoch.310",
      .supplier = "Zeta",
      .names = {"B = Alpha Labs", "N = Beta Labs"}},
     "usage-supplier-unknown",
     failure,
     "--supplier \u201CZeta\u201D: no supplier of bairoch.310 has this code or name, or a name "
     "that begins with it alone. Its suppliers (code = name):\n  B = Alpha Labs\n  N = Beta Labs"},
    {{.code = ReportCode::usageSupplierInNeither, .supplier = "Zeta"},
     "usage-supplier-in-neither",
     failure,
     "--supplier \u201CZeta\u201D: neither release has a supplier of this code or name, or a name "
     "that begins with it alone"},
    {{.code = ReportCode::usageSourceRefused, .file = "gopher://x"},
     "usage-source-refused",
     failure,
     "--from \u201Cgopher://x\u201D: only ftp://, https://, http:// and file:// URLs are taken"},
    {{.code = ReportCode::usageCutsRange, .count = 3, .lineCount = 1},
     "usage-cuts-range",
     failure,
     "--min-cuts 3 is more than --max-cuts 1"},
    {{.code = ReportCode::usageCutsNotSequence, .file = "p1.gb"},
     "usage-cuts-not-sequence",
     failure,
     "--cuts \u201Cp1.gb\u201D is not a DNA sequence; to read the sequence from the file, give "
     "--cuts @p1.gb"},
    {{.code = ReportCode::usageUnknownOption, .reason = "--nope"},
     "usage-unknown-option",
     failure,
     "unknown option \u201C--nope\u201D"},
    {{.code = ReportCode::usageUnknownCommand, .reason = "frobnicate"},
     "usage-unknown-command",
     failure,
     "unknown command \u201Cfrobnicate\u201D"},
    {{.code = ReportCode::usageCommandRequired, .names = {"list", "convert"}},
     "usage-command-required",
     failure,
     "a command is required (list, convert)"},
    {{.code = ReportCode::usageCommandFirst, .reason = "cleavora-cli convert INPUT OUTPUT"},
     "usage-command-first",
     failure,
     "the command comes first: cleavora-cli convert INPUT OUTPUT"},
};

// Walks the table once, checking all three outputs for each row and gathering the codes it saw.
TEST(Report, EveryCodeHasItsNameKindAndLine) {
    // An ordered set, so the comparison with allReportCodes ignores the order of rows and any
    // duplicate rows.
    std::set<ReportCode> covered;
    for (const Case& c : cases) {
        // Tags any failure below with the row's script name, since the rows carry no index of
        // their own.
        SCOPED_TRACE(c.name);
        // Records the code before the checks, so a row counts for coverage even when its own
        // expectations fail.
        covered.insert(c.report.code);
        // The script name is compared as text, so renaming a code's name fails here just as it
        // would break scripts that read it.
        EXPECT_EQ(codeName(c.report.code), c.name);
        // kindOf takes only the code, so a code's kind cannot depend on which fields a report
        // fills.
        EXPECT_EQ(kindOf(c.report.code), c.kind);
        // Whole-line equality, so any change to a sentence fails here until its table row is
        // updated to match.
        EXPECT_EQ(renderReport(c.report), c.line);
    }
    // allReportCodes is also the list the other tests iterate, so a code missing from it and from
    // the table would escape all of them.
    const auto all = allReportCodes();
    // Equal sets mean each code from allReportCodes has at least one row and no row uses a code
    // outside it. A second row for the same code still passes.
    EXPECT_EQ(covered, std::set<ReportCode>(all.begin(), all.end()));
}

// A line reads no field but those its code carries, which are those `convert --json` lists.
TEST(Report, ALineReadsOnlyTheFieldsOfItsCode) {
    // For each code, renders one report with every field filled and one with only the fields
    // fieldsOf lists, and requires both to give the same line.
    for (const ReportCode code : allReportCodes()) {
        // Names the code in any failure, as this loop has no table row to point at.
        SCOPED_TRACE(std::string(codeName(code)));
        // Each field gets a distinct non-default value, so a line that read an unlisted field
        // would differ from the one rendered from only.
        const Report filled{.code = code,
                            .file = "F",
                            .enzyme = "E",
                            .reason = "R",
                            .count = 3,
                            .lineCount = 4,
                            .supplier = "S",
                            .supplierCode = "C",
                            .wantedFile = "W",
                            .set = "T",
                            .names = {"N1", "N2"},
                            .enzymeCount = 5,
                            .release = "303"};
        // Starts from the code alone, leaving every other field at its default.
        Report only{.code = code};
        // Only the listed fields get the filled values. Unlisted fields stay at their defaults,
        // which is what exposes a line that reads one of them.
        for (const ReportField field : fieldsOf(code)) {
            // One case per ReportField. A new field needs a case here too, or codes whose line
            // reads it fail even when fieldsOf lists it.
            switch (field) {
            case ReportField::file:
                only.file = filled.file;
                break;
            case ReportField::enzyme:
                only.enzyme = filled.enzyme;
                break;
            case ReportField::reason:
                only.reason = filled.reason;
                break;
            case ReportField::count:
                only.count = filled.count;
                break;
            case ReportField::lineCount:
                only.lineCount = filled.lineCount;
                break;
            case ReportField::supplier:
                only.supplier = filled.supplier;
                break;
            case ReportField::supplierCode:
                only.supplierCode = filled.supplierCode;
                break;
            case ReportField::wantedFile:
                only.wantedFile = filled.wantedFile;
                break;
            case ReportField::set:
                only.set = filled.set;
                break;
            case ReportField::names:
                only.names = filled.names;
                break;
            case ReportField::enzymeCount:
                only.enzymeCount = filled.enzymeCount;
                break;
            case ReportField::release:
                only.release = filled.release;
                break;
            }
        }
        // The check runs one way only: a field that fieldsOf lists but the line never reads passes
        // as well.
        EXPECT_EQ(renderReport(only), renderReport(filled));
    }
}

// The sentences of the faults the file services, the RENZ reader and writer and the sequence
// reader return as values.
TEST(Report, EveryFaultHasItsSentence) {
    using Kind = FileError::Kind;
    using Operation = FileError::Operation;
    // Prefix shared by every sentence about a named file. Each sentence then adds a verb chosen by
    // the operation and ends with either a reason clause or a colon and a system message.
    const std::string file = "The file \u201Cx.txt\u201D couldn\u2019t be ";
    // A FileError built from a bare string is described as that string alone. Some errno values
    // get their own "because" clause; others, such as EIO, EROFS and EBUSY, end with a colon and
    // the system message. One errno can read differently by operation, as EISDIR does for open and
    // save. Out-of-memory faults without a path name the task instead of a file.
    const std::pair<FileError, std::string> fileErrors[] = {
        {FileError{"chooser broke"}, "chooser broke"},
        {systemError(Operation::open, "x.txt", ENOENT),
         file + "opened because there is no such file."},
        {systemError(Operation::open, "x.txt", EACCES),
         file + "opened because you don\u2019t have permission to view it."},
        {systemError(Operation::open, "x.txt", EISDIR), file + "opened because it is a folder."},
        {systemError(Operation::open, "x.txt", ENOMEM),
         file + "opened because there isn\u2019t enough memory."},
        {systemError(Operation::open, "x.txt", EIO), file + "opened: Input/output error."},
        {systemError(Operation::save, "x.txt", ENOTDIR),
         file + "saved because the folder it goes into doesn\u2019t exist."},
        {systemError(Operation::save, "x.txt", EPERM),
         file + "saved because you don\u2019t have permission to write there."},
        {systemError(Operation::save, "x.txt", EISDIR),
         file + "saved because a folder with that name is in the way."},
        {systemError(Operation::save, "x.txt", ENOSPC),
         file + "saved because there isn\u2019t enough space."},
        {systemError(Operation::save, "x.txt", EROFS), file + "saved: Read-only file system."},
        {systemError(Operation::remove, "x.txt", EBUSY),
         file + "removed: Device or resource busy."},
        {systemError(Operation::createFolder, "out", EACCES),
         "The folder \u201Cout\u201D couldn\u2019t be created: Permission denied."},
        {{.kind = Kind::fileInTheWay, .operation = Operation::createFolder, .path = "out"},
         "The folder \u201Cout\u201D couldn\u2019t be created because a file with that name is in "
         "the way."},
        {{.kind = Kind::notRegularFile, .path = "x.txt"},
         file + "opened because it is not a regular file."},
        {{.kind = Kind::notUtf8, .path = "x.txt"},
         file + "opened because it isn\u2019t valid UTF-8 text."},
        {{.kind = Kind::damagedGzip, .path = "x.txt"},
         file + "opened because it is a damaged gzip file."},
        {{.kind = Kind::outOfMemory, .operation = Operation::import, .path = "x.txt"},
         file + "imported because there isn\u2019t enough memory."},
        {{.kind = Kind::outOfMemory, .operation = Operation::exportList},
         "There isn\u2019t enough memory to export the enzyme list."},
        {{.kind = Kind::outOfMemory, .operation = Operation::save},
         "There isn\u2019t enough memory to write the file."},
        {{.kind = Kind::lostWhileRead, .path = "x.txt"},
         "The file \u201Cx.txt\u201D shrank or became unreadable while it was being read."},
    };
    // describe is checked for exact text, so the wording here is the wording users see.
    for (const auto& [error, sentence] : fileErrors)
        EXPECT_EQ(describe(error), sentence);

    using Read = RenzReadError::Kind;
    // RenzReadError sentences. The header faults carry no field, while field faults put needed and
    // left into the text, as in 128 bytes needed with 94 left.
    const std::pair<RenzReadError, std::string_view> readErrors[] = {
        {{.kind = Read::shortHeader}, "the file is shorter than the 6-byte RENZ header"},
        {{.kind = Read::notVers}, "the file does not start with \"VERS\""},
        {{.kind = Read::unknownVersion}, "unknown format version (expected 0x01 0x10)"},
        {{.kind = Read::fieldCutShort, .field = RenzField::entryName, .needed = 128, .left = 94},
         "entry name needs 128 bytes, 94 left"},
        {{.kind = Read::negativeLength, .field = RenzField::siteLength}, "site length is negative"},
        {{.kind = Read::pastEnd, .field = RenzField::comment, .needed = 64},
         "comment of 64 bytes runs past the end of the file"},
    };
    // The field's wording comes from RenzField, so entryName reads as "entry name", siteLength as
    // "site length" and comment as "comment".
    for (const auto& [error, sentence] : readErrors)
        EXPECT_EQ(describe(error), sentence);

    using Refusal = RenzRefusal::Kind;
    // RenzRefusal sentences. A which of 2 is written as "second". outOfRange shows the value
    // together with the smallest..largest range it fell outside, -156 against -155..99.
    const std::pair<RenzRefusal, std::string_view> refusals[] = {
        {{.kind = Refusal::noSite}, "no recognition site"},
        {{.kind = Refusal::siteTooLong, .which = 2, .value = 256, .largest = 255},
         "second recognition site has 256 characters, more than 255"},
        {{.kind = Refusal::outOfRange,
          .code = RenzRefusal::Code::overhang,
          .value = -156,
          .smallest = -155,
          .largest = 99},
         "overhang -156 is outside -155..99"},
    };
    // These sentences carry no enzyme name. They serve as reason clauses, as the enzymeSkipped row
    // shows with "no recognition site".
    for (const auto& [refusal, sentence] : refusals)
        EXPECT_EQ(describe(refusal), sentence);
}

// Names from outside are shown as the bytes they are: nothing in them acts on a terminal or
// reorders the line.
TEST(Report, NamesAreQuotedWithControlsWrittenOut) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"EcoRI", "\u201CEcoRI\u201D"},
        {"Caf\xC3\xA9I", "\u201CCaf\xC3\xA9I\u201D"},
        {"\x1B[2J", "\u201C\\x1B[2J\u201D"},
        {"EcoR\x01I\x7F", "\u201CEcoR\\x01I\\x7F\u201D"},
        {"a\tb\r\n", "\u201Ca\\x09b\\x0D\\x0A\u201D"},
        // Not UTF-8: a lone continuation byte, a cut sequence, an overlong form.
        {"\x80x\xE2\x82y\xC0\xAF", "\u201C\\x80x\\xE2\\x82y\\xC0\\xAF\u201D"},
        // C1 controls and bidirectional controls.
        {"\xC2\x85\xC2\x9B"
         "2J",
         "\u201C\\u{0085}\\u{009B}2J\u201D"},
        {"\xE2\x80\xAEIRocE\xE2\x80\xAC", "\u201C\\u{202E}IRocE\\u{202C}\u201D"},
        {"\xE2\x80\x8E\xE2\x80\x8F\xE2\x81\xA6\xE2\x81\xA9",
         "\u201C\\u{200E}\\u{200F}\\u{2066}\\u{2069}\u201D"},
        {"", "\u201C\u201D"},
    };
    // Traces the raw name, which may itself hold the control bytes under test.
    for (const auto& [name, shown] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(quotedName(name), shown);
    }
    // renderReport passes outside names through the same escaping. With names empty, the
    // closest-names tail of setNameUnknown is left off, unlike its table row, which lists two
    // names.
    EXPECT_EQ(renderReport({.code = ReportCode::setNameUnknown, .enzyme = "\x1B[2J", .set = "F"}),
              "Enzyme set \u201CF\u201D: no enzyme \u201C\\x1B[2J\u201D in this release");
}

// Names must not repeat, because scripts tell codes apart by name alone.
TEST(Report, NamesAreUnique) {
    // Collects every name seen so far across the codes.
    std::set<std::string_view> names;
    // insert returns false in second for a name already seen, and the repeated name is streamed
    // into the failure message.
    for (const ReportCode code : allReportCodes())
        EXPECT_TRUE(names.insert(codeName(code)).second) << codeName(code);
}

} // namespace
} // namespace cleavora
