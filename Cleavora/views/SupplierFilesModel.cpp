/*
 * Shows the files an export would write as a three-column table, keeping three parallel per-row
 * vectors: files from exportFiles, their counts from fileEnzymeCounts, and a check flag. A
 * replaced enzyme list (reload) rebuilds every row in a model reset and checks them all again. A
 * change to the sets (rebuildKeepingChoice) also resets the model but carries the checks across.
 * Every change to a check, a set or the filter ends with choiceChanged, so listeners can read
 * choice() again.
 */
#include "SupplierFilesModel.h"

#include "Locations.h"

#include <algorithm>

namespace cleavora {

// Fills the rows through reload, which rebuilds only when list_ reports the list replaced.
SupplierFilesModel::SupplierFilesModel(REBaseViewModel& viewModel, QObject* parent)
    : QAbstractTableModel(parent), viewModel_(viewModel), list_(viewModel) {
    reload();
}

int SupplierFilesModel::rowCount(const QModelIndex& parent) const {
    // Flat table: no row has children.
    return parent.isValid() ? 0 : static_cast<int>(files_.size());
}

int SupplierFilesModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant SupplierFilesModel::data(const QModelIndex& index, int role) const {
    // checkIndex rejects foreign or out-of-range indexes before the row indexes the three vectors.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const auto row = static_cast<std::size_t>(index.row());
    const ExportFile::Kind kind = files_[row].kind;
    switch (index.column()) {
    // The code column carries the check box; supplier rows show their code, and set rows show
    // "Set" instead.
    case CodeColumn:
        if (role == Qt::CheckStateRole)
            return chosen_[row] ? Qt::Checked : Qt::Unchecked;
        if (role == Qt::DisplayRole && kind == ExportFile::Kind::supplier)
            return fromUtf8(files_[row].code);
        if (role == Qt::DisplayRole && kind == ExportFile::Kind::set)
            return tr("Set");
        break;
    case NameColumn:
        if (role == Qt::DisplayRole)
            return fromUtf8(files_[row].name);
        if (role == Qt::ToolTipRole)
            return fromUtf8(files_[row].fileName);
        break;
    case EnzymesColumn:
        // Widened to qulonglong so that QVariant holds the count as a number.
        if (role == Qt::DisplayRole)
            return static_cast<qulonglong>(counts_[row]);
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        break;
    default:
        break;
    }
    return {};
}

bool SupplierFilesModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // Only the check state of the code column can be edited, matching the flag set in flags().
    if (role != Qt::CheckStateRole || index.column() != CodeColumn ||
        !checkIndex(index, CheckIndexOption::IndexIsValid))
        return false;
    setChosen(static_cast<std::size_t>(index.row()), value.value<Qt::CheckState>() == Qt::Checked);
    return true;
}

Qt::ItemFlags SupplierFilesModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() == CodeColumn)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

QVariant SupplierFilesModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case CodeColumn:
        return tr("Code");
    case NameColumn:
        return tr("File");
    case EnzymesColumn:
        return tr("Enzymes");
    default:
        return {};
    }
}

void SupplierFilesModel::reload() {
    // Returns without touching the rows when the list was not replaced, so repeated calls keep the
    // user's checks.
    if (!list_.takeReplaced())
        return;
    const std::vector<REEnzyme>& enzymes = viewModel_.reEnzymes();
    beginResetModel();
    files_ = exportFiles(enzymes, sets_);
    counts_ = fileEnzymeCounts(enzymes, files_, filter_);
    // A replaced list checks every row again, whatever was unchecked before.
    chosen_.assign(files_.size(), true);
    endResetModel();
    emit choiceChanged();
}

const std::vector<EnzymeSet>& SupplierFilesModel::sets() const {
    return sets_;
}

void SupplierFilesModel::addSet(EnzymeSet set) {
    sets_.push_back(std::move(set));
    rebuildKeepingChoice(std::nullopt);
}

void SupplierFilesModel::putSet(EnzymeSet set) {
    // Matches by name only, and the first match wins.
    const auto same = std::find_if(sets_.begin(), sets_.end(),
                                   [&set](const EnzymeSet& kept) { return kept.name == set.name; });
    if (same == sets_.end())
        return addSet(std::move(set));
    *same = std::move(set);
    // The replaced set keeps its row, so every check stays where it was.
    rebuildKeepingChoice(std::nullopt);
}

