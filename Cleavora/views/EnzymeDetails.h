#pragma once

// The detail view of the enzyme chosen in the table: name, prototype, type, organism, sites in
// REBASE's notation, overhang, methylation site and REBASE accession where the entry has
// them, suppliers and isoschizomers by name.

#include "rebase/EnzymeRow.h"

#include <QTextBrowser>

#include <vector>

namespace cleavora {

class EnzymeDetails final : public QTextBrowser {
    Q_OBJECT

public:
    explicit EnzymeDetails(QWidget* parent = nullptr);

    // Shows the enzyme of `entries` (its entries in list order) as `row` shows it; nothing for
    // no entries.
    void showEnzyme(const std::vector<const REEnzyme*>& entries, const EnzymeRow& row);
    void showNothing();
};

} // namespace cleavora
