#pragma once

// The enzyme list as JSON: every field under its record name, in record order.

#include "rebase/Records.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace cleavora::cli {

[[nodiscard]] nlohmann::ordered_json enzymeJson(const REEnzyme& enzyme);
[[nodiscard]] nlohmann::ordered_json enzymeListJson(const std::vector<REEnzyme>& enzymes);

} // namespace cleavora::cli
