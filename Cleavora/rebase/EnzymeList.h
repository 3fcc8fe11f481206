#pragma once

// Reading an imported enzyme list: the import puts the entries kept only for their supplier table
// (the header entry) first, then the enzymes, each sold by at least one supplier.

#include "rebase/Records.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace cleavora {

// Whether an entry whose supplier text ("CR" line) is `vendors` is sold: the text holds at least
// two characters, a supplier code and the closing ".".
[[nodiscard]] bool isSoldByAnySupplier(std::string_view vendors);

// The enzymes of `enzymes`, without the entries at its front that are kept only for their
// supplier table.
[[nodiscard]] std::span<const REEnzyme> soldEnzymes(const std::vector<REEnzyme>& enzymes);

// "GAATTC cut 1, GAGACC cut ?": each recognition site with its cut position; "no site" for none.
[[nodiscard]] std::string describeSites(const std::vector<RESequence>& sequences);

// Whether the supplier of `code` sells `enzyme`: the enzyme's supplier text holds the code.
[[nodiscard]] bool isSoldBy(const REEnzyme& enzyme, std::string_view code);

// The names of the suppliers in `table` that sell any of `entries` (whose files hold it), in table
// order: the sellers of an enzyme given as one entry or as several of one name.
[[nodiscard]] std::vector<std::string> supplierNames(std::span<const REEnzyme* const> entries,
                                                     const std::vector<VendorKey>& table);

// How many names the enzyme's isoschizomer list holds.
[[nodiscard]] std::size_t isoschizomerCount(const REEnzyme& enzyme);

} // namespace cleavora
