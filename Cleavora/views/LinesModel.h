#pragma once

// The imported lines of a converter state as a list model, one row per line. Rows are made only
// when a view asks for them, so a million lines cost no more than the visible ones.

#include "REBaseViewModel.h"

#include <QAbstractListModel>

namespace cleavora {

class LinesModel final : public QAbstractListModel {
    Q_OBJECT

public:
    explicit LinesModel(const REBaseViewModel& viewModel, QObject* parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;

    // Catches up with the converter state: a new list of lines resets the model, the same list
    // only repaints its rows. Returns whether the rows were rebuilt.
    bool reload();

private:
    [[nodiscard]] int currentRowCount() const;

    const REBaseViewModel& viewModel_;
    // What the rows were last built from, so that they stay consistent until the next reload.
    int rows_ = 0;
    const void* shownLines_ = nullptr;
};

} // namespace cleavora
