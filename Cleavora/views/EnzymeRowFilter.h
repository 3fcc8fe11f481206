#pragma once

// Which rows of the enzyme table are shown: those whose name, site or supplier holds the filter
// text, or, for a text that starts with "=", the enzymes with a site in the DNA sequence after it,
// on either strand. Enzymes that the export leaves out are not shown, and with "checked only" no
// unchecked one either.

#include "export/ExportFiles.h"
#include "rebase/SiteSearch.h"

#include <QSortFilterProxyModel>

#include <optional>

namespace cleavora {

class EnzymeTableModel;

class EnzymeRowFilter final : public QSortFilterProxyModel {
    Q_OBJECT

public:
    // What starts a sequence in the filter text.
    static constexpr QChar sequenceMark = QLatin1Char('=');

    explicit EnzymeRowFilter(EnzymeTableModel& enzymes, QObject* parent = nullptr);

    // Filters by `text`; a sequence is circular when `circular`.
    void setFilter(const QString& text, bool circular);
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
    std::optional<SiteSearch> search_;
    QString problem_;
    EnzymeFilter enzymeFilter_;
    bool checkedOnly_ = false;
};

} // namespace cleavora
