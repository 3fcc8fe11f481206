#include "LinesModel.h"

#include "Locations.h"

#include <algorithm>
#include <limits>

namespace cleavora {

LinesModel::LinesModel(const REBaseViewModel& viewModel, QObject* parent)
    : QAbstractListModel(parent), viewModel_(viewModel), rows_(currentRowCount()) {}

int LinesModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

QVariant LinesModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const auto& lines = viewModel_.lines();
    const auto row = static_cast<std::size_t>(index.row());
    if (row >= lines.size())
        return {};
    return fromUtf8(lines[row]);
}

void LinesModel::reload(bool linesReplaced) {
    if (linesReplaced) {
        beginResetModel();
        rows_ = currentRowCount();
        endResetModel();
    } else if (rows_ > 0) {
        emit dataChanged(index(0), index(rows_ - 1), {Qt::DisplayRole});
    }
}

int LinesModel::currentRowCount() const {
    return static_cast<int>(
        std::min<std::size_t>(viewModel_.lines().size(), std::numeric_limits<int>::max()));
}

} // namespace cleavora
