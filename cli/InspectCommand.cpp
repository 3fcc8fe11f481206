#include "Commands.h"

namespace cleavora::cli {

int runInspect(const InspectOptions&) { return 1; }

} // namespace cleavora::cli
