/*
 * Builds the converter's main window and routes the user's actions to the REBaseViewModel it owns.
 * A stacked page switches between a start placeholder and a splitter. The splitter holds the
 * import summary and tabs for the enzyme table, the imported lines and, after a comparison, the
 * release changes. The toolbar buttons and menus act on that same view model and operation log.
 * Each observed change runs refresh, which rereads every view and chooses the page. Enzyme sets,
 * release downloads and release comparisons are handled here, and problems are reported through
 * Dialogs alerts.
 */
#include "ContentView.h"

#include "Alert.h"
#include "BusyCursor.h"
#include "DownloadDialog.h"
#include "DroppedFile.h"
#include "EnzymeTable.h"
#include "EnzymeTableModel.h"
#include "ImportSummary.h"
#include "LinesModel.h"
#include "Locations.h"
#include "QtMainThread.h"
#include "RENZExportButton.h"
#include "RecentFilesMenu.h"
#include "ReleaseUpdate.h"
#include "RememberedChoices.h"
#include "StartPlaceholder.h"
#include "SupplierFilesModel.h"
#include "TextImportButton.h"
#include "text/UnicodeText.h"

#include "export/EnzymeSets.h"
#include "platform/MemoryExhaustion.h"
#include "rebase/ReleaseComparison.h"

#include "ReleaseDownload.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLabel>
#include <QListView>
#include <QMenuBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace cleavora {

namespace {

// An alert lists at most this many of a set's names that were not matched exactly.
constexpr std::size_t setWarningsShown = 20;

// The window's log sees every printed line, and work handed to the main thread runs on the event
// loop.
ViewModelServices windowServices(ViewModelServices services, OperationLog& log) {
    services.report = log.tee(std::move(services.report));
    // A main-thread service supplied by the caller is kept; only a missing one is replaced.
    if (!services.mainThread)
        services.mainThread = std::make_shared<QtMainThread>();
    return services;
}

} // namespace

// A null remembered state is replaced with a fresh one, so remembered_ is never null after
// construction.
ContentView::ContentView(std::shared_ptr<Dialogs> dialogs, ViewModelServices services,
                         std::shared_ptr<RememberedState> remembered, QWidget* parent)
    : QMainWindow(parent), dialogs_(std::move(dialogs)),
      remembered_(remembered ? std::move(remembered) : std::make_shared<RememberedState>()),
      viewModel_(windowServices(std::move(services), log_)), observer_(viewModel_) {
    setWindowIcon(QIcon(QStringLiteral(":/cleavora/cleavora.svg")));
    setAcceptDrops(true);
    // The order matters. buildToolBar hands summary_'s files model to the export button, and
    // buildMenus uses both buttons' actions, so the layout must exist first.
    buildLayout();
    buildToolBar();
    buildMenus();
    // Each observed change of the view model runs refresh.
    connect(&observer_, &ViewModelObserver::changed, this, &ContentView::refresh);
    connect(importButton_, &TextImportButton::importStarting, this,
            &ContentView::showImportStarting);
    // An import that failed announces nothing, yet the status must not stay "Importing".
    connect(importButton_, &TextImportButton::importFinished, this, [this](bool succeeded) {
        if (!succeeded)
            statusLine_->setText(fromUtf8(viewModel_.status()));
    });
    connect(summary_, &ImportSummary::addSetRequested, this, &ContentView::addEnzymeSet);
    connect(enzymeTable_, &EnzymeTable::saveSetRequested, this, &ContentView::saveEnzymeSet);
    // The table shows what the files hold: the summary takes the choice first.
    connect(summary_->modifiedDNABox(), &QCheckBox::toggled, this,
            [this] { enzymeTable_->setEnzymeFilter(summary_->files()->enzymeFilter()); });
    // The sequence chooser starts in the import folder. Cancelling does nothing, and a chooser
    // error becomes a warning instead of opening a file.
    connect(enzymeTable_, &EnzymeTable::openSequenceRequested, this, [this] {
        const std::optional<ChooserOutcome> chosen =
            dialogs_->chooseSequenceFile(this, importButton_->startFolder());
        if (!chosen)
            return;
        if (const auto* error = std::get_if<FileError>(&*chosen))
            return warn(reportText({.code = ReportCode::sequenceNotOpened}),
                        fromUtf8(describe(*error)));
        enzymeTable_->openSequenceFile(std::get<Location>(*chosen));
    });
    // Checking or unchecking a supplier file refreshes the export button.
    connect(summary_->files(), &SupplierFilesModel::choiceChanged, exportButton_,
            &RENZExportButton::refresh);
    // The placeholder needs the import and download actions, so it is made after the toolbar and
    // menus. It goes in as page 0, before the list page.
    placeholder_ = new StartPlaceholder(importButton_->importAction(), downloadAction_, pages_);
    pages_->insertWidget(0, placeholder_);
    // The first refresh fills every view and chooses between the placeholder and the list page.
    // false means no lines were replaced, so nothing scrolls.
    refresh(false);
    resize(1000, 640);
    new RememberedChoices(*this, *remembered_);
}

