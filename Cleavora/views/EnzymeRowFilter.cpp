#include "EnzymeRowFilter.h"

#include "EnzymeTableModel.h"
#include "Locations.h"

namespace cleavora {

EnzymeRowFilter::EnzymeRowFilter(EnzymeTableModel& enzymes, QObject* parent)
    : QSortFilterProxyModel(parent), enzymes_(enzymes) {
    setSourceModel(&enzymes);
    setFilterRole(EnzymeTableModel::FilterRole);
    setFilterKeyColumn(EnzymeTableModel::NameColumn);
    setFilterCaseSensitivity(Qt::CaseInsensitive);
    setSortCaseSensitivity(Qt::CaseInsensitive);
    // A row unchecked while only the checked ones are shown goes.
    connect(&enzymes, &EnzymeTableModel::checkedChanged, this, [this] {
        if (checkedOnly_)
            invalidateFilter();
    });
}

void EnzymeRowFilter::setFilter(const QString& text, bool circular) {
    search_.reset();
    problem_.clear();
    const bool isSequence = text.startsWith(sequenceMark);
    if (isSequence) {
        const QByteArray typed = text.mid(1).toUtf8();
        const auto bases =
            readDnaSequence({typed.constData(), static_cast<std::size_t>(typed.size())});
        if (const auto* read = std::get_if<std::string>(&bases))
            search_.emplace(*read, circular);
        else if (const auto& refusal = std::get<SequenceRefusal>(bases); !refusal.character.empty())
            problem_ = fromUtf8(sequenceRefusalMessage(refusal));
    }
    // A sequence not yet typed shows every enzyme; one refused shows none.
    setFilterFixedString(isSequence ? QString() : text);
    invalidateFilter();
}

QString EnzymeRowFilter::problem() const {
    return problem_;
}

void EnzymeRowFilter::setEnzymeFilter(const EnzymeFilter& filter) {
    if (filter.leaveOutModifiedDNA == enzymeFilter_.leaveOutModifiedDNA)
        return;
    enzymeFilter_ = filter;
    invalidateFilter();
}

void EnzymeRowFilter::setCheckedOnly(bool checkedOnly) {
    if (checkedOnly == checkedOnly_)
        return;
    checkedOnly_ = checkedOnly;
    invalidateFilter();
}

bool EnzymeRowFilter::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
    if (!problem_.isEmpty() || enzymes_.isLeftOut(sourceRow, enzymeFilter_) ||
        (checkedOnly_ && !enzymes_.isChecked(sourceRow)))
        return false;
    if (search_)
        return enzymes_.cuts(sourceRow, *search_);
    return QSortFilterProxyModel::filterAcceptsRow(sourceRow, sourceParent);
}

} // namespace cleavora
