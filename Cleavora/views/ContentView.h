#pragma once

// One window: the status line, a summary of the import with the choice of files to write, the
// enzyme table, the imported lines and what changed since another release, and a toolbar with
// "Import Text" and "Export .renz"; before any file is imported, a placeholder offers to import
// one or to download the current release. The window creates its converter state once and keeps it
// until it closes; everything it shows is read from that state after each operation has returned.

#include "Dialogs.h"
#include "OperationLog.h"
#include "REBaseViewModel.h"
#include "ReleaseChangesView.h"
#include "RememberedState.h"
#include "ViewModelObserver.h"

#include <QMainWindow>

#include <QPointer>

#include <memory>
#include <optional>
#include <set>
#include <string>

class QLabel;
class QListView;
class QStackedWidget;
class QTabWidget;

namespace cleavora {

class DownloadDialog;
class EnzymeTable;
class ImportSummary;
class LinesModel;
class RecentFilesMenu;
class RENZExportButton;
class StartPlaceholder;
class TextImportButton;

class ContentView final : public QMainWindow {
    Q_OBJECT

public:
    // `remembered` is shared by the windows of one application; without it the window remembers
    // nothing beyond its own life.
    explicit ContentView(std::shared_ptr<Dialogs> dialogs, ViewModelServices services = {},
                         std::shared_ptr<RememberedState> remembered = nullptr,
                         QWidget* parent = nullptr);
    ~ContentView() override;

    [[nodiscard]] REBaseViewModel& viewModel();
    [[nodiscard]] QLabel* statusLine() const;
    [[nodiscard]] QListView* lineList() const;
    [[nodiscard]] ImportSummary* summary() const;
    [[nodiscard]] EnzymeTable* enzymeTable() const;
    // The enzyme table's tab and the lines' tab.
    [[nodiscard]] QTabWidget* tabs() const;
    [[nodiscard]] TextImportButton* importButton() const;
    [[nodiscard]] RENZExportButton* exportButton() const;
    [[nodiscard]] QAction* newWindowAction() const;
    [[nodiscard]] RecentFilesMenu* recentFilesMenu() const;
    [[nodiscard]] QAction* findAction() const;
    [[nodiscard]] QAction* aboutAction() const;
    // Copies the selected lines, whole, however they are shown.
    [[nodiscard]] QAction* copyLinesAction() const;
    // Shown in the place of the summary and the tabs until a file is imported.
    [[nodiscard]] StartPlaceholder* placeholder() const;
    // File > Download Current Release…, and its dialog while it is open.
    [[nodiscard]] QAction* downloadAction() const;
    [[nodiscard]] DownloadDialog* downloadDialog() const;
    // File > Compare With Release…, and the "Changes" tab it fills (null before any comparison).
    [[nodiscard]] QAction* compareAction() const;
    [[nodiscard]] ReleaseChangesView* changesView() const;

    // Reads the enzyme set of `file` and puts it among the files to export, in the place of a set
    // of its name; an alert tells a file that cannot be read and the names the list lacks.
    void addEnzymeSetFile(const Location& file);

signals:
    void newWindowRequested();

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void buildLayout();
    void buildToolBar();
    void buildMenus();
    void refresh(bool linesReplaced);
    void showImportStarting(const QString& fileName);
    void findEnzymes();
    void copySelectedLines();
    // Asks for an enzyme set's file and adds the set to the files to export.
    void addEnzymeSet();
    // Asks where to save the enzymes checked in the table as a set's file, writes it and adds the
    // set to the files to export.
    void saveEnzymeSet();
    // Opens the download dialog, into the folder releases go to.
    void downloadRelease();
    // Imports a downloaded release, shows what changed since the release loaded before, and offers
    // the update.
    void importDownloaded(const QString& file);
    // Asks for another release, compares the loaded one with it (the older by header date first),
    // shows the changes and offers the update.
    void compareWithRelease();
    // Imports `file` as Import Text would; the supplier files keep the checks they had, by code,
    // so that a supplier's new name does not lose its check. Returns whether it yielded a list.
    bool importKeepingSupplierChecks(const Location& file);
    // After a comparison or a download: offers to export the newer release (`newerFile`, imported
    // first when it is not the loaded one) into its own folder with the last export's choices,
    // telling which suppliers were renamed and which sets' enzymes changed.
    void offerUpdate(const ReleaseChanges& changes, const ReleaseFacts& newer,
                     const std::optional<Location>& newerFile);
    void showChanges(const ComparedFile& older, const ComparedFile& newer,
                     const ReleaseChanges& changes);
    void warn(const QString& title, const QString& message);
    void warnSetNotAdded(const std::string& reason);

    std::shared_ptr<Dialogs> dialogs_;
    std::shared_ptr<RememberedState> remembered_;
    OperationLog log_;
    REBaseViewModel viewModel_;
    ViewModelObserver observer_;
    QLabel* statusLine_ = nullptr;
    LinesModel* linesModel_ = nullptr;
    QListView* lineList_ = nullptr;
    ImportSummary* summary_ = nullptr;
    EnzymeTable* enzymeTable_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    QWidget* listPage_ = nullptr;
    StartPlaceholder* placeholder_ = nullptr;
    ReleaseChangesView* changesView_ = nullptr;
    QAction* downloadAction_ = nullptr;
    QAction* compareAction_ = nullptr;
    QPointer<DownloadDialog> downloadDialog_;
    TextImportButton* importButton_ = nullptr;
    RENZExportButton* exportButton_ = nullptr;
    QAction* newWindowAction_ = nullptr;
    RecentFilesMenu* recentFilesMenu_ = nullptr;
    QAction* findAction_ = nullptr;
    QAction* aboutAction_ = nullptr;
    QAction* copyLinesAction_ = nullptr;
};

} // namespace cleavora
