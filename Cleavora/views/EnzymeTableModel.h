#pragma once

// The enzymes of the converter state's list as a table model: name, prototype, recognition sites
// with their cuts, suppliers by name and the number of isoschizomers, one row per enzyme (the
// entries kept only for their supplier table are left out). Cells are made only when a view asks
// for them.

#include "EnzymeListWatch.h"
#include "REBaseViewModel.h"

#include <QAbstractTableModel>

#include <cstddef>
#include <vector>

namespace cleavora {

class EnzymeTableModel final : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column {
        NameColumn,
        PrototypeColumn,
        SitesColumn,
        SuppliersColumn,
        IsoschizomersColumn,
        ColumnCount
    };
    // The text a filter matches a row by: its name, sites and suppliers.
    static constexpr int FilterRole = Qt::UserRole + 1;

    explicit EnzymeTableModel(REBaseViewModel& viewModel, QObject* parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation,
                                      int role) const override;

    // Catches up with the converter state: a list replaced since resets the model.
    void reload();

private:
    [[nodiscard]] QString suppliers(const REEnzyme& enzyme) const;

    const REBaseViewModel& viewModel_;
    EnzymeListWatch list_;
    std::size_t firstRow_ = 0; // the list's index of the first enzyme
    std::size_t rows_ = 0;
    std::vector<VendorKey> supplierTable_;
};

} // namespace cleavora
