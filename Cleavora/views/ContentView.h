#pragma once

// One window: the status line, a summary of the import with the choice of files to write, the
// enzyme table and the imported lines, and a toolbar with "Import Text" and "Export .renz". The
// window creates its converter state once and keeps it until it closes; everything it shows is
// read from that state after each operation has returned.

#include "Dialogs.h"
#include "OperationLog.h"
#include "REBaseViewModel.h"
#include "RememberedState.h"
#include "ViewModelObserver.h"

#include <QMainWindow>

#include <memory>

class QLabel;
class QListView;
class QTabWidget;

namespace cleavora {

class EnzymeTable;
class ImportSummary;
class LinesModel;
class RecentFilesMenu;
class RENZExportButton;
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
    TextImportButton* importButton_ = nullptr;
    RENZExportButton* exportButton_ = nullptr;
    QAction* newWindowAction_ = nullptr;
    RecentFilesMenu* recentFilesMenu_ = nullptr;
    QAction* findAction_ = nullptr;
    QAction* aboutAction_ = nullptr;
    QAction* copyLinesAction_ = nullptr;
};

} // namespace cleavora
