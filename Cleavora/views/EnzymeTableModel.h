#pragma once

// The enzymes of the converter state's list as a table model, one row per enzyme name (an enzyme
// that cuts on both sides of its site stands in the list as two entries): its name, its sites in
// REBASE's notation, the overhang, the type, the suppliers, the isoschizomers by name and, with a
// sequence to cut, how often the enzyme cuts it. The
// entries kept only for their supplier table are left out. Cells are made only when a view asks
// for them. The name cell has a check box: the checked enzymes make an enzyme set.

#include "EnzymeListWatch.h"
#include "REBaseViewModel.h"
#include "export/ExportFiles.h"
#include "rebase/Cuts.h"
#include "rebase/EnzymeRow.h"

#include <QAbstractTableModel>

#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace cleavora {

class EnzymeTableModel final : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column {
        NameColumn,
        SiteColumn,
        OverhangColumn,
        TypeColumn,
        SuppliersColumn,
        IsoschizomersColumn,
        CutsColumn,
        ColumnCount
    };
    // The text a filter matches a row by: its name, sites and suppliers.
    static constexpr int FilterRole = Qt::UserRole + 1;
    // What a column sorts by: the number of cuts in the Cuts column, the text shown elsewhere.
    static constexpr int SortRole = Qt::UserRole + 2;

    explicit EnzymeTableModel(REBaseViewModel& viewModel, QObject* parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    [[nodiscard]] Qt::ItemFlags flags(const QModelIndex& index) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation,
                                      int role) const override;

    // Catches up with the converter state: a list replaced since resets the model and unchecks
    // every row.
    void reload();

    // Checks or unchecks the rows `rows`.
    void setChecked(const std::vector<int>& rows, bool checked);
    // The names of the checked rows, in row order.
    [[nodiscard]] std::vector<std::string> checkedNames() const;

    // The row's enzyme: its entries in list order, and the row as shown. Nothing for a row the
    // model no longer has.
    [[nodiscard]] std::vector<const REEnzyme*> entries(int row) const;
    [[nodiscard]] const EnzymeRow* enzymeRow(int row) const;
    // The sequence the Cuts column counts cuts in; nothing leaves the column empty.
    void setSequence(std::optional<DnaSequence> sequence);
    [[nodiscard]] const DnaSequence* sequence() const;
    // Where the row's enzyme cuts the sequence; nothing without a sequence or for a row the model
    // no longer has.
    [[nodiscard]] const EnzymeCuts* cuts(int row) const;
    // Whether `filter` leaves the row's enzyme out of every file, as an export would.
    [[nodiscard]] bool isLeftOut(int row, const EnzymeFilter& filter) const;
    [[nodiscard]] bool isChecked(int row) const;

signals:
    void checkedChanged();

private:
    [[nodiscard]] bool holds(int row) const;

    EnzymeListWatch list_;
    const REBaseViewModel& viewModel_;
    EnzymeRows rows_;
    std::vector<bool> checked_;
    // Rows made for the view; cleared when it grows large, so that sorting a long list holds only
    // a few at a time.
    mutable std::unordered_map<int, EnzymeRow> made_;
    std::optional<CutSearch> search_;
    // Each row's cuts, found when first asked for.
    mutable std::vector<std::optional<EnzymeCuts>> cuts_;
};

} // namespace cleavora
