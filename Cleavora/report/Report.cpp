/*
 * Gives every ReportCode its wording in one constexpr switch, which pairs a stable hyphenated name
 * and a ReportKind with a function that turns a Report's fields into one line; kindOf, codeName
 * and renderReport all read that same Declaration. A second switch records, as a bitmask, which
 * Report fields each code carries, and fieldsOf unfolds it in the order of everyField. The list of
 * codes is built at compile time from 0 to lastCode, and a static_assert fails if the value past
 * lastCode has a declaration. printReport renders a report and writes it to standard output.
 */
#include "report/Report.h"

#include "report/Quoting.h"

#include <array>
#include <cstdio>
#include <initializer_list>
#include <optional>

namespace cleavora {

namespace {

// One code's wording: its hyphenated name, its kind, and the function that builds its line. Each
// case's lambda captures nothing, so it converts to this plain function pointer and the whole
// Declaration can be returned from a constexpr function.
struct Declaration {
    std::string_view name;
    ReportKind kind;
    std::string (*line)(const Report&);
};

using enum ReportKind;
using R = const Report&;

// Each name is quoted and escaped by quotedName and joined with ", "; an empty vector gives an
// empty string, and {"EcoRI", "BamHI"} gives “EcoRI”, “BamHI”.
std::string joinedQuoted(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : ", ") + quotedName(name);
    return text;
}

// "1 file", "16 files".
std::string counted(std::size_t count, std::string_view one, std::string_view many) {
    // Only a count of exactly 1 takes the singular, so 0 gives "0 files".
    return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

// One case per code, which the compiler holds to every code; std::nullopt for a value that is
// no code.
constexpr std::optional<Declaration> declaration(ReportCode code) {
    // Every case returns at once, and the unqualified kinds come from the using enum of
    // ReportKind. The closing std::nullopt is reached only for a value outside the enumerators,
    // which is how the static_assert on lastCode tells where the codes end.
    switch (code) {
    case ReportCode::importStatus:
        return Declaration{"import-status", result, [](R r) {
                               // lineCount is the number of lines read and count the number of
                               // enzyme records found.
                               return "File contains " + std::to_string(r.lineCount) +
                                      " lines and " + std::to_string(r.count) + " enzyme records";
                           }};
    case ReportCode::importChooserFailed:
        return Declaration{"import-chooser-failed", failure,
                           [](R r) { return "Failed to import file: " + r.reason; }};
    case ReportCode::readFailed:
        return Declaration{"read-failed", failure,
                           [](R r) { return "Failed to read file: " + r.reason; }};
    case ReportCode::endOfRecord:
        return Declaration{"end-of-record", progress,
                           [](R) { return std::string("End of record"); }};
    case ReportCode::exportChooserFailed:
        return Declaration{"export-chooser-failed", failure,
                           [](R r) { return "Failed to export file: " + r.reason; }};
    case ReportCode::folderChooserFailed:
        return Declaration{"folder-chooser-failed", failure,
                           [](R r) { return "Error selecting folder: " + r.reason; }};
    case ReportCode::folderSelected:
        // The folder path goes in as it is, without quotes or escapes; so do the file paths in
        // every line below that does not call quotedName.
        return Declaration{"folder-selected", progress,
                           [](R r) { return "Selected folder: " + r.file; }};
    case ReportCode::writeFailed:
        return Declaration{"write-failed", failure,
                           [](R r) { return "Failed to write file: " + r.reason; }};
    case ReportCode::fileWritten:
        return Declaration{"file-written", result,
                           [](R r) { return "Successfully wrote data to " + r.file; }};
    case ReportCode::fileWriteFailed:
        // file names the target of the write and reason what stopped it.
        return Declaration{"file-write-failed", failure,
                           [](R r) { return "Error writing data to " + r.file + ": " + r.reason; }};
    case ReportCode::enzymeSkipped:
        // enzyme is inserted unquoted, unlike the enzyme names in the set-name lines below.
        return Declaration{"enzyme-skipped", warning,
                           [](R r) { return "Skipped enzyme " + r.enzyme + ": " + r.reason; }};
    case ReportCode::fileNameTaken:
        return Declaration{"file-name-taken", warning, [](R r) {
                               // wantedFile is the name that was asked for and file the name that
                               // was used instead.
                               return "File name " + r.wantedFile +
                                      " is taken by another supplier; supplier " + r.supplier +
                                      " (" + r.supplierCode + ") goes to " + r.file;
                           }};
    case ReportCode::fileNameShortened:
        return Declaration{"file-name-shortened", warning, [](R r) {
                               // Same fields as fileNameTaken: the wanted name was too long, so
                               // file is the shorter name the supplier's enzymes went to.
                               return "File name " + r.wantedFile + " is too long; supplier " +
                                      r.supplier + " (" + r.supplierCode + ") goes to " + r.file;
                           }};
    case ReportCode::folderNameShortened:
        return Declaration{"folder-name-shortened", warning, [](R r) {
                               // wantedFile is the folder name asked for, file the shortened one
                               // the files go to.
                               return "Folder name " + r.wantedFile +
                                      " is too long; the files go to " + r.file;
                           }};
    case ReportCode::exportCompleted:
        return Declaration{"export-completed", result,
                           [](R) { return std::string("RENZ file export completed"); }};
    case ReportCode::filesSaved:
        return Declaration{"files-saved", result,
                           [](R r) { return "The files were saved to " + r.file; }};
    case ReportCode::setReadFailed:
        return Declaration{"set-read-failed", failure,
                           [](R r) { return "Failed to read enzyme set: " + r.reason; }};
    case ReportCode::setNameCaseOnly:
        return Declaration{"set-name-case-only", warning, [](R r) {
                               // The release's spelling is the first entry of names; an empty
                               // names leaves that part out.
                               return "Enzyme set " + quotedName(r.set) + ": " +
                                      quotedName(r.enzyme) + " is spelled " +
                                      (r.names.empty() ? std::string()
                                                       : quotedName(r.names.front())) +
                                      " in this release";
                           }};
    case ReportCode::setNameUnknown:
        return Declaration{"set-name-unknown", warning, [](R r) {
                               // The closest names follow in parentheses only when names holds
                               // some, each quoted, e.g. (closest: “EcoRI”, “EcoRV”).
                               return "Enzyme set " + quotedName(r.set) + ": no enzyme " +
                                      quotedName(r.enzyme) + " in this release" +
                                      (r.names.empty()
                                           ? std::string()
                                           : " (closest: " + joinedQuoted(r.names) + ")");
                           }};
    case ReportCode::setFileNameTaken:
        return Declaration{"set-file-name-taken", warning, [](R r) {
                               // The set name is quoted and escaped, the two file names are not.
                               return "File name " + r.wantedFile + " is taken; enzyme set " +
                                      quotedName(r.set) + " goes to " + r.file;
                           }};
    case ReportCode::setFileNameShortened:
        return Declaration{"set-file-name-shortened", warning, [](R r) {
                               return "File name " + r.wantedFile + " is too long; enzyme set " +
                                      quotedName(r.set) + " goes to " + r.file;
                           }};
    case ReportCode::staleFile:
        // file is the leftover file's name; the removed and remove-failed codes that follow report
        // what became of such a file.
        return Declaration{"stale-file", warning,
                           [](R r) { return "Left from an earlier export: " + r.file; }};
    case ReportCode::staleFileRemoved:
        return Declaration{"stale-file-removed", result, [](R r) {
                               // file is the leftover that was removed.
                               return "Removed " + r.file + ", left from an earlier export";
                           }};
    case ReportCode::staleFileRemoveFailed:
        return Declaration{"stale-file-remove-failed", failure,
                           [](R r) { return "Failed to remove " + r.file + ": " + r.reason; }};
    case ReportCode::exportIncomplete:
        return Declaration{"export-incomplete", failure, [](R r) {
                               // count is the number of files left unwritten, file the target
                               // folder.
                               return "RENZ file export incomplete: " + std::to_string(r.count) +
                                      " file(s) could not be written to " + r.file;
                           }};
    case ReportCode::notAFolder:
        // file is the path given as the export target.
        return Declaration{"not-a-folder", failure,
                           [](R r) { return "Failed to export: " + r.file + " is not a folder"; }};
    case ReportCode::nothingToExport:
        return Declaration{"nothing-to-export", failure, [](R r) {
                               return "Nothing to export: " + r.file + " holds no enzyme records";
                           }};
    case ReportCode::noEnzymeRecords:
        return Declaration{"no-enzyme-records", failure,
                           [](R r) { return "No enzyme records in " + r.file; }};
    case ReportCode::accessNotGranted:
        return Declaration{"access-not-granted", failure,
                           [](R r) { return "Access to " + r.file + " was not granted"; }};
    case ReportCode::createFolderFailed:
        return Declaration{"create-folder-failed", failure,
                           [](R r) { return "Failed to create the output folder: " + r.reason; }};
    case ReportCode::renzReadFailed:
        return Declaration{"renz-read-failed", failure,
                           [](R r) { return "Failed to read " + r.file + ": " + r.reason; }};
    case ReportCode::notRenzFile:
        return Declaration{"not-renz-file", failure, [](R r) {
                               // Here count carries the byte offset where reading stopped, not a
                               // number of items.
                               return r.file + " is not a valid RENZ file: " + r.reason +
                                      " (at offset " + std::to_string(r.count) + ")";
                           }};
    case ReportCode::standardOutputFailed:
        return Declaration{"standard-output-failed", failure,
                           [](R r) { return "Failed to write to standard output: " + r.reason; }};
    case ReportCode::sameReleaseNumber:
        return Declaration{"same-release-number", warning, [](R r) {
                               // file holds the release number that both inputs share.
                               return "Both files hold release " + r.file +
                                      "; the older one is the one named first";
                           }};
    case ReportCode::releaseSaved:
        // The line is the saved file alone, with no words around it.
        return Declaration{"release-saved", result, [](R r) { return r.file; }};
    case ReportCode::releasePresent:
        return Declaration{"release-present", progress, [](R r) {
                               // file names the release already present; the line points to
                               // --force to fetch it again.
                               return r.file +
                                      " is already here and complete; --force downloads it again";
                           }};
    case ReportCode::downloadFailed:
        return Declaration{"download-failed", failure,
                           [](R r) { return "Failed to download " + r.file + ": " + r.reason; }};
    case ReportCode::downloadNoReleaseNumber:
        return Declaration{"download-no-release-number", failure, [](R r) {
                               return "Failed to download the release: " + r.file +
                                      " holds no release number";
                           }};
    case ReportCode::downloadCutShort:
        return Declaration{"download-cut-short", failure, [](R r) {
                               // count is the number of bytes received before the transfer ended;
                               // reason holds further detail.
                               return "Failed to download " + r.file +
                                      ": the transfer ended after " + std::to_string(r.count) +
                                      " bytes, short of the size the server announced (" +
                                      r.reason + ")";
                           }};
    case ReportCode::downloadTooLarge:
        return Declaration{"download-too-large", failure, [](R r) {
                               // count is the size limit in bytes that the file went past.
                               return "Failed to download " + r.file + ": it is larger than " +
                                      std::to_string(r.count) + " bytes, more than any release";
                           }};
    case ReportCode::downloadStalled:
        return Declaration{"download-stalled", failure, [](R r) {
                               // count is the stall time in seconds.
                               return "Failed to download " + r.file +
                                      ": the transfer stalled (under 1 byte/s for " +
                                      std::to_string(r.count) + " s)";
                           }};
    case ReportCode::downloadNotRelease:
        return Declaration{
            "download-not-release", failure, [](R r) {
                // reason says what in the download failed the check for an enzyme record.
                return "Failed to download " + r.file +
                       ": it holds no enzyme record of a REBASE release in Bairoch format (" +
                       r.reason + ")";
            }};
    case ReportCode::downloadWrongRelease:
        return Declaration{"download-wrong-release", failure, [](R r) {
                               // names holds the release or releases the header names, quoted and
                               // joined; wantedFile is the release that was asked for, inserted as
                               // it is.
                               return "Failed to download " + r.file +
                                      ": its header names release " + joinedQuoted(r.names) +
                                      ", not " + r.wantedFile;
                           }};
    case ReportCode::downloadUnfinished:
        return Declaration{"download-unfinished", failure, [](R r) {
                               // reason gives detail on where the last entry stopped.
                               return "Failed to download " + r.file +
                                      ": its last entry is not closed by // (" + r.reason + ")";
                           }};
    case ReportCode::downloadCancelled:
        return Declaration{"download-cancelled", failure,
                           [](R r) { return "Download of " + r.file + " cancelled"; }};
    case ReportCode::downloadSaveFailed:
        return Declaration{"download-save-failed", failure,
                           [](R r) { return "Failed to save " + r.file + ": " + r.reason; }};
    case ReportCode::downloadProgress:
        return Declaration{"download-progress", progress, [](R r) {
                               // Decimal megabytes with one truncated decimal: 12,345,678 bytes
                               // gives 12345678 / 1000000 = 12 and 12345678 / 100000 % 10 = 3, so
                               // "12.3 MB"; 99,999 bytes gives "0.0 MB".
                               const auto megabytes = [](std::size_t bytes) {
                                   return std::to_string(bytes / 1000000) + "." +
                                          std::to_string(bytes / 100000 % 10) + " MB";
                               };
                               // count is the bytes received so far and lineCount the expected
                               // total; a total of 0 leaves out the " of ..." part.
                               return "Downloaded " + megabytes(r.count) +
                                      (r.lineCount > 0 ? " of " + megabytes(r.lineCount) : "");
                           }};
    case ReportCode::staleFileChanged:
        return Declaration{
            "stale-file-changed", warning, [](R r) {
                // file is a leftover from an earlier export that was kept because it changed
                // between the check and the removal.
                return "Kept " + r.file +
                       ": it changed, or another file took its name, after it was checked";
            }};
    case ReportCode::staleFileKeptAside:
        return Declaration{"stale-file-kept-aside", failure, [](R r) {
                               // wantedFile is the old file's name and file the name it now sits
                               // under.
                               return r.wantedFile +
                                      " was not removed and could not be put "
                                      "back under its name: it is kept as " +
                                      r.file;
                           }};
    case ReportCode::setMatchesNothing:
        return Declaration{"set-matches-nothing", failure, [](R r) {
                               // release is the release number the set's names were matched
                               // against.
                               return "Enzyme set " + quotedName(r.set) +
                                      " not written: no name in " + quotedName(r.set) +
                                      " matches an enzyme of release " + r.release;
                           }};
    case ReportCode::setHoldsNoNames:
        return Declaration{"set-holds-no-names", failure, [](R r) {
                               // The set name appears twice, each time quoted and escaped.
                               return "Enzyme set " + quotedName(r.set) +
                                      " not written: " + quotedName(r.set) +
                                      " holds no enzyme names";
                           }};
    case ReportCode::setAllLeftOut:
        return Declaration{"set-all-left-out", failure, [](R r) {
                               return "Enzyme set " + quotedName(r.set) +
                                      " not written: every enzyme it "
                                      "names needs modified DNA, which this export leaves out";
                           }};
    case ReportCode::fileSelectsNothing:
        return Declaration{"file-selects-nothing", failure, [](R r) {
                               // supplier and supplierCode name the supplier whose file would be
                               // empty; file is that file.
                               return r.file + " not written: supplier " + r.supplier + " (" +
                                      r.supplierCode + ") sells no enzyme this export holds";
                           }};
    case ReportCode::gzipZeroPadding:
        return Declaration{"gzip-zero-padding", warning, [](R r) {
                               // The gzip file name is quoted and escaped here, unlike most file
                               // names in this list.
                               return "Zero bytes after the end of the gzip file " +
                                      quotedName(r.file) + " were passed over";
                           }};
    case ReportCode::setNamesNotLookedFor:
        return Declaration{"set-names-not-looked-for", warning, [](R r) {
                               // count is how many further unknown names are listed without
                               // suggestions.
                               return "Enzyme set " + quotedName(r.set) + ": " +
                                      std::to_string(r.count) +
                                      " more unknown names are listed without the closest names";
                           }};
    case ReportCode::exportFailed:
        return Declaration{"export-failed", failure,
                           [](R) { return std::string("RENZ file export failed"); }};
    case ReportCode::exportPartial:
        return Declaration{"export-partial", failure,
                           [](R) { return std::string("RENZ file export incomplete"); }};
    case ReportCode::filesNotAllSaved:
        return Declaration{"files-not-all-saved", failure,
                           [](R r) { return "Some files could not be saved to " + r.file + "."; }};
    case ReportCode::noFilesSaved:
        return Declaration{"no-files-saved", failure,
                           [](R) { return std::string("No files were saved."); }};
    case ReportCode::exportCounts:
        return Declaration{"export-counts", result, [](R r) {
                               // E.g. count 1 and enzymeCount 16 give "Written: 1 file with 16
                               // enzymes."
                               return "Written: " + counted(r.count, "file", "files") + " with " +
                                      counted(r.enzymeCount, "enzyme", "enzymes") + ".";
                           }};
    case ReportCode::memoryExhausted:
        return Declaration{"memory-exhausted", failure,
                           [](R) { return std::string("There isn\u2019t enough memory."); }};
    case ReportCode::importFailed:
        return Declaration{"import-failed", failure,
                           [](R) { return std::string("Text import failed"); }};
    case ReportCode::noEntriesFound:
        return Declaration{"no-entries-found", failure,
                           [](R) { return std::string("No REBASE entries found"); }};
    case ReportCode::noEntriesIn:
        return Declaration{"no-entries-in", failure, [](R r) {
                               // The file is quoted and escaped, and the sentence ends with a full
                               // stop.
                               return "No REBASE enzyme entries were found in " +
                                      quotedName(r.file) + ".";
                           }};
    case ReportCode::staleFilesNotRemoved:
        return Declaration{"stale-files-not-removed", failure,
                           [](R) { return std::string("Files not removed"); }};
    case ReportCode::staleFilesNotAllRemoved:
        return Declaration{"stale-files-not-all-removed", failure, [](R) {
                               // Ends with a colon and reads no fields.
                               return std::string(
                                   "Some files left from an earlier export could not be removed:");
                           }};
    case ReportCode::staleFilesListed:
        return Declaration{
            "stale-files-listed", warning,
            [](R) { return std::string("Left from an earlier export, not written this time:"); }};
    case ReportCode::sequenceNotOpened:
        return Declaration{"sequence-not-opened", failure,
                           [](R) { return std::string("Sequence not opened"); }};
    case ReportCode::sequenceReadOutOfMemory:
        return Declaration{
            "sequence-read-out-of-memory", failure,
            [](R) { return std::string("There isn\u2019t enough memory to read the sequence."); }};
    case ReportCode::setAdded:
        // Though worded as news, this code is declared a warning.
        return Declaration{"set-added", warning, [](R) { return std::string("Enzyme set added"); }};
    case ReportCode::setNamesNotShown:
        return Declaration{"set-names-not-shown", warning, [](R r) {
                               // Starts with an ellipsis; count is how many names the line stands
                               // for.
                               return "\u2026 and " + std::to_string(r.count) +
                                      " more names not found as they are written";
                           }};
    case ReportCode::setReadOutOfMemory:
        return Declaration{"set-read-out-of-memory", failure, [](R) {
                               return std::string(
                                   "There isn\u2019t enough memory to read the enzyme set.");
                           }};
    case ReportCode::setNotSaved:
        return Declaration{"set-not-saved", failure,
                           [](R) { return std::string("Enzyme set not saved"); }};
    case ReportCode::setSaveOutOfMemory:
        return Declaration{"set-save-out-of-memory", failure, [](R) {
                               return std::string(
                                   "There isn\u2019t enough memory to save the enzyme set.");
                           }};
    case ReportCode::setNotAdded:
        return Declaration{"set-not-added", failure,
                           [](R) { return std::string("Enzyme set not added"); }};
    case ReportCode::releaseNotDownloaded:
        return Declaration{"release-not-downloaded", failure,
                           [](R) { return std::string("Release not downloaded"); }};
    case ReportCode::recentFileNotFound:
        return Declaration{"recent-file-not-found", failure,
                           [](R) { return std::string("Recent file not found"); }};
    case ReportCode::recentFileTakenOff:
        return Declaration{"recent-file-taken-off", warning, [](R r) {
                               return quotedName(r.file) +
                                      " is no longer there, so it was taken off the Open Recent "
                                      "menu.";
                           }};
    case ReportCode::folderNotOpened:
        return Declaration{"folder-not-opened", failure,
                           [](R) { return std::string("The folder could not be opened"); }};
    case ReportCode::folderPathToCopy:
        return Declaration{"folder-path-to-copy", failure, [](R) {
                               // Reads no fields, so the path itself is not part of this line.
                               return std::string(
                                   "No file manager could show the folder. Its path, to copy:");
                           }};
    case ReportCode::updateOffered:
        // release is inserted as it is; updateInto below builds a folder name from it.
        return Declaration{"update-offered", result,
                           [](R r) { return "Update to release " + r.release; }};
    case ReportCode::updateInto:
        return Declaration{
            "update-into", result, [](R r) {
                // The folder name is built from the release between curly quotes; with file empty
                // the line reads "into a folder “Restriction Enzymes R”", otherwise "into
                // “Restriction Enzymes R” in" followed by file.
                const std::string folder = "\u201cRestriction Enzymes " + r.release + "\u201d";
                return "Export release " + r.release + " into " +
                       (r.file.empty() ? "a folder " + folder : folder + " in " + r.file) +
                       ", with the choices of the last export?";
            }};
    case ReportCode::updateSupplierRenamed:
        return Declaration{"update-supplier-renamed", warning, [](R r) {
                               // name() gives an empty string for an index past the end of names,
                               // so fewer than two names yields empty quotes and never an
                               // out-of-range read.
                               const auto name = [&r](std::size_t index) {
                                   return index < r.names.size() ? r.names[index] : std::string();
                               };
                               // names[0] is the supplier's old name and names[1] its new one.
                               return "Supplier " + r.supplierCode + " \u201c" + name(0) +
                                      "\u201d is now \u201c" + name(1) +
                                      "\u201d; its file keeps its check, by its code.";
                           }};
    case ReportCode::updateSetsChanged:
        return Declaration{"update-sets-changed", warning, [](R r) {
                               std::string sets;
                               // The set names are joined with ", " as they are, without quoting.
                               for (const std::string& set : r.names)
                                   sets += (sets.empty() ? "" : ", ") + set;
                               return "The enzymes of these sets changed: " + sets + ".";
                           }};
    case ReportCode::updateLeavesOutModifiedDNA:
        return Declaration{"update-leaves-out-modified-dna", result, [](R) {
                               return std::string("Enzymes that need modified DNA stay left out.");
                           }};
    case ReportCode::usageStandardInputTwice:
        return Declaration{"usage-standard-input-twice", failure, [](R r) {
                               std::string readers;
                               // Each reader is prefixed with "by"; the last of several is joined
                               // with " or ", the others with ", ": {"a", "b", "c"} gives "by a,
                               // by b or by c", and a single reader gives "by a".
                               for (std::size_t reader = 0; reader < r.names.size(); ++reader)
                                   readers += std::string(reader == 0                    ? ""
                                                          : reader + 1 == r.names.size() ? " or "
                                                                                         : ", ") +
                                              "by " + r.names[reader];
                               return "standard input can be read only once: " + readers;
                           }};
    case ReportCode::usageSupplierUnknown:
        return Declaration{"usage-supplier-unknown", failure, [](R r) {
                               std::string list;
                               // Each supplier goes on its own line indented by two spaces; an
                               // empty names shows "(none)" instead.
                               for (const std::string& supplier : r.names)
                                   list += "\n  " + supplier;
                               // supplier is what was given to --supplier and file the release
                               // whose suppliers are listed.
                               return "--supplier " + quotedName(r.supplier) + ": no supplier of " +
                                      r.file +
                                      " has this code or name, or a name that begins with it "
                                      "alone. Its suppliers (code = name):" +
                                      (list.empty() ? "\n  (none)" : list);
                           }};
    case ReportCode::usageSupplierInNeither:
        return Declaration{"usage-supplier-in-neither", failure, [](R r) {
                               // Used when the supplier was looked up in two releases and found in
                               // neither.
                               return "--supplier " + quotedName(r.supplier) +
                                      ": neither release has a supplier of this code or name, or "
                                      "a name that begins with it alone";
                           }};
    case ReportCode::usageSourceRefused:
        return Declaration{"usage-source-refused", failure, [](R r) {
                               // file holds the refused --from argument, quoted and escaped.
                               return "--from " + quotedName(r.file) +
                                      ": only ftp://, https://, http:// and file:// URLs are "
                                      "taken";
                           }};
    case ReportCode::usageCutsRange:
        return Declaration{"usage-cuts-range", failure, [](R r) {
                               // count is the --min-cuts value and lineCount the --max-cuts value.
                               return "--min-cuts " + std::to_string(r.count) +
                                      " is more than --max-cuts " + std::to_string(r.lineCount);
                           }};
    case ReportCode::usageCutsNotSequence:
        return Declaration{"usage-cuts-not-sequence", failure, [](R r) {
                               // file holds the --cuts argument, repeated unquoted after @ in the
                               // suggestion.
                               return "--cuts " + quotedName(r.file) +
                                      " is not a DNA sequence; to read the sequence from the "
                                      "file, give --cuts @" +
                                      r.file;
                           }};
    case ReportCode::usageUnknownOption:
        // reason holds the unrecognised option itself, quoted and escaped.
        return Declaration{"usage-unknown-option", failure,
                           [](R r) { return "unknown option " + quotedName(r.reason); }};
    case ReportCode::usageUnknownCommand:
        return Declaration{"usage-unknown-command", failure,
                           [](R r) { return "unknown command " + quotedName(r.reason); }};
    case ReportCode::usageCommandRequired:
        return Declaration{"usage-command-required", failure, [](R r) {
                               std::string commands;
                               for (const std::string& command : r.names)
                                   commands += (commands.empty() ? "" : ", ") + command;
                               // names lists the accepted commands, joined with ", " unquoted.
                               return "a command is required (" + commands + ")";
                           }};
    // reason is inserted unquoted after the colon.
    case ReportCode::usageCommandFirst:
        return Declaration{"usage-command-first", failure,
                           [](R r) { return "the command comes first: " + r.reason; }};
    }
    return std::nullopt;
}

using FieldSet = unsigned;

// One bit per field, at the field's enumerator value: a field of value 3 sets 1u << 3 = 8. Each
// value must stay below the bit width of unsigned, or the shift is undefined.
constexpr FieldSet fieldSet(std::initializer_list<ReportField> fields) {
    FieldSet set = 0;
    for (const ReportField field : fields)
        set |= 1u << static_cast<unsigned>(field);
    return set;
}

// The fields each code carries, which the compiler holds to every code.
constexpr FieldSet fieldsOfCode(ReportCode code) {
    // Codes that carry the same fields share one return through grouped case labels; a code with
    // no fields returns 0.
    switch (code) {
    case ReportCode::importStatus:
    case ReportCode::downloadProgress:
        // Both codes read count and lineCount with different meanings: records and lines for
        // importStatus, bytes received and expected total for downloadProgress.
        return fieldSet({ReportField::count, ReportField::lineCount});
    case ReportCode::importChooserFailed:
    case ReportCode::readFailed:
    case ReportCode::exportChooserFailed:
    case ReportCode::folderChooserFailed:
    case ReportCode::writeFailed:
    case ReportCode::setReadFailed:
    case ReportCode::createFolderFailed:
    case ReportCode::standardOutputFailed:
        return fieldSet({ReportField::reason});
    case ReportCode::endOfRecord:
    case ReportCode::exportCompleted:
        return 0;
    case ReportCode::folderSelected:
    case ReportCode::filesSaved:
    case ReportCode::staleFile:
    case ReportCode::staleFileRemoved:
    case ReportCode::notAFolder:
    case ReportCode::nothingToExport:
    case ReportCode::noEnzymeRecords:
    case ReportCode::accessNotGranted:
    case ReportCode::sameReleaseNumber:
    case ReportCode::releaseSaved:
    case ReportCode::releasePresent:
    case ReportCode::downloadNoReleaseNumber:
    case ReportCode::downloadCancelled:
    case ReportCode::staleFileChanged:
    case ReportCode::gzipZeroPadding:
        return fieldSet({ReportField::file});
    case ReportCode::fileWritten:
        // fileWritten carries both counts as well as the file, though its line reads only the
        // file.
        return fieldSet({ReportField::file, ReportField::count, ReportField::enzymeCount});
    case ReportCode::fileWriteFailed:
    case ReportCode::staleFileRemoveFailed:
    case ReportCode::renzReadFailed:
    case ReportCode::downloadFailed:
    case ReportCode::downloadNotRelease:
    case ReportCode::downloadUnfinished:
    case ReportCode::downloadSaveFailed:
        return fieldSet({ReportField::file, ReportField::reason});
    case ReportCode::enzymeSkipped:
        return fieldSet({ReportField::enzyme, ReportField::reason});
    case ReportCode::fileNameTaken:
    case ReportCode::fileNameShortened:
        return fieldSet({ReportField::file, ReportField::supplier, ReportField::supplierCode,
                         ReportField::wantedFile});
    case ReportCode::folderNameShortened:
    case ReportCode::staleFileKeptAside:
        return fieldSet({ReportField::file, ReportField::wantedFile});
    case ReportCode::setNameCaseOnly:
    case ReportCode::setNameUnknown:
        return fieldSet({ReportField::enzyme, ReportField::set, ReportField::names});
    case ReportCode::setFileNameTaken:
    case ReportCode::setFileNameShortened:
        return fieldSet({ReportField::file, ReportField::wantedFile, ReportField::set});
    case ReportCode::exportIncomplete:
    case ReportCode::downloadTooLarge:
    case ReportCode::downloadStalled:
        return fieldSet({ReportField::file, ReportField::count});
    case ReportCode::notRenzFile:
    case ReportCode::downloadCutShort:
        // notRenzFile's count is a byte offset, downloadCutShort's a number of bytes received.
        return fieldSet({ReportField::file, ReportField::reason, ReportField::count});
    case ReportCode::downloadWrongRelease:
        return fieldSet({ReportField::file, ReportField::wantedFile, ReportField::names});
    case ReportCode::setMatchesNothing:
        return fieldSet({ReportField::file, ReportField::set, ReportField::release});
    case ReportCode::setHoldsNoNames:
    case ReportCode::setAllLeftOut:
        return fieldSet({ReportField::file, ReportField::set});
    case ReportCode::fileSelectsNothing:
        return fieldSet({ReportField::file, ReportField::supplier, ReportField::supplierCode});
    case ReportCode::exportCounts:
        return fieldSet({ReportField::count, ReportField::enzymeCount});
    case ReportCode::filesNotAllSaved:
        return fieldSet({ReportField::file});
    case ReportCode::noEntriesIn:
    case ReportCode::recentFileTakenOff:
        return fieldSet({ReportField::file});
    case ReportCode::setNamesNotShown:
        return fieldSet({ReportField::count});
    case ReportCode::usageStandardInputTwice:
    case ReportCode::usageCommandRequired:
        return fieldSet({ReportField::names});
    case ReportCode::usageSupplierUnknown:
        return fieldSet({ReportField::file, ReportField::supplier, ReportField::names});
    case ReportCode::usageSupplierInNeither:
        return fieldSet({ReportField::supplier});
    case ReportCode::usageSourceRefused:
    case ReportCode::usageCutsNotSequence:
        return fieldSet({ReportField::file});
    case ReportCode::usageCutsRange:
        return fieldSet({ReportField::count, ReportField::lineCount});
    case ReportCode::usageUnknownOption:
    case ReportCode::usageUnknownCommand:
    case ReportCode::usageCommandFirst:
        return fieldSet({ReportField::reason});
    case ReportCode::updateOffered:
        return fieldSet({ReportField::release});
    case ReportCode::updateInto:
        return fieldSet({ReportField::file, ReportField::release});
    case ReportCode::updateSupplierRenamed:
        return fieldSet({ReportField::supplierCode, ReportField::names});
    case ReportCode::updateSetsChanged:
        return fieldSet({ReportField::names});
    case ReportCode::sequenceNotOpened:
    case ReportCode::sequenceReadOutOfMemory:
    case ReportCode::setAdded:
    case ReportCode::setReadOutOfMemory:
    case ReportCode::setNotSaved:
    case ReportCode::setSaveOutOfMemory:
    case ReportCode::setNotAdded:
    case ReportCode::releaseNotDownloaded:
    case ReportCode::recentFileNotFound:
    case ReportCode::folderNotOpened:
    case ReportCode::folderPathToCopy:
    case ReportCode::updateLeavesOutModifiedDNA:
    case ReportCode::importFailed:
    case ReportCode::noEntriesFound:
    case ReportCode::staleFilesNotRemoved:
    case ReportCode::staleFilesNotAllRemoved:
    case ReportCode::staleFilesListed:
    case ReportCode::exportFailed:
    case ReportCode::exportPartial:
    case ReportCode::memoryExhausted:
    case ReportCode::noFilesSaved:
        return 0;
    case ReportCode::setNamesNotLookedFor:
        return fieldSet({ReportField::count, ReportField::set});
    }
    // Only a value outside the enumerators gets here, and it carries no fields.
    return 0;
}

// Every ReportField once; its order is the order fieldsOf returns, and a field left out of it
// would never be returned by fieldsOf even when a mask has its bit.
constexpr std::array<ReportField, 12> everyField{
    ReportField::file,         ReportField::enzyme,      ReportField::reason,
    ReportField::count,        ReportField::lineCount,   ReportField::supplier,
    ReportField::supplierCode, ReportField::wantedFile,  ReportField::set,
    ReportField::names,        ReportField::enzymeCount, ReportField::release,
};

// Must name the enumerator with the highest value.
constexpr ReportCode lastCode = ReportCode::usageCommandFirst;
// The number of codes, on condition that they run from 0 to lastCode with no gaps.
constexpr std::size_t codeCount = static_cast<std::size_t>(lastCode) + 1;
// Fails to compile if the value just past lastCode has a declaration, as happens when a code is
// added after lastCode without moving lastCode.
static_assert(!declaration(static_cast<ReportCode>(codeCount)), "lastCode is the last code");

// Filled at compile time so that entry i is the code of value i.
constexpr std::array<ReportCode, codeCount> codes = [] {
    std::array<ReportCode, codeCount> all{};
    for (std::size_t index = 0; index < all.size(); ++index)
        all[index] = static_cast<ReportCode>(index);
    return all;
}();

// Precondition: code is one of the enumerators, the only values for which declaration holds a
// Declaration to dereference.
Declaration declarationOf(ReportCode code) noexcept {
    return *declaration(code);
}

} // namespace

// The same Declaration drives this, codeName and renderReport, so a code's kind, name and line
// come from one case.
ReportKind kindOf(ReportCode code) noexcept {
    return declarationOf(code).kind;
}

// The view refers to a string literal, so it stays valid for the program's lifetime.
std::string_view codeName(ReportCode code) noexcept {
    return declarationOf(code).name;
}

// Calls the code's line function on the whole report; that function reads only the fields its
// wording needs.
std::string renderReport(const Report& report) {
    return declarationOf(report.code).line(report);
}

// Tests each field of everyField against the code's mask, so the result follows everyField's
// order, not the order the fields were listed in fieldsOfCode; a code with mask 0 gives an empty
// vector.
std::vector<ReportField> fieldsOf(ReportCode code) {
    std::vector<ReportField> fields;
    for (const ReportField field : everyField)
        if ((fieldsOfCode(code) & fieldSet({field})) != 0)
            fields.push_back(field);
    return fields;
}

// The names match the ReportField enumerators as written; "field" covers a value outside them.
std::string_view fieldName(ReportField field) noexcept {
    switch (field) {
    case ReportField::file:
        return "file";
    case ReportField::enzyme:
        return "enzyme";
    case ReportField::reason:
        return "reason";
    case ReportField::count:
        return "count";
    case ReportField::lineCount:
        return "lineCount";
    case ReportField::supplier:
        return "supplier";
    case ReportField::supplierCode:
        return "supplierCode";
    case ReportField::wantedFile:
        return "wantedFile";
    case ReportField::set:
        return "set";
    case ReportField::names:
        return "names";
    case ReportField::enzymeCount:
        return "enzymeCount";
    case ReportField::release:
        return "release";
    }
    return "field";
}

// A view of the compile-time array, valid for the whole run, listing each code once in value
// order.
std::span<const ReportCode> allReportCodes() noexcept {
    return codes;
}

// Writes exactly line.size() bytes, so the view need not end in a null byte, then a newline, to
// stdout.
void printLine(std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
}

// Renders one report and prints it on its own line.
void printReport(const Report& report) {
    printLine(renderReport(report));
}

} // namespace cleavora
