#pragma once

// Which of several names a name given by hand or remembered from before stands for. Case is set
// aside only when that leaves no doubt: "Acme" and "ACME" are two suppliers, so "ACME" finds only
// "ACME" and "acme" finds neither; with "Acme" alone, "acme" finds it.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace cleavora {

// The positions of the names in `names` that `wanted` stands for: those canonically equal to it;
// when there are none, those equal to it when case is set aside, provided they are all one name.
[[nodiscard]] std::vector<std::size_t> positionsNamed(std::span<const std::string> names,
                                                      std::string_view wanted);

// Whether `text` holds `needle` as a run of whole characters when case is set aside.
[[nodiscard]] bool containsCaseless(std::string_view text, std::string_view needle);

} // namespace cleavora
