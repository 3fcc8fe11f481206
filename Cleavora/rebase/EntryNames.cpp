/*
 * Gathers the text of every "ID" line of every EMBL record in the lines into a set, so a name that
 * stands in several records is kept once.
 */
#include "rebase/EntryNames.h"

#include "rebase/EMBLReading.h"

namespace cleavora {

std::unordered_set<std::string> entryNames(const LineList& lines) {
    std::unordered_set<std::string> names;
    forEachEMBLRecord(lines, [&names](std::span<const EMBLLineView> record) {
        for (const EMBLLineView& line : record)
            if (line.tag == "ID")
                names.emplace(line.contents());
    });
    return names;
}

} // namespace cleavora
