#pragma once

// The enzyme table with its filter field: sortable by any column, filtered by name, site or
// supplier as the user types.

#include "REBaseViewModel.h"

#include <QWidget>

class QLineEdit;
class QSortFilterProxyModel;
class QTableView;

namespace cleavora {

class EnzymeTableModel;

class EnzymeTable final : public QWidget {
    Q_OBJECT

public:
    explicit EnzymeTable(REBaseViewModel& viewModel, QWidget* parent = nullptr);

    // Catches up with the converter state.
    void reload();
    // Puts the keyboard focus into the filter field with its text selected.
    void focusFilter();

    [[nodiscard]] QLineEdit* filterField() const;
    [[nodiscard]] QTableView* tableView() const;
    // The rows as shown: filtered and sorted.
    [[nodiscard]] QSortFilterProxyModel* shownRows() const;

private:
    EnzymeTableModel* model_;
    QSortFilterProxyModel* proxy_;
    QLineEdit* filter_;
    QTableView* table_;
};

} // namespace cleavora