void SupplierFilesModel::removeSet(std::size_t file) {
    // Supplier rows and out-of-range rows are ignored.
    if (file >= files_.size() || files_[file].kind != ExportFile::Kind::set)
        return;
    // Sets fill the last rows, so the set's index is its row minus firstSet. With 5 rows and 2
    // sets, firstSet is 3 and row 4 erases sets_[1].
    const std::size_t firstSet = files_.size() - sets_.size();
    sets_.erase(sets_.begin() + static_cast<std::ptrdiff_t>(file - firstSet));
    rebuildKeepingChoice(file);
}

void SupplierFilesModel::rebuildKeepingChoice(std::optional<std::size_t> removed) {
    const std::vector<REEnzyme>& enzymes = viewModel_.reEnzymes();
    // The removed row's flag is erased first so later rows keep their checks after shifting up.
    // Checks [1,0,1,0] with row 2 removed become [1,0,0]. resize then checks any new row, such as
    // an added set.
    std::vector<bool> chosen = chosen_;
    if (removed)
        chosen.erase(chosen.begin() + static_cast<std::ptrdiff_t>(*removed));
    beginResetModel();
    files_ = exportFiles(enzymes, sets_);
    counts_ = fileEnzymeCounts(enzymes, files_, filter_);
    chosen.resize(files_.size(), true);
    chosen_ = std::move(chosen);
    endResetModel();
    emit choiceChanged();
}

void SupplierFilesModel::setAllChosen(bool chosen) {
    // Goes through setChosen, so only rows that change emit dataChanged and choiceChanged.
    for (std::size_t file = 0; file < files_.size(); ++file)
        setChosen(file, chosen);
}

void SupplierFilesModel::chooseOnly(std::size_t only) {
    // An out-of-range `only` unchecks every row.
    for (std::size_t file = 0; file < files_.size(); ++file)
        setChosen(file, file == only);
}

const std::vector<ExportFile>& SupplierFilesModel::files() const {
    return files_;
}

const std::vector<std::size_t>& SupplierFilesModel::enzymeCounts() const {
    return counts_;
}

FileChoice SupplierFilesModel::choice() const {
    FileChoice choice;
    // skipped is the inverse of each row's check, in row order.
    choice.skipped.reserve(chosen_.size());
    for (bool chosen : chosen_)
        choice.skipped.push_back(!chosen);
    choice.filter = filter_;
    choice.sets = sets_;
    return choice;
}

bool SupplierFilesModel::choosesAnyFile() const {
    // An empty table counts as choosing, since the default choice keeps every file.
    return chosen_.empty() || std::find(chosen_.begin(), chosen_.end(), true) != chosen_.end();
}

void SupplierFilesModel::setChosen(std::size_t file, bool chosen) {
    // Out-of-range rows and unchanged values emit nothing.
    if (file >= chosen_.size() || chosen_[file] == chosen)
        return;
    chosen_[file] = chosen;
    const QModelIndex changed = index(static_cast<int>(file), CodeColumn);
    emit dataChanged(changed, changed, {Qt::CheckStateRole});
    emit choiceChanged();
}

const EnzymeFilter& SupplierFilesModel::enzymeFilter() const {
    return filter_;
}

void SupplierFilesModel::setEnzymeFilter(const EnzymeFilter& filter) {
    // Only leaveOutModifiedDNA is compared; when it equals the current value, nothing is stored or
    // emitted.
    if (filter.leaveOutModifiedDNA == filter_.leaveOutModifiedDNA)
        return;
    filter_ = filter;
    // Only the counts change here, so there is no reset: rows and checks stay, and just the
    // enzymes column is signalled.
    counts_ = fileEnzymeCounts(viewModel_.reEnzymes(), files_, filter_);
    // Guarded because an empty table has no last row to build an index from.
    if (!files_.empty())
        emit dataChanged(index(0, EnzymesColumn),
                         index(static_cast<int>(files_.size()) - 1, EnzymesColumn),
                         {Qt::DisplayRole});
    emit choiceChanged();
}

} // namespace cleavora
