#pragma once

// The files an export of the converter state's enzyme list writes, as a table model: one row per
// file, with its supplier code (and a check box choosing the file), its name and how many enzymes
// it will hold. Every file is checked again whenever the enzyme list is replaced.

#include "EnzymeListWatch.h"
#include "REBaseViewModel.h"
#include "export/ExportFiles.h"

#include <QAbstractTableModel>

#include <optional>
#include <vector>

namespace cleavora {

class SupplierFilesModel final : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { CodeColumn, NameColumn, EnzymesColumn, ColumnCount };

    explicit SupplierFilesModel(REBaseViewModel& viewModel, QObject* parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    [[nodiscard]] Qt::ItemFlags flags(const QModelIndex& index) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation,
                                      int role) const override;

    // Catches up with the converter state: a list replaced since rebuilds the rows.
    void reload();

    [[nodiscard]] const std::vector<ExportFile>& files() const;
    [[nodiscard]] const std::vector<std::size_t>& enzymeCounts() const;
    // The files left unchecked.
    [[nodiscard]] FileChoice choice() const;
    // Whether the choice keeps some file; so it does while there are no rows, as the default
    // choice keeps every file.
    [[nodiscard]] bool choosesAnyFile() const;
    void setChosen(std::size_t file, bool chosen);
    void setAllChosen(bool chosen);
    // Checks `file` and unchecks every other.
    void chooseOnly(std::size_t file);

    // The enzyme sets, written as files after the supplier files; a new one is checked. They stay
    // when the enzyme list is replaced.
    [[nodiscard]] const std::vector<EnzymeSet>& sets() const;
    void addSet(EnzymeSet set);
    // Puts `set` in the place of the set of its name, keeping that row's check; adds it when there
    // is none.
    void putSet(EnzymeSet set);
    // Removes the set of row `file`; another row stays.
    void removeSet(std::size_t file);
    // Which enzymes every file leaves out; the counts follow it.
    [[nodiscard]] const EnzymeFilter& enzymeFilter() const;
    void setEnzymeFilter(const EnzymeFilter& filter);

signals:
    void choiceChanged();

private:
    const REBaseViewModel& viewModel_;
    EnzymeListWatch list_;
    std::vector<ExportFile> files_;
    std::vector<std::size_t> counts_;
    std::vector<bool> chosen_;
    EnzymeFilter filter_;
    std::vector<EnzymeSet> sets_;

    // Rebuilds the rows after the sets changed, each row keeping its check; `removed` is the row
    // of a set that went.
    void rebuildKeepingChoice(std::optional<std::size_t> removed);
};

} // namespace cleavora
