#pragma once

// One window: the status line, the imported lines and a toolbar with "Import Text" and
// "Export .renz". The window creates its converter state once and keeps it until it closes;
// everything it shows is read from that state after each operation has returned.

#include "Dialogs.h"
#include "OperationLog.h"
#include "REBaseViewModel.h"
#include "ViewModelObserver.h"

#include <QMainWindow>

#include <memory>

class QLabel;
class QListView;

namespace cleavora {

class LinesModel;
class RENZExportButton;
class TextImportButton;

class ContentView final : public QMainWindow {
    Q_OBJECT

public:
    explicit ContentView(std::shared_ptr<Dialogs> dialogs, ViewModelServices services = {},
                         QWidget* parent = nullptr);
    ~ContentView() override;

    [[nodiscard]] REBaseViewModel& viewModel();
    [[nodiscard]] QLabel* statusLine() const;
    [[nodiscard]] QListView* lineList() const;
    [[nodiscard]] TextImportButton* importButton() const;
    [[nodiscard]] RENZExportButton* exportButton() const;
    [[nodiscard]] QAction* newWindowAction() const;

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

    std::shared_ptr<Dialogs> dialogs_;
    OperationLog log_;
    REBaseViewModel viewModel_;
    ViewModelObserver observer_;
    QLabel* statusLine_ = nullptr;
    LinesModel* linesModel_ = nullptr;
    QListView* lineList_ = nullptr;
    TextImportButton* importButton_ = nullptr;
    RENZExportButton* exportButton_ = nullptr;
    QAction* newWindowAction_ = nullptr;
};

} // namespace cleavora
