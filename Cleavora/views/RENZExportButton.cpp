/*
 * The tool button wraps one action, on Ctrl+E, that runs choose. choose asks Dialogs for a folder;
 * exportOutcome then reports a chooser error, or exports the chosen files through the view model
 * and shows an alert built from the log's reports. Stale files named in that alert are removed
 * only if the user agrees. The two flags are true while the folder chooser or the completion alert
 * is open, and refresh keeps the action enabled only with enzymes and a chosen file.
 */
#include "RENZExportButton.h"

#include "BusyCursor.h"
#include "Locations.h"
#include "SupplierFilesModel.h"

#include <QAction>
#include <QStyle>

#include <string>
#include <variant>

namespace cleavora {

RENZExportButton::RENZExportButton(REBaseViewModel& viewModel, Dialogs& dialogs, OperationLog& log,
                                   SupplierFilesModel& files, QWidget* parent)
    : QToolButton(parent), rebaseViewModel_(viewModel), dialogs_(dialogs), log_(log), files_(files),
      action_(new QAction(QIcon::fromTheme(QStringLiteral("document-export"),
                                           style()->standardIcon(QStyle::SP_DialogSaveButton)),
                          tr("Export .renz"), this)) {
    action_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    connect(action_, &QAction::triggered, this, &RENZExportButton::choose);
    setDefaultAction(action_);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    refresh();
}

QAction* RENZExportButton::exportAction() const {
    return action_;
}

bool RENZExportButton::isPresented() const {
    return isPresented_;
}

bool RENZExportButton::isCompletePresented() const {
    return isCompletePresented_;
}

void RENZExportButton::choose() {
    // choose can be called directly, not only through the action, so it checks refresh's
    // conditions again and refuses to open a second chooser.
    if (isPresented_ || rebaseViewModel_.reEnzymes().empty() || !files_.choosesAnyFile())
        return;
    isPresented_ = true;
    const std::optional<ChooserOutcome> outcome =
        dialogs_.chooseFolder(window(), chosenFolder_.isEmpty() ? startFolder_ : chosenFolder_);
    isPresented_ = false;
    if (outcome)
        exportOutcome(*outcome);
}

void RENZExportButton::exportOutcome(const ChooserOutcome& outcome) {
    // The log starts empty, so the alert shows only this export's reports.
    log_.begin();
    if (const auto* error = std::get_if<FileError>(&outcome)) {
        rebaseViewModel_.report()(
            {.code = ReportCode::folderChooserFailed, .reason = describe(*error)});
        return;
    }
    // The folder is remembered before the export runs, so the next chooser starts there even if
    // the export fails.
    setChosenFolder(fromUtf8(path(std::get<Location>(outcome))));
    emit folderChosen(chosenFolder_);
    ExportOutcome exported;
    {
        // The busy cursor covers the reload and the export, not the alert that follows.
        const BusyCursor busy;
        // A choice made for another list would pick the wrong files.
        files_.reload();
        exported = rebaseViewModel_.handleExportResult(outcome, files_.choice());
    }
    rebaseViewModel_.report()({.code = ReportCode::folderSelected,
                               .file = lastPathComponent(std::get<Location>(outcome))});
    isCompletePresented_ = true;
    const Alert alert = exportAlert(
        exported, rebaseViewModel_.exportedLocation().value_or(std::string()), log_.reports());
    // The stale files are named in the alert; they go only when the user says so.
    if (exported.staleFiles.empty())
        dialogs_.showAlert(window(), alert);
    else if (dialogs_.askAlert(window(), alert, tr("Remove Them")))
        removeStaleFiles(exported.staleFiles);
    isCompletePresented_ = false;
}

void RENZExportButton::refresh() {
    action_->setEnabled(!rebaseViewModel_.reEnzymes().empty() && files_.choosesAnyFile());
}

void RENZExportButton::setStartFolder(const QString& folder) {
    startFolder_ = folder;
}

QString RENZExportButton::chosenFolder() const {
    return chosenFolder_;
}

void RENZExportButton::setChosenFolder(const QString& folder) {
    chosenFolder_ = folder;
}

void RENZExportButton::removeStaleFiles(const std::vector<std::string>& names) {
    // The log's size before the removal marks where this removal's reports begin, so only its
    // failures and warnings are gathered.
    const std::size_t before = log_.reports().size();
    const std::optional<std::string>& folder = rebaseViewModel_.exportedLocation();
    // Nothing is shown when there is no exported folder or when the removal succeeds.
    if (!folder || rebaseViewModel_.removeStaleFiles(Location(*folder), names))
        return;
    std::vector<Report> failures;
    for (std::size_t report = before; report < log_.reports().size(); ++report)
        if (const ReportKind kind = kindOf(log_.reports()[report].code);
            kind == ReportKind::failure || kind == ReportKind::warning)
            failures.push_back(log_.reports()[report]);
    dialogs_.showAlert(window(), removalFailureAlert(failures));
}

} // namespace cleavora
