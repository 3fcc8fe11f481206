#pragma once

// The enzyme table with its filter field, a count of the rows shown and the detail view of the
// chosen enzyme: sortable by any column, filtered by name, site or supplier as the user types, or
// by a DNA sequence the enzymes cut, typed or opened from a file (dropped on the filter or chosen
// with the button beside it), with how often each cuts it; the enzymes an export leaves out are not
// shown. The enzymes checked in the table make an enzyme set: "Check Shown" checks the rows the
// filter shows, "Save Set As…" asks the window to save the checked ones, "Show checked only"
// shows only them.

#include "export/ExportFiles.h"

#include "REBaseViewModel.h"
#include "rebase/DnaSequence.h"

#include <QWidget>

#include <optional>

class QAction;
class QCheckBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QSortFilterProxyModel;
class QTableView;
class QToolButton;

namespace cleavora {

class EnzymeDetails;
class EnzymeRowFilter;
class EnzymeTableModel;

class EnzymeTable final : public QWidget {
    Q_OBJECT

public:
    explicit EnzymeTable(REBaseViewModel& viewModel, QWidget* parent = nullptr);

    // Catches up with the converter state.
    void reload();
    // Puts the keyboard focus into the filter field with its text selected.
    void focusFilter();
    // Hides the enzymes that `filter` leaves out of the exported files.
    void setEnzymeFilter(const EnzymeFilter& filter);

    [[nodiscard]] QLineEdit* filterField() const;
    // Whether a sequence in the filter is circular.
    [[nodiscard]] QCheckBox* circularBox() const;
    // The quick filters of a sequence: the enzymes that cut it once, those that do not cut it.
    [[nodiscard]] QCheckBox* cutsOnceBox() const;
    [[nodiscard]] QCheckBox* doesNotCutBox() const;
    [[nodiscard]] QToolButton* openSequenceButton() const;
    // Reads the sequence file at `location` into the filter; a file that is not read leaves the
    // filter as it was and says why where the count stands.
    void openSequenceFile(const Location& location);
    // "12 of 640 shown", or why the sequence in the filter was not read.
    [[nodiscard]] QLabel* shownCount() const;
    [[nodiscard]] QTableView* tableView() const;
    [[nodiscard]] EnzymeDetails* details() const;
    // The rows as shown: filtered and sorted.
    [[nodiscard]] QSortFilterProxyModel* shownRows() const;
    [[nodiscard]] EnzymeTableModel* enzymes() const;
    // "3 checked".
    [[nodiscard]] QLabel* checkedCount() const;
    // "Show checked only".
    [[nodiscard]] QCheckBox* checkedOnlyBox() const;
    [[nodiscard]] QAction* checkShownAction() const;
    [[nodiscard]] QAction* uncheckAllAction() const;
    [[nodiscard]] QAction* saveSetAction() const;

signals:
    // The checked enzymes are to be saved as a set.
    void saveSetRequested();
    // The user asks to choose a sequence file for the filter.
    void openSequenceRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyFilter();
    void showCount();
    void showDetails();
    QHBoxLayout* buildSetButtons();
    void showChecked();

    EnzymeTableModel* model_;
    EnzymeRowFilter* proxy_;
    QLineEdit* filter_;
    QCheckBox* circular_;
    QCheckBox* cutsOnce_;
    QCheckBox* doesNotCut_;
    QToolButton* openSequence_;
    // The sequence opened from a file, shown in the filter as "=@" and its file name.
    std::optional<DnaSequence> opened_;
    QString openedText_;
    QLabel* count_;
    QTableView* table_;
    EnzymeDetails* details_;
    QLabel* checked_;
    QCheckBox* checkedOnly_;
    QAction* checkShown_ = nullptr;
    QAction* uncheckAll_ = nullptr;
    QAction* saveSet_ = nullptr;
};

} // namespace cleavora
