#pragma once

// The enzymes of an imported list as the table, its detail view and the command-line list show
// them: one row per name.

#include "rebase/EnzymesByName.h"
#include "rebase/Records.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace cleavora {

struct EnzymeRow {
    std::string name;
    std::string sites;    // in REBASE's notation
    std::string overhang; // "5′ 4 nt", "blunt", ...
    std::string type;
    std::vector<std::string> suppliers; // by name, in the supplier table's order
    // The commercial ones first, each name once; they view the names of the list's isoschizomer
    // groups, so that a group of thousands is not copied for every row.
    std::vector<std::string_view> isoschizomers;
};

class EnzymeRows {
public:
    EnzymeRows() = default;
    // The rows of `list`, an imported enzyme list; its first entry holds the supplier table. The
    // list must outlive this object and the rows it makes, and stay unchanged.
    explicit EnzymeRows(const std::vector<REEnzyme>& list);

    [[nodiscard]] std::size_t size() const { return names_.size(); }
    // The entries of the row's enzyme, in list order: two for one that cuts on both sides.
    [[nodiscard]] std::vector<const REEnzyme*> entries(std::size_t row) const;
    [[nodiscard]] EnzymeRow row(std::size_t row) const;
    // Whether an enzyme of the list carries `name`.
    [[nodiscard]] bool isCommercial(std::string_view name) const;

private:
    // A group's names once each, the commercial ones first, with their classes.
    struct OrderedGroup {
        std::vector<std::size_t> members;
    };
    [[nodiscard]] const OrderedGroup& ordered(const IsoschizomerGroup& group) const;
    [[nodiscard]] std::vector<std::string_view> isoschizomersOf(const REEnzyme& entry) const;

    std::span<const REEnzyme> sold_;
    std::vector<VendorKey> supplierTable_;
    EnzymesByName names_;
    // The enzymes of one prototype share a group: it is ordered once for all of them.
    mutable std::unordered_map<const IsoschizomerGroup*, OrderedGroup> orderedGroups_;
};

} // namespace cleavora
