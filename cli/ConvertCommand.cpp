#include "Commands.h"

namespace cleavora::cli {

int runConvert(const ConvertOptions&) { return 1; }

} // namespace cleavora::cli
