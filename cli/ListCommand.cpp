#include "Commands.h"

namespace cleavora::cli {

int runList(const ListOptions&) { return 1; }

} // namespace cleavora::cli