ContentView::~ContentView() {
    // The child widgets would outlive the converter state; the views must not read it on their way
    // out.
    delete takeCentralWidget();
}

REBaseViewModel& ContentView::viewModel() {
    return viewModel_;
}
QLabel* ContentView::statusLine() const {
    return statusLine_;
}
QListView* ContentView::lineList() const {
    return lineList_;
}
ImportSummary* ContentView::summary() const {
    return summary_;
}
EnzymeTable* ContentView::enzymeTable() const {
    return enzymeTable_;
}
QTabWidget* ContentView::tabs() const {
    return tabs_;
}
TextImportButton* ContentView::importButton() const {
    return importButton_;
}
RENZExportButton* ContentView::exportButton() const {
    return exportButton_;
}
QAction* ContentView::newWindowAction() const {
    return newWindowAction_;
}
RecentFilesMenu* ContentView::recentFilesMenu() const {
    return recentFilesMenu_;
}
QAction* ContentView::findAction() const {
    return findAction_;
}
QAction* ContentView::aboutAction() const {
    return aboutAction_;
}
QAction* ContentView::copyLinesAction() const {
    return copyLinesAction_;
}
StartPlaceholder* ContentView::placeholder() const {
    return placeholder_;
}
QAction* ContentView::downloadAction() const {
    return downloadAction_;
}
// Null until the first download request.
DownloadDialog* ContentView::downloadDialog() const {
    return downloadDialog_;
}
QAction* ContentView::compareAction() const {
    return compareAction_;
}
// Stays null until showChanges first adds the Changes tab.
ReleaseChangesView* ContentView::changesView() const {
    return changesView_;
}

void ContentView::buildLayout() {
    auto* root = new QWidget(this);
    auto* layout = new QVBoxLayout(root);

    statusLine_ = new QLabel(root);
    statusLine_->setTextFormat(Qt::PlainText);
    statusLine_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(statusLine_);

    auto* splitter = new QSplitter(Qt::Horizontal, root);
    splitter->setChildrenCollapsible(false);
    // The summary, the table and the lines model all read the one view model, so they show one
    // state.
    summary_ = new ImportSummary(viewModel_, splitter);
    tabs_ = new QTabWidget(splitter);
    enzymeTable_ = new EnzymeTable(viewModel_, tabs_);
    tabs_->addTab(enzymeTable_, tr("Enzymes"));

    linesModel_ = new LinesModel(viewModel_, this);
    lineList_ = new QListView(tabs_);
    // Uniform item sizes spare the list from measuring every one of many lines. The fixed font
    // keeps the record text's columns aligned.
    lineList_->setUniformItemSizes(true);
    lineList_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    lineList_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lineList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lineList_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lineList_->setModel(linesModel_);
    copyLinesAction_ = new QAction(tr("Copy Lines"), lineList_);
    copyLinesAction_->setShortcut(QKeySequence::Copy);
    // WidgetShortcut limits the Copy shortcut to the line list when it has focus, so copying in
    // other widgets is left alone.
    copyLinesAction_->setShortcutContext(Qt::WidgetShortcut);
    connect(copyLinesAction_, &QAction::triggered, this, &ContentView::copySelectedLines);
    lineList_->addAction(copyLinesAction_);
    lineList_->setContextMenuPolicy(Qt::ActionsContextMenu);
    tabs_->addTab(lineList_, tr("Lines"));

    splitter->addWidget(summary_);
    splitter->addWidget(tabs_);
    // The tabs take any extra width; the starting split gives the summary the narrower 300.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({300, 700});
    pages_ = new QStackedWidget(root);
    // listPage_ keeps the splitter so that refresh can switch between it and the placeholder.
    listPage_ = splitter;
    pages_->addWidget(splitter);
    layout->addWidget(pages_, 1);

    setCentralWidget(root);
}

