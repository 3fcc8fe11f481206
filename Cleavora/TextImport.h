#pragma once

// The import of a release's text into the state object; rebase/EMBLReading.h reads the text.

#include "rebase/EMBLReading.h"

#include <cstddef>
#include <string>

namespace cleavora {

// "File contains N lines and M enzyme records".
[[nodiscard]] std::string importStatus(std::size_t lineCount, std::size_t enzymeCount);

} // namespace cleavora
