#include "report/Report.h"

#include <cstdio>

namespace cleavora {

void printLine(std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
}

} // namespace cleavora
