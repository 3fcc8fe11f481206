#pragma once

// The toolbar button "Import Text": it asks for a plain-text file, starting where this window last
// imported from, hands the outcome to the converter state, then warns about a file that could not
// be read and tells about one that held no REBASE entry. It remembers which file the converter
// state's enzyme list came from.

#include "Dialogs.h"
#include "OperationLog.h"
#include "REBaseViewModel.h"

#include <QToolButton>

#include <cstddef>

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
    ImportOutcome importOutcome(const ChooserOutcome& outcome);

    // The file the converter state's enzyme list came from; empty before any list.
    [[nodiscard]] QString listFile() const;
    // "bairoch.303 (release 303, 25 February 2023)": the enzyme list by its file, release and the
    // date its header gives; empty before any list.
    [[nodiscard]] QString listName() const;
    // "25 February 2023": the date the header of the enzyme list's file gives; empty without one.
    [[nodiscard]] QString listDate() const;
    // How many enzyme records the enzyme list's file holds, kept in the list or not; 0 before any.
    [[nodiscard]] std::size_t listRecordCount() const;
    // The file whose lines the converter state holds: the last file read, whether or not it held
    // an enzyme list; empty before any.
    [[nodiscard]] QString linesFile() const;
    // Where the file chooser starts: the folder of the last import; empty, for the working folder,
    // before any.
    [[nodiscard]] QString startFolder() const;
    void setStartFolder(const QString& folder);

signals:
    // Before a file is read, which may take a while.
    void importStarting(const QString& fileName);
    void importFinished(bool succeeded);
    // A file that held REBASE entries was imported; `file` is its absolute path.
    void listImported(const QString& file);

private:
    REBaseViewModel& rebaseViewModel_;
    Dialogs& dialogs_;
    OperationLog& log_;
    QAction* action_;
    bool isPresented_ = false;
    QString listFile_;
    QString listDate_;
    std::size_t listRecordCount_ = 0;
    QString linesFile_;
    QString startFolder_;
};

} // namespace cleavora
