/*
 * Presents the view model's enzyme list as table rows built by EnzymeRows, with a check per row
 * and, while a sequence is set, a cut count per row. Three caches are shared between calls: made_
 * holds built EnzymeRow values, cuts_ holds the cuts of each row and checked_ holds the checks.
 * reload resizes or clears them, but only when EnzymeListWatch reports that the list was replaced.
 * holds() guards row access against a list replaced but not yet reloaded. FilterRole and SortRole
 * feed the row filter and the sorting.
 */
#include "EnzymeTableModel.h"

#include "Locations.h"
#include "rebase/EnzymeList.h"

#include <algorithm>
#include <limits>

namespace cleavora {

namespace {

// made_ is cleared whole once it reaches this size, which bounds its memory while a long list
// scrolls.
constexpr std::size_t madeRowsKept = 4096;
// More names than a cell or a tooltip can show; the detail view lists them all.
constexpr std::size_t namesInTooltip = 40;

template <typename Name>
QString joined(const std::vector<Name>& names, const QString& separator,
               std::size_t limit = std::numeric_limits<std::size_t>::max()) {
    QStringList texts;
    for (std::size_t i = 0; i < names.size() && i < limit; ++i)
        texts.append(fromUtf8(names[i]));
    if (names.size() > limit)
        texts.append(EnzymeTableModel::tr("\u2026 and %1 more").arg(names.size() - limit));
    return texts.join(separator);
}

// Joins the name, the row's sites, each entry's recognition site and the suppliers one per line,
// so a needle without a line break cannot match across two fields.
QString filterText(const std::vector<const REEnzyme*>& entries, const EnzymeRow& row) {
    QString text = fromUtf8(row.name) + QLatin1Char('\n') + fromUtf8(row.sites);
    for (const REEnzyme* entry : entries)
        for (const RESequence& sequence : entry->sequences)
            text += QLatin1Char('\n') + fromUtf8(sequence.recognitionSite);
    return text + QLatin1Char('\n') + joined(row.suppliers, QStringLiteral(", "));
}

} // namespace

EnzymeTableModel::EnzymeTableModel(REBaseViewModel& viewModel, QObject* parent)
    : QAbstractTableModel(parent), list_(viewModel), viewModel_(viewModel) {
    reload();
}

int EnzymeTableModel::rowCount(const QModelIndex& parent) const {
    // Clamped to int's maximum because Qt models count rows in int.
    return parent.isValid() ? 0
                            : static_cast<int>(std::min<std::size_t>(
                                  rows_.size(), std::numeric_limits<int>::max()));
}

int EnzymeTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

bool EnzymeTableModel::holds(int row) const {
    // The list may have been replaced since the last reload; a view may paint before it.
    return !list_.replacedSinceTaken() && row >= 0 && static_cast<std::size_t>(row) < rows_.size();
}

std::vector<const REEnzyme*> EnzymeTableModel::entries(int row) const {
    return holds(row) ? rows_.entries(static_cast<std::size_t>(row))
                      : std::vector<const REEnzyme*>{};
}

const EnzymeRow* EnzymeTableModel::enzymeRow(int row) const {
    if (!holds(row))
        return nullptr;
    // Rows are built on first request and cached; a returned pointer lasts until the cache is
    // cleared here or by reload.
    const auto made = made_.find(row);
    if (made != made_.end())
        return &made->second;
    if (made_.size() >= madeRowsKept)
        made_.clear();
    return &made_.emplace(row, rows_.row(static_cast<std::size_t>(row))).first->second;
}

void EnzymeTableModel::setSequence(std::optional<DnaSequence> sequence) {
    // The quick filters and each key typed ask again: a sequence already searched is not.
    if (!sequence ? !search_ : (search_ && search_->sequence() == *sequence))
        return;
    if (sequence)
        search_.emplace(std::move(*sequence), soldEnzymes(viewModel_.reEnzymes()));
    else
        search_.reset();
    // A new sequence, or none, empties every cached cut, and the Cuts column is repainted.
    cuts_.assign(rows_.size(), std::nullopt);
    if (rowCount() > 0)
        emit dataChanged(index(0, CutsColumn), index(rowCount() - 1, CutsColumn));
}

const DnaSequence* EnzymeTableModel::sequence() const {
    return search_ ? &search_->sequence() : nullptr;
}

const EnzymeCuts* EnzymeTableModel::cuts(int row) const {
    if (!search_ || !holds(row))
        return nullptr;
    // Cuts are computed per row on first request and kept until the sequence or the list changes;
    // filling the cache from a const method needs cuts_ to be mutable.
    std::optional<EnzymeCuts>& found = cuts_[static_cast<std::size_t>(row)];
    if (!found)
        found = search_->cuts(rows_.entries(static_cast<std::size_t>(row)));
    return &*found;
}

bool EnzymeTableModel::isLeftOut(int row, const EnzymeFilter& filter) const {
    const std::vector<const REEnzyme*> named = entries(row);
    // A row with no entries is never left out; any other row is left out only if all of its
    // entries are.
    return !named.empty() &&
           std::all_of(named.begin(), named.end(), [&filter](const REEnzyme* entry) {
               return cleavora::isLeftOut(filter, *entry);
           });
}

bool EnzymeTableModel::isChecked(int row) const {
    return holds(row) && checked_[static_cast<std::size_t>(row)];
}

QVariant EnzymeTableModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const EnzymeRow* row = enzymeRow(index.row());
    if (row == nullptr)
        return {};
    if (role == FilterRole)
        return filterText(entries(index.row()), *row);
    if (role == SortRole) {
        if (index.column() != CutsColumn)
            return data(index, Qt::DisplayRole);
        // An unknown count sorts after every known one.
        const EnzymeCuts* cut = cuts(index.row());
        // E.g. counts 0, 2 and unknown sort as 0, 2, then the qulonglong maximum.
        return cut == nullptr || cut->kind == EnzymeCuts::Count::unknown
                   ? std::numeric_limits<qulonglong>::max()
                   : static_cast<qulonglong>(cut->count);
    }
    // Indexing checked_ directly is covered because enzymeRow above has already passed holds().
    if (role == Qt::CheckStateRole && index.column() == NameColumn)
        return checked_[static_cast<std::size_t>(index.row())] ? Qt::Checked : Qt::Unchecked;
    if (role == Qt::ToolTipRole) {
        // Names one a line, so that a long cell reads whole.
        if (index.column() == SuppliersColumn && row->suppliers.size() > 1)
            return joined(row->suppliers, QStringLiteral("\n"));
        if (index.column() == IsoschizomersColumn && row->isoschizomers.size() > 1)
            return joined(row->isoschizomers, QStringLiteral("\n"), namesInTooltip);
        return {};
    }
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case NameColumn:
        return fromUtf8(row->name);
    case SiteColumn:
        return fromUtf8(row->sites);
    case OverhangColumn:
        return fromUtf8(row->overhang);
    case TypeColumn:
        return fromUtf8(row->type);
    case SuppliersColumn:
        return joined(row->suppliers, QStringLiteral(", "));
    case IsoschizomersColumn:
        return joined(row->isoschizomers, QStringLiteral(", "), namesInTooltip);
    case CutsColumn: {
        const EnzymeCuts* cut = cuts(index.row());
        return cut == nullptr ? QVariant() : QVariant(fromUtf8(cutCountText(*cut)));
    }
    default:
        return {};
    }
}

