#pragma once

// The toolbar button "Export .renz": enabled while the converter state holds enzymes and some file
// is chosen, it asks for a folder, hands it with the chosen files to the converter state and then
// tells how the export went.

#include "Dialogs.h"
#include "OperationLog.h"
#include "REBaseViewModel.h"

#include <QToolButton>

#include <string>
#include <vector>

class QAction;

namespace cleavora {

class SupplierFilesModel;

class RENZExportButton final : public QToolButton {
    Q_OBJECT

public:
    RENZExportButton(REBaseViewModel& viewModel, Dialogs& dialogs, OperationLog& log,
                     SupplierFilesModel& files, QWidget* parent = nullptr);

    // The button's action, for menus and its shortcut.
    [[nodiscard]] QAction* exportAction() const;
    [[nodiscard]] bool isPresented() const;
    [[nodiscard]] bool isCompletePresented() const;

    // Shows the folder chooser and exports into what it yields.
    void choose();
    // Exports into a chooser's outcome; an error is printed and nothing else happens.
    void exportOutcome(const ChooserOutcome& outcome);
    // Follows the converter state and the choice of files: enabled while the state holds at least
    // one enzyme and at least one file is chosen.
    void refresh();
    // Where the folder chooser starts unless a folder was chosen before.
    void setStartFolder(const QString& folder);
    // The folder chosen last, where the folder chooser starts; empty before any.
    [[nodiscard]] QString chosenFolder() const;
    void setChosenFolder(const QString& folder);

signals:
    // A folder was chosen to export into.
    void folderChosen(const QString& folder);

private:
    // Removes the files an export left from an earlier one, and tells what could not go.
    void removeStaleFiles(const std::vector<std::string>& names);

    REBaseViewModel& rebaseViewModel_;
    Dialogs& dialogs_;
    OperationLog& log_;
    SupplierFilesModel& files_;
    QAction* action_;
    QString startFolder_;
    QString chosenFolder_;
    bool isPresented_ = false;
    bool isCompletePresented_ = false;
};

} // namespace cleavora
