#pragma once

// The detail view of the enzyme chosen in the table: name, prototype, type, organism, sites in
// REBASE's notation, overhang, methylation site and REBASE accession where the entry has them,
// suppliers and isoschizomers by name; with a sequence to cut, how often and where the enzyme cuts
// it and the lengths of the pieces.

#include "rebase/Cuts.h"
#include "rebase/EnzymeRow.h"

#include <QTextBrowser>

#include <vector>

namespace cleavora {

class EnzymeDetails final : public QTextBrowser {
    Q_OBJECT

public:
    explicit EnzymeDetails(QWidget* parent = nullptr);

    // Shows the enzyme of `entries` (its entries in list order) as `row` shows it, and its `cuts`
    // of `sequence` when there is one; nothing for no entries.
    void showEnzyme(const std::vector<const REEnzyme*>& entries, const EnzymeRow& row,
                    const EnzymeCuts* cuts = nullptr, const DnaSequence* sequence = nullptr);
    void showNothing();
};

} // namespace cleavora
