#pragma once

// The enzymes of a list by name, as biologists count them: one per name, in the order each name
// first stands. An enzyme that cuts on both sides of its site stands in a REBASE release as two
// entries of one name (BcgI, BaeI).

#include "rebase/Records.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace cleavora {

class EnzymesByName {
public:
    EnzymesByName() = default;
    // Names are compared under canonical equivalence.
    explicit EnzymesByName(std::span<const REEnzyme> entries);

    // How many names.
    [[nodiscard]] std::size_t size() const { return starts_.empty() ? 0 : starts_.size() - 1; }
    // The entries of the name at `index`, as places in the span given, in list order.
    [[nodiscard]] std::span<const std::size_t> entriesOf(std::size_t index) const;
    // The index of `name`, if an entry carries it.
    [[nodiscard]] std::optional<std::size_t> find(std::string_view name) const;
    // The index of the name that the entry at `entry` of the span given carries.
    [[nodiscard]] std::size_t nameOf(std::size_t entry) const { return nameOfEntry_[entry]; }

private:
    std::vector<std::size_t> nameOfEntry_;
    std::vector<std::size_t> entries_; // grouped by name
    std::vector<std::size_t> starts_;  // where each name's entries start in entries_, and the end
    std::unordered_map<std::string, std::size_t> indexOfName_;
};

// The entries of the name at `index` of `names`, which was made of `entries`.
[[nodiscard]] std::vector<const REEnzyme*>
entriesNamed(const EnzymesByName& names, std::span<const REEnzyme> entries, std::size_t index);

} // namespace cleavora
