/*
 * Decides which rows of the enzyme table model show, from the filter text, the quick-filter
 * choice, the export filter and the checked-only switch. setFilter and setSequence pass any parsed
 * sequence to the model, which computes cuts, then invalidate the filter so that filterAcceptsRow
 * runs again for each row. filterAcceptsRow first rejects rows for a problem, an export leave-out
 * or a missing check. Then it judges by cut count when the model holds a sequence, and otherwise
 * by the name text.
 */
#include "EnzymeRowFilter.h"

#include "EnzymeTableModel.h"
#include "Locations.h"
#include "text/NameMatching.h"

namespace cleavora {

namespace {

// Maps each quick filter to a cut-count range; cuts falls through to a default-constructed
// CutCountRange.
CutCountRange rangeOf(EnzymeRowFilter::CutFilter filter) {
    switch (filter) {
    case EnzymeRowFilter::CutFilter::cutsOnce:
        return {1, 1};
    case EnzymeRowFilter::CutFilter::doesNotCut:
        return {0, 0};
    case EnzymeRowFilter::CutFilter::cuts:
        break;
    }
    return {};
}

} // namespace

EnzymeRowFilter::EnzymeRowFilter(EnzymeTableModel& enzymes, QObject* parent)
    : QSortFilterProxyModel(parent), enzymes_(enzymes) {
    setSourceModel(&enzymes);
    setSortCaseSensitivity(Qt::CaseInsensitive);
    // A row unchecked while only the checked ones are shown goes.
    connect(&enzymes, &EnzymeTableModel::checkedChanged, this, [this] {
        if (checkedOnly_)
            invalidateFilter();
    });
    setSortRole(EnzymeTableModel::SortRole);
}

void EnzymeRowFilter::setFilter(const QString& text, bool circular, CutFilter cutFilter) {
    problem_.clear();
    range_ = rangeOf(cutFilter);
    std::optional<DnaSequence> sequence;
    const bool isSequence = text.startsWith(sequenceMark);
    if (isSequence) {
        const QByteArray typed = text.mid(1).toUtf8();
        auto read = readDnaSequence({typed.constData(), static_cast<std::size_t>(typed.size())});
        if (auto* bases = std::get_if<DnaSequence>(&read)) {
            bases->circular = circular;
            sequence = std::move(*bases);
        } else if (const auto& refusal = std::get<SequenceRefusal>(read);
                   !refusal.character.empty() || refusal.records > 1) {
            problem_ = fromUtf8(describe(refusal));
        }
    }
    enzymes_.setSequence(std::move(sequence));
    // A sequence not yet typed shows every enzyme; one refused shows none.
    needle_ = isSequence ? std::string() : text.toStdString();
    invalidateFilter();
}

void EnzymeRowFilter::setSequence(DnaSequence sequence, CutFilter cutFilter) {
    problem_.clear();
    range_ = rangeOf(cutFilter);
    enzymes_.setSequence(std::move(sequence));
    needle_.clear();
    invalidateFilter();
}

QString EnzymeRowFilter::problem() const {
    return problem_;
}

void EnzymeRowFilter::setEnzymeFilter(const EnzymeFilter& filter) {
    // Only leaveOutModifiedDNA is compared, so a filter that differs in other fields alone is not
    // stored.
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
    // With a sequence, a row shows only if its cuts are known and fall in range_; the name text
    // plays no part then.
    if (enzymes_.sequence() != nullptr) {
        const EnzymeCuts* cuts = enzymes_.cuts(sourceRow);
        return cuts != nullptr && withinRange(*cuts, range_);
    }
    if (needle_.empty())
        return true;
    const QModelIndex name = enzymes_.index(sourceRow, EnzymeTableModel::NameColumn, sourceParent);
    return containsCaseless(name.data(EnzymeTableModel::FilterRole).toString().toStdString(),
                            needle_);
}

} // namespace cleavora