void ContentView::buildToolBar() {
    auto* toolBar = addToolBar(tr("Convert"));
    toolBar->setMovable(false);
    toolBar->setFloatable(false);
    // Hiding the toggle action takes the toolbar out of the context menu, so it cannot be hidden;
    // it can't be moved or floated either.
    toolBar->toggleViewAction()->setVisible(false);
    // Both buttons share the window's view model, dialogs and log. The export button also reads
    // the summary's supplier files model.
    importButton_ = new TextImportButton(viewModel_, *dialogs_, log_, toolBar);
    exportButton_ = new RENZExportButton(viewModel_, *dialogs_, log_, *summary_->files(), toolBar);
    toolBar->addWidget(importButton_);
    toolBar->addWidget(exportButton_);
}

void ContentView::buildMenus() {
    QMenu* file = menuBar()->addMenu(tr("&File"));
    // New Window only emits newWindowRequested; the window group opens the new window.
    newWindowAction_ = file->addAction(tr("New Window"), this, &ContentView::newWindowRequested);
    newWindowAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    file->addSeparator();
    file->addAction(importButton_->importAction());
    recentFilesMenu_ = new RecentFilesMenu(*remembered_, *dialogs_, this);
    // A recent file is imported the same way as a file chosen in the dialog.
    connect(recentFilesMenu_, &RecentFilesMenu::fileChosen, this, [this](const QString& name) {
        importButton_->importOutcome(locationFromLocalFile(name));
    });
    file->addMenu(recentFilesMenu_);
    downloadAction_ = file->addAction(
        QIcon::fromTheme(QStringLiteral("download"), style()->standardIcon(QStyle::SP_ArrowDown)),
        tr("Download Current Release\u2026"), this, &ContentView::downloadRelease);
    compareAction_ =
        file->addAction(tr("Compare With Release\u2026"), this, &ContentView::compareWithRelease);
    file->addAction(exportButton_->exportAction());
    file->addSeparator();
    QAction* close = file->addAction(tr("Close"), this, &QWidget::close);
    close->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
    // Close closes only this window. Quit asks every window to close, and QuitRole lets the
    // platform move it to its usual menu place.
    QAction* quit = file->addAction(tr("Quit"), qApp, &QApplication::closeAllWindows);
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    quit->setMenuRole(QAction::QuitRole);

    QMenu* edit = menuBar()->addMenu(tr("&Edit"));
    findAction_ = edit->addAction(tr("Find Enzymes"), this, &ContentView::findEnzymes);
    findAction_->setShortcut(QKeySequence::Find);

    QMenu* help = menuBar()->addMenu(tr("&Help"));
    aboutAction_ = help->addAction(tr("About Cleavora"), this,
                                   [this] { dialogs_->showAlert(this, aboutAlert()); });
    aboutAction_->setMenuRole(QAction::AboutRole);
}

void ContentView::refresh(bool linesReplaced) {
    statusLine_->setText(fromUtf8(viewModel_.status()));
    linesModel_->reload(linesReplaced);
    // Only replaced lines scroll the list back to the top; other changes keep its position.
    if (linesReplaced)
        lineList_->scrollToTop();
    enzymeTable_->reload();
    const QFileInfo listFile(importButton_->listFile());
    // The summary gets the list file's name without its path, together with the list's date and
    // record count.
    summary_->reload(listFile.fileName(), importButton_->listDate(),
                     importButton_->listRecordCount());
    const QString linesFile = QFileInfo(importButton_->linesFile()).fileName();
    tabs_->setTabText(tabs_->indexOf(lineList_),
                      linesFile.isEmpty() ? tr("Lines") : tr("Lines of %1").arg(linesFile));
    // Exports start in the folder of the list file, or with no preset folder when the list has no
    // file.
    exportButton_->setStartFolder(listFile.fileName().isEmpty() ? QString()
                                                                : listFile.absolutePath());
    exportButton_->refresh();
    // The list page shows once there are imported lines or enzymes; until then the placeholder
    // offers import and download.
    const bool started = !importButton_->linesFile().isEmpty() || !viewModel_.reEnzymes().empty();
    pages_->setCurrentWidget(started ? listPage_ : static_cast<QWidget*>(placeholder_));
    // Comparing needs a loaded list, so the action stays disabled until there are enzymes.
    compareAction_->setEnabled(!viewModel_.reEnzymes().empty());
    const QString listName = importButton_->listName();
    // Example: a list named N gives the title "N — Cleavora"; with no name the title is just
    // "Cleavora".
    setWindowTitle(listName.isEmpty() ? tr("Cleavora") : tr("%1 \u2014 Cleavora").arg(listName));
}

