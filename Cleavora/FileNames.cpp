#include "FileNames.h"

namespace cleavora {

std::string cleanFileName(std::string_view name) { return std::string(name); }

} // namespace cleavora
