#pragma once

// The toolbar button "Import Text": it asks for a plain-text file and hands the outcome to the
// converter state, then warns about a file that could not be read.

#include "Dialogs.h"
#include "OperationLog.h"
#include "REBaseViewModel.h"

#include <QToolButton>

class QAction;

namespace cleavora {

class TextImportButton final : public QToolButton {
    Q_OBJECT

public:
    TextImportButton(REBaseViewModel& viewModel, Dialogs& dialogs, OperationLog& log,
                     QWidget* parent = nullptr);

    // The button's action, for menus and its shortcut.
    [[nodiscard]] QAction* importAction() const;
    [[nodiscard]] bool isPresented() const;

    // Shows the file chooser and imports what it yields.
    void choose();
    // Imports a chooser's outcome (or a dropped file).
    void importOutcome(const ChooserOutcome& outcome);

private:
    REBaseViewModel& rebaseViewModel_;
    Dialogs& dialogs_;
    OperationLog& log_;
    QAction* action_;
    bool isPresented_ = false;
};

} // namespace cleavora
