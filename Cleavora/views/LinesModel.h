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

    // Catches up with the converter state after its change notices: new lines rebuild the rows,
    // anything else only repaints them.
    void reload(bool linesReplaced);

private:
    [[nodiscard]] int currentRowCount() const;

    const REBaseViewModel& viewModel_;
    // The rows of the lines last shown, so that they stay consistent until the next reload.
    int rows_ = 0;
};

} // namespace cleavora