void ContentView::showImportStarting(const QString& fileName) {
    statusLine_->setText(tr("Importing %1\u2026").arg(fileName));
    // The import blocks the event loop; the status is painted before it starts.
    statusLine_->repaint();
}

void ContentView::addEnzymeSet() {
    const std::optional<ChooserOutcome> chosen =
        dialogs_->chooseSetFile(this, importButton_->startFolder());
    if (!chosen)
        return;
    if (const auto* error = std::get_if<FileError>(&*chosen))
        return warnSetNotAdded(describe(*error));
    addEnzymeSetFile(std::get<Location>(*chosen));
}

void ContentView::addEnzymeSetFile(const Location& location) {
    // The second function reports setReadOutOfMemory as a set that could not be added.
    unlessMemoryRunsOut(
        [&] {
            const FileResult<SharedText> read = readPickedText(location);
            if (const auto* error = std::get_if<FileError>(&read))
                return warnSetNotAdded(describe(*error));
            // The set is named after the file's last path component and holds the names its text
            // yields.
            EnzymeSet set{enzymeSetName(lastPathComponent(location)),
                          enzymeSetNames(std::get<SharedText>(read))};
            // What the names come to in the list loaded now; the export reports it again.
            const std::vector<SetNameMatch> matches =
                viewModel_.reEnzymes().empty()
                    ? std::vector<SetNameMatch>{}
                    : selectSetEnzymes(viewModel_.reEnzymes(), set.enzymeNames).matches;
            QStringList warnings;
            // A name of any length makes a line of bounded length: a whole line of the file read
            // as a name would otherwise be laid out in the alert.
            const auto shown = [](const std::string& line) {
                return shownLine(line, characterCount(line));
            };
            // Example: 25 unmatched names show the first 20 lines, then one setNamesNotShown line
            // with a count of 5.
            for (std::size_t match = 0; match < matches.size() && match < setWarningsShown; ++match)
                warnings.append(shown(renderReport(setNameReport(set.name, matches[match]))));
            if (matches.size() > setWarningsShown)
                warnings.append(reportText({.code = ReportCode::setNamesNotShown,
                                            .count = matches.size() - setWarningsShown}));
            // The set is stored before any warning appears, so the warnings never stop it from
            // being added.
            summary_->files()->putSet(std::move(set));
            if (!warnings.isEmpty())
                warn(reportText({.code = ReportCode::setAdded}), warnings.join(QLatin1Char('\n')));
        },
        [&] { warnSetNotAdded(renderReport({.code = ReportCode::setReadOutOfMemory})); });
}

void ContentView::saveEnzymeSet() {
    const std::vector<std::string> names = enzymeTable_->enzymes()->checkedNames();
    // With no enzyme checked there are no names to save, so no dialog opens.
    if (names.empty())
        return;
    const std::optional<ChooserOutcome> chosen =
        dialogs_->chooseSetFileToSave(this, importButton_->startFolder());
    if (!chosen)
        return;
    const auto fail = [this](const std::string& reason) {
        warn(reportText({.code = ReportCode::setNotSaved}), fromUtf8(reason));
    };
    if (const auto* error = std::get_if<FileError>(&*chosen))
        return fail(describe(*error));
    const Location& location = std::get<Location>(*chosen);
    unlessMemoryRunsOut(
        [&] {
            const std::string text = enzymeSetText(names);
            const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
            // A new LocalFileServices writes the bytes; the view model's file services are not
            // used.
            if (auto error = LocalFileServices().writeBytes(location, {bytes, text.size()}))
                return fail(describe(*error));
            // The set is added to the summary's files only after the write succeeds, named after
            // the saved file.
            summary_->files()->putSet({enzymeSetName(lastPathComponent(location)), names});
        },
        [&] { fail(renderReport({.code = ReportCode::setSaveOutOfMemory})); });
}

