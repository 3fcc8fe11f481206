#pragma once

// Names that come from an imported file and become file or folder names.

#include <string>
#include <string_view>

namespace cleavora {

// `name` with every "/", "\" and control character (U+0000..U+001F, U+007F) replaced by "_", so
// that it names one entry inside its folder.
[[nodiscard]] std::string cleanFileName(std::string_view name);

} // namespace cleavora
