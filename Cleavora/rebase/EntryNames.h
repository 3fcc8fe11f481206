#pragma once

// The name of every entry of a release's lines, sold or not: what a set's enzymes are looked up in
// when two releases are compared (ComparedRelease::hasEntry).

#include "text/LineList.h"

#include <string>
#include <unordered_set>

namespace cleavora {

[[nodiscard]] std::unordered_set<std::string> entryNames(const LineList& lines);

} // namespace cleavora