void ContentView::downloadRelease() {
    // Each window has at most one download dialog; a second request raises the open one.
    if (downloadDialog_ != nullptr) {
        downloadDialog_->raise();
        return;
    }
    downloadDialog_ =
        new DownloadDialog(*remembered_, fromUtf8(cleavora::defaultReleaseFolder()), this);
    downloadDialog_->setAttribute(Qt::WA_DeleteOnClose);
    // A finished download is imported and compared with the list loaded before it.
    connect(downloadDialog_, &DownloadDialog::downloaded, this, &ContentView::importDownloaded);
    connect(downloadDialog_, &DownloadDialog::failed, this, [this](const QString& message) {
        warn(reportText({.code = ReportCode::releaseNotDownloaded}), message);
    });
    downloadDialog_->open();
}

void ContentView::importDownloaded(const QString& file) {
    // The release loaded before, to tell what changed.
    const std::vector<REEnzyme> before = viewModel_.reEnzymes();
    // The old file and its release facts are recorded before the import replaces them.
    const ComparedFile older{importButton_->listFile(), viewModel_.release()};
    // A download that yields no enzymes stops here, with no comparison and no offer.
    if (!importKeepingSupplierChecks(locationFromLocalFile(file)))
        return;
    const ComparedFile newer{importButton_->listFile(), viewModel_.release()};
    ReleaseChanges changes;
    // Changes are shown only when a list was loaded before; otherwise an empty ReleaseChanges
    // still goes to the export offer.
    if (!before.empty()) {
        changes = compareLists(before, viewModel_.reEnzymes(), viewModel_.lines(),
                               comparedSets(*summary_->files()));
        showChanges(older, newer, changes);
    }
    // No newer file is passed, because the download is already the loaded list.
    offerUpdate(changes, newer.facts, std::nullopt);
}

void ContentView::compareWithRelease() {
    if (viewModel_.reEnzymes().empty())
        return;
    const std::optional<ChooserOutcome> chosen =
        dialogs_->chooseTextFile(this, importButton_->startFolder());
    if (!chosen)
        return;
    // The other release is read beside the loaded one and dropped after the comparison.
    REBaseViewModel other(ViewModelServices{std::make_shared<LocalFileServices>(),
                                            [](const Report&) {},
                                            std::make_shared<QtMainThread>()});
    ImportOutcome imported;
    {
        // The braces end the busy cursor after the import, before any alert appears.
        const BusyCursor busy;
        imported = other.handleImportResult(*chosen);
    }
    if (imported.failure)
        return dialogs_->showAlert(this, importFailureAlert(imported));
    const Location& file = std::get<Location>(*chosen);
    const QString fileName = fromUtf8(path(file));
    // If the import found no entries, or no enzymes, the no-entries alert appears and names the
    // loaded list as kept.
    if (!imported.foundEntries || other.reEnzymes().empty())
        return dialogs_->showAlert(
            this, noEntriesAlert(QFileInfo(fileName).fileName(), importButton_->listName()));

    const ComparedFile loaded{importButton_->listFile(), viewModel_.release()};
    const ComparedFile picked{fileName, other.release()};
    // older and newer follow the release order, not which list was loaded, so the comparison
    // always runs forward in time.
    const bool loadedIsNewer = isNewerRelease(loaded.facts, picked.facts);
    const REBaseViewModel& older = loadedIsNewer ? other : viewModel_;
    const REBaseViewModel& newer = loadedIsNewer ? viewModel_ : other;
    ReleaseChanges changes;
    {
        const BusyCursor busy;
        // Line references for the changes come from the newer release's lines.
        changes = compareLists(older.reEnzymes(), newer.reEnzymes(), newer.lines(),
                               comparedSets(*summary_->files()));
    }
    showChanges(loadedIsNewer ? picked : loaded, loadedIsNewer ? loaded : picked, changes);
    // The picked file is passed on only when it is the newer one. Accepting the offer then imports
    // it before exporting; if the loaded list is newer, it is exported as it is.
    offerUpdate(changes, newer.release(),
                loadedIsNewer ? std::nullopt : std::optional<Location>(file));
}

