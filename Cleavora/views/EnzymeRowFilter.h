#pragma once

// Which rows of the enzyme table are shown: those whose name, site or supplier holds the filter
// text, or, for a text that starts with "=", the enzymes that cut the DNA sequence after it (or
// the sequence of a file opened for the filter), as often as the quick filter asks. Enzymes that
// the export leaves out are not shown, and with "checked only" no unchecked one either.

#include "export/ExportFiles.h"
#include "rebase/Cuts.h"

#include <QSortFilterProxyModel>

#include <string>

namespace cleavora {

class EnzymeTableModel;

class EnzymeRowFilter final : public QSortFilterProxyModel {
    Q_OBJECT

public:
    // What starts a sequence in the filter text.
    static constexpr QChar sequenceMark = QLatin1Char('=');
    // How often an enzyme cuts the sequence to be shown.
    enum class CutFilter { cuts, cutsOnce, doesNotCut };

    explicit EnzymeRowFilter(EnzymeTableModel& enzymes, QObject* parent = nullptr);

    // Filters by `text`; a sequence is circular when `circular`.
    void setFilter(const QString& text, bool circular, CutFilter cutFilter = CutFilter::cuts);
    // Filters by the enzymes that cut `sequence`.
    void setSequence(DnaSequence sequence, CutFilter cutFilter);
    // Why the sequence of the filter text was not read; empty when it was, or when there is none.
    [[nodiscard]] QString problem() const;
    // Hides the enzymes that `filter` leaves out of the exported files.
    void setEnzymeFilter(const EnzymeFilter& filter);
    // Shows only the checked enzymes, or every one.
    void setCheckedOnly(bool checkedOnly);

protected:
    [[nodiscard]] bool filterAcceptsRow(int sourceRow,
                                        const QModelIndex& sourceParent) const override;

private:
    EnzymeTableModel& enzymes_;
    CutCountRange range_;
    QString problem_;
    // The text the rows' names, sites and suppliers are searched for.
    std::string needle_;
    EnzymeFilter enzymeFilter_;
    bool checkedOnly_ = false;
};

} // namespace cleavora
