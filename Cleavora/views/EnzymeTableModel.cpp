#include "EnzymeTableModel.h"

#include "Locations.h"
#include "rebase/EnzymeList.h"

#include <algorithm>
#include <limits>

namespace cleavora {

EnzymeTableModel::EnzymeTableModel(REBaseViewModel& viewModel, QObject* parent)
    : QAbstractTableModel(parent), viewModel_(viewModel), list_(viewModel) {
    reload();
}

int EnzymeTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid()
               ? 0
               : static_cast<int>(std::min<std::size_t>(rows_, std::numeric_limits<int>::max()));
}

int EnzymeTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant EnzymeTableModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    // The list may have been replaced since the last reload; a view may paint before it.
    const std::vector<REEnzyme>& enzymes = viewModel_.reEnzymes();
    const std::size_t at = firstRow_ + static_cast<std::size_t>(index.row());
    if (at >= enzymes.size())
        return {};
    const REEnzyme& enzyme = enzymes[at];
    if (role == FilterRole) {
        QString text = fromUtf8(enzyme.acronym);
        for (const RESequence& sequence : enzyme.sequences)
            text += QLatin1Char('\n') + fromUtf8(sequence.recognitionSite);
        return text + QLatin1Char('\n') + suppliers(enzyme);
    }
    if (role == Qt::TextAlignmentRole && index.column() == IsoschizomersColumn)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case NameColumn:
        return fromUtf8(enzyme.acronym);
    case PrototypeColumn:
        return fromUtf8(enzyme.prototype);
    case SitesColumn:
        return fromUtf8(describeSites(enzyme.sequences));
    case SuppliersColumn:
        return suppliers(enzyme);
    case IsoschizomersColumn:
        return static_cast<qulonglong>(isoschizomerCount(enzyme));
    default:
        return {};
    }
}

QVariant EnzymeTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case NameColumn:
        return tr("Name");
    case PrototypeColumn:
        return tr("Prototype");
    case SitesColumn:
        return tr("Sites");
    case SuppliersColumn:
        return tr("Suppliers");
    case IsoschizomersColumn:
        return tr("Isoschizomers");
    default:
        return {};
    }
}

void EnzymeTableModel::reload() {
    if (!list_.takeReplaced())
        return;
    const std::vector<REEnzyme>& enzymes = viewModel_.reEnzymes();
    beginResetModel();
    rows_ = soldEnzymes(enzymes).size();
    firstRow_ = enzymes.size() - rows_;
    supplierTable_ = enzymes.empty() ? std::vector<VendorKey>{} : enzymes.front().vendorKeys;
    endResetModel();
}

QString EnzymeTableModel::suppliers(const REEnzyme& enzyme) const {
    QStringList names;
    for (const std::string& name : supplierNames(enzyme, supplierTable_))
        names.append(fromUtf8(name));
    return names.join(QStringLiteral(", "));
}

} // namespace cleavora
