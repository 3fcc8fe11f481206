#include "ContentView.h"

#include "DroppedFile.h"
#include "LinesModel.h"
#include "Locations.h"
#include "RENZExportButton.h"
#include "TextImportButton.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFontDatabase>
#include <QLabel>
#include <QListView>
#include <QMenuBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace cleavora {

namespace {

ViewModelServices teeingReport(ViewModelServices services, OperationLog& log) {
    services.report = log.tee(std::move(services.report));
    return services;
}

} // namespace

ContentView::ContentView(std::shared_ptr<Dialogs> dialogs, ViewModelServices services,
                         QWidget* parent)
    : QMainWindow(parent), dialogs_(std::move(dialogs)),
      viewModel_(teeingReport(std::move(services), log_)), observer_(viewModel_) {
    setWindowTitle(tr("Cleavora"));
    setAcceptDrops(true);
    buildLayout();
    buildToolBar();
    buildMenus();
    connect(&observer_, &ViewModelObserver::changed, this, &ContentView::refresh);
    refresh(false);
    resize(760, 560);
}

ContentView::~ContentView() {
    // The child widgets outlive the converter state; the list must not read it on its way out.
    lineList_->setModel(nullptr);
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
TextImportButton* ContentView::importButton() const {
    return importButton_;
}
RENZExportButton* ContentView::exportButton() const {
    return exportButton_;
}
QAction* ContentView::newWindowAction() const {
    return newWindowAction_;
}

void ContentView::buildLayout() {
    auto* root = new QWidget(this);
    auto* layout = new QVBoxLayout(root);

    statusLine_ = new QLabel(root);
    statusLine_->setTextFormat(Qt::PlainText);
    statusLine_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(statusLine_);

    linesModel_ = new LinesModel(viewModel_, this);
    lineList_ = new QListView(root);
    lineList_->setUniformItemSizes(true);
    lineList_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    lineList_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lineList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lineList_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lineList_->setModel(linesModel_);
    layout->addWidget(lineList_, 1);

    setCentralWidget(root);
}

void ContentView::buildToolBar() {
    auto* toolBar = addToolBar(tr("Convert"));
    toolBar->setMovable(false);
    toolBar->setFloatable(false);
    toolBar->toggleViewAction()->setVisible(false);
    importButton_ = new TextImportButton(viewModel_, *dialogs_, log_, toolBar);
    exportButton_ = new RENZExportButton(viewModel_, *dialogs_, log_, toolBar);
    toolBar->addWidget(importButton_);
    toolBar->addWidget(exportButton_);
}

void ContentView::buildMenus() {
    QMenu* file = menuBar()->addMenu(tr("&File"));
    newWindowAction_ = file->addAction(tr("New Window"), this, &ContentView::newWindowRequested);
    newWindowAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    file->addSeparator();
    file->addAction(importButton_->importAction());
    file->addAction(exportButton_->exportAction());
    file->addSeparator();
    QAction* close = file->addAction(tr("Close"), this, &QWidget::close);
    close->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
    QAction* quit = file->addAction(tr("Quit"), qApp, &QApplication::closeAllWindows);
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    quit->setMenuRole(QAction::QuitRole);
}

void ContentView::refresh(bool linesReplaced) {
    statusLine_->setText(fromUtf8(viewModel_.status()));
    linesModel_->reload(linesReplaced);
    if (linesReplaced)
        lineList_->scrollToTop();
    exportButton_->refresh();
}

void ContentView::dragEnterEvent(QDragEnterEvent* event) {
    if (droppedFile(event->mimeData()))
        event->acceptProposedAction();
}

void ContentView::dropEvent(QDropEvent* event) {
    const std::optional<QUrl> file = droppedFile(event->mimeData());
    if (!file)
        return;
    event->acceptProposedAction();
    importButton_->importOutcome(chooserOutcome(*file));
}

} // namespace cleavora