bool EnzymeTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // Only checks on the Name column are accepted, the only column that flags marks checkable.
    if (role != Qt::CheckStateRole || index.column() != NameColumn ||
        !checkIndex(index, CheckIndexOption::IndexIsValid) || !holds(index.row()))
        return false;
    setChecked({index.row()}, value.value<Qt::CheckState>() == Qt::Checked);
    return true;
}

Qt::ItemFlags EnzymeTableModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() == NameColumn)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

void EnzymeTableModel::setChecked(const std::vector<int>& rows, bool checked) {
    // first and last bracket the rows that actually changed, so one dataChanged covers them; rows
    // out of range or already in the wanted state are skipped, and with no change no signal is
    // emitted.
    int first = std::numeric_limits<int>::max();
    int last = -1;
    for (int row : rows) {
        if (!holds(row) || checked_[static_cast<std::size_t>(row)] == checked)
            continue;
        checked_[static_cast<std::size_t>(row)] = checked;
        first = std::min(first, row);
        last = std::max(last, row);
    }
    if (last < 0)
        return;
    emit dataChanged(index(first, NameColumn), index(last, NameColumn), {Qt::CheckStateRole});
    emit checkedChanged();
}

std::vector<std::string> EnzymeTableModel::checkedNames() const {
    std::vector<std::string> names;
    for (int row = 0; row < rowCount(); ++row)
        if (checked_[static_cast<std::size_t>(row)] && holds(row))
            names.push_back(rows_.entries(static_cast<std::size_t>(row)).front()->acronym);
    return names;
}

QVariant EnzymeTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case NameColumn:
        return tr("Name");
    case SiteColumn:
        return tr("Site");
    case OverhangColumn:
        return tr("Overhang");
    case TypeColumn:
        return tr("Type");
    case SuppliersColumn:
        return tr("Suppliers");
    case IsoschizomersColumn:
        return tr("Isoschizomers");
    case CutsColumn:
        return tr("Cuts");
    default:
        return {};
    }
}

void EnzymeTableModel::reload() {
    // A reload of an unchanged list keeps the checks and the cached rows.
    if (!list_.takeReplaced())
        return;
    beginResetModel();
    made_.clear();
    rows_ = EnzymeRows(viewModel_.reEnzymes());
    // Replacing the list unchecks every row; checkedChanged after the reset tells the listeners.
    checked_.assign(rows_.size(), false);
    // The sequence stays; its sites are looked for in the new list.
    if (search_)
        search_.emplace(DnaSequence(search_->sequence()), soldEnzymes(viewModel_.reEnzymes()));
    cuts_.assign(rows_.size(), std::nullopt);
    endResetModel();
    emit checkedChanged();
}

} // namespace cleavora