// Remembers the supplier codes that were unchecked before the import. Returns false when the
// import found no entries or left no enzymes.
bool ContentView::importKeepingSupplierChecks(const Location& file) {
    const bool hadList = !viewModel_.reEnzymes().empty();
    const std::set<std::string> unchecked = uncheckedSupplierCodes(*summary_->files());
    if (!importButton_->importOutcome(file).foundEntries || viewModel_.reEnzymes().empty())
        return false;
    if (hadList) {
        SupplierFilesModel& files = *summary_->files();
        // After reload, each supplier row is set by its code: a supplier new to this release is
        // not in the unchecked set, so it ends up checked. Rows that are not suppliers keep the
        // state reload gave them.
        files.reload();
        for (std::size_t row = 0; row < files.files().size(); ++row)
            if (files.files()[row].kind == ExportFile::Kind::supplier)
                files.setChosen(row, !unchecked.contains(files.files()[row].code));
    }
    return true;
}

void ContentView::offerUpdate(const ReleaseChanges& changes, const ReleaseFacts& newer,
                              const std::optional<Location>& newerFile) {
    // The offer reads the export folder and the modified-DNA choice. Declining ends here.
    const QString folder = exportButton_->chosenFolder();
    const Alert offer =
        updateOffer(changes, newer, folder, summary_->modifiedDNABox()->isChecked());
    if (!dialogs_->askAlert(this, offer, tr("Export")))
        return;
    if (newerFile && !importKeepingSupplierChecks(*newerFile))
        return;
    // With no folder chosen, the export goes through the folder chooser; otherwise it writes
    // straight to the chosen folder.
    if (folder.isEmpty())
        exportButton_->choose();
    else
        exportButton_->exportOutcome(locationFromLocalFile(folder));
}

void ContentView::showChanges(const ComparedFile& older, const ComparedFile& newer,
                              const ReleaseChanges& changes) {
    // The Changes tab is added on first use and reused after that.
    if (changesView_ == nullptr) {
        changesView_ = new ReleaseChangesView(tabs_);
        tabs_->addTab(changesView_, tr("Changes"));
    }
    changesView_->showChanges(older, newer, changes);
    tabs_->setCurrentWidget(changesView_);
}

// A warning has no details and no folder button.
void ContentView::warn(const QString& title, const QString& message) {
    dialogs_->showAlert(this, {Alert::Kind::Warning, title, message, {}, {}});
}

void ContentView::warnSetNotAdded(const std::string& reason) {
    warn(reportText({.code = ReportCode::setNotAdded}),
         reportText({.code = ReportCode::setReadFailed, .reason = reason}));
}

void ContentView::findEnzymes() {
    // Switching to the Enzymes tab first makes sure the filter that takes focus is visible.
    tabs_->setCurrentWidget(enzymeTable_);
    enzymeTable_->focusFilter();
}

void ContentView::copySelectedLines() {
    QModelIndexList selected = lineList_->selectionModel()->selectedRows();
    // Selection order follows the clicks; sorting the indexes copies the lines in list order.
    std::sort(selected.begin(), selected.end());
    QStringList lines;
    for (const QModelIndex& row : selected)
        lines.append(row.data(LinesModel::FullLineRole).toString());
    // An empty selection leaves the clipboard unchanged.
    if (!lines.isEmpty())
        QGuiApplication::clipboard()->setText(lines.join(QLatin1Char('\n')));
}

void ContentView::dragEnterEvent(QDragEnterEvent* event) {
    // Only drags whose data droppedFile turns into a file are accepted; other drags show as not
    // droppable.
    if (droppedFile(event->mimeData()))
        event->acceptProposedAction();
}

void ContentView::dropEvent(QDropEvent* event) {
    const std::optional<QUrl> file = droppedFile(event->mimeData());
    if (!file)
        return;
    event->acceptProposedAction();
    // A dropped file is imported through the same path as a file chosen in the dialog.
    importButton_->importOutcome(chooserOutcome(*file));
}

} // namespace cleavora
