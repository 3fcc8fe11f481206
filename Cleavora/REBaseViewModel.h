#pragma once

// The converter state of one window: the imported text, its lines, the enzyme list, where the
// last export went and a status line, with the import and export operations that change them.
// Assigning an announced property (content, lines, reEnzymes, exportedLocation, release) first
// notifies every subscriber, then stores the value; status announces nothing. The object belongs to
// the main thread; released elsewhere, it hands the release of its properties to the main thread.

#include "export/ExportFiles.h"
#include "platform/FileServices.h"
#include "platform/MainThread.h"
#include "rebase/Records.h"
#include "rebase/ReleaseFacts.h"
#include "report/Report.h"
#include "text/LineList.h"
#include "text/SharedText.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace cleavora {

struct PreparedEnzymes;
struct FileExport;

inline constexpr std::string_view initialStatus =
    "Choose a text REBase file to import and convert!";

// What the converter needs of its surroundings; every member has a working default.
struct ViewModelServices {
    std::shared_ptr<FileServices> files = std::make_shared<LocalFileServices>();
    ReportSink report = printReport;
    // Null: the thread that creates the object is its main thread, and the work handed to it waits
    // in MainThreadQueue::ofThisThread() of that thread.
    std::shared_ptr<MainThread> mainThread;
    // False for a shell that never shows the lines: an import then reads the file in pieces and
    // keeps only the count of its lines (for the status line); content() and lines() stay empty.
    bool keepLines = true;
};

// The warning that tells the user of what a read passed over.
[[nodiscard]] Report noticeReport(const ReadNotice& notice);

// How an import ended, for shells that tell their user more than the printed lines.
struct ImportOutcome {
    bool succeeded = false;
    // The failure reported; none when nothing was reported.
    std::optional<Report> failure;
    // Whether the file held an EMBL entry, so that its enzyme list replaced the previous one.
    bool foundEntries = false;
    // How many lines the file held, kept or not (ViewModelServices::keepLines).
    std::size_t lineCount = 0;
};

// How an export ended.
struct ExportOutcome {
    enum class Result {
        Completed,  // every file of the export was written
        Incomplete, // the output folder exists but at least one file could not be written
        Failed,     // nothing was written (no access, not a folder, no output folder)
    };
    Result result = Result::Completed;
    // The failures reported, in order.
    std::vector<Report> problems;
    // The files written, and the enzymes they hold (each counted once, however many files hold it).
    std::size_t filesWritten = 0;
    std::size_t enzymesWritten = 0;
    // After an export that left files out: the RENZ files in the output folder that an export of
    // this list writes and this one did not, by name. Each was reported.
    std::vector<std::string> staleFiles = {};
};

class REBaseViewModel {
public:
    using SubscriptionId = std::size_t;
    // The announced properties; a change notice names the one about to change.
    enum class Property { content, lines, reEnzymes, exportedLocation, release };

    explicit REBaseViewModel(ViewModelServices services = {});
    ~REBaseViewModel();
    REBaseViewModel(const REBaseViewModel&) = delete;
    REBaseViewModel& operator=(const REBaseViewModel&) = delete;

    // Change notification.
    [[nodiscard]] SubscriptionId subscribe(std::function<void(Property)> objectWillChange);
    [[nodiscard]] SubscriptionId subscribe(std::function<void()> objectWillChange);
    void unsubscribe(SubscriptionId id);

    // Properties. The elements of lines() are slices of content().
    [[nodiscard]] std::string_view content() const;
    [[nodiscard]] const LineList& lines() const;
    [[nodiscard]] const std::vector<REEnzyme>& reEnzymes() const;
    // The output folder of the last export that made one; none before.
    [[nodiscard]] const std::optional<std::string>& exportedLocation() const;
    [[nodiscard]] const std::string& status() const;
    // The facts of the release whose enzyme list reEnzymes() holds, set with it by an import.
    [[nodiscard]] const ReleaseFacts& release() const;
    void setContent(SharedText value);
    void setLines(LineList value);
    void setREEnzymes(std::vector<REEnzyme> value);
    void setExportedLocation(std::string value);
    void setStatus(std::string value);
    void setRelease(ReleaseFacts value);

    // Where this object prints its lines.
    [[nodiscard]] const ReportSink& report() const;

    // Text import.
    ImportOutcome handleImportResult(const ChooserOutcome& outcome);
    ImportOutcome readREBaseFile(const Location& location);
    void createLines();
    [[nodiscard]] std::vector<EMBLRecord> createEMBLRecords() const;

    // RENZ output.
    // Both write the files of exportFiles(reEnzymes()) that `choice` keeps, in order.
    ExportOutcome handleExportResult(const ChooserOutcome& outcome, const FileChoice& choice = {});
    ExportOutcome exportRENZFiles(const Location& folder, const FileChoice& choice = {});
    // Removes from `outputFolder` the files of `names` that are still regular RENZ files, nothing
    // else, and reports each: a file is checked and then removed only if it is still the one that
    // was checked. Returns false when a file so checked was not removed.
    bool removeStaleFiles(const Location& outputFolder, const std::vector<std::string>& names);
    // Returns whether the file was written.
    bool writeRENZFile(const std::vector<REEnzyme>& enzymes, const Location& location);

private:
    struct Properties;

    void announce(Property property);

    // The export's steps as exportRENZFiles runs them, on an enzyme list prepared once for all
    // its files. exportFile reports how a set's names met the list and where a file went whose
    // name was taken, and tells what it selected and what failed; writeRENZFile returns the
    // report of a failed write.
    FileExport exportFile(const Location& folder, const ExportFile& file,
                          const PreparedEnzymes& prepared);
    // The files of `exported` in `outputFolder` that are stale after an export that wrote
    // `written` and failed `failed`, all by file name.
    std::vector<std::string> findStaleFiles(const Location& outputFolder,
                                            const std::vector<ExportFile>& exported,
                                            const std::set<std::string>& written,
                                            const std::set<std::string>& failed);
    std::optional<Report> writeRENZFile(const PreparedEnzymes& prepared,
                                        std::span<const std::size_t> selection,
                                        const Location& location);

    ViewModelServices services_;
    std::unique_ptr<Properties> properties_;
    std::vector<std::pair<SubscriptionId, std::function<void(Property)>>> subscribers_;
    SubscriptionId nextSubscription_ = 0;
};

} // namespace cleavora
