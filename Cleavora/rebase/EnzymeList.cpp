/*
 * Helpers for an imported enzyme list: whether and by whom an entry is sold, the sold part of the
 * list, a short site summary, and how many isoschizomers an enzyme has.
 */
#include "rebase/EnzymeList.h"

#include "text/UnicodeText.h"

#include <algorithm>

namespace cleavora {

bool isSoldByAnySupplier(std::string_view vendors) {
    return characterCount(vendors) >= 2;
}

std::span<const REEnzyme> soldEnzymes(const std::vector<REEnzyme>& enzymes) {
    // Takes everything from the first sold entry to the end. This relies on the unsold
    // supplier-table entries standing only at the front; an unsold entry further on stays in the
    // span.
    const auto first = std::find_if(enzymes.begin(), enzymes.end(), [](const REEnzyme& enzyme) {
        return isSoldByAnySupplier(enzyme.vendors);
    });
    return {first, enzymes.end()};
}

std::string describeSites(const std::vector<RESequence>& sequences) {
    if (sequences.empty())
        return "no site";
    std::string text;
    for (const auto& sequence : sequences) {
        if (!text.empty())
            text += ", ";
        // An unknown cut shows as "?": site GAGACC with cutSiteKnown false gives "GAGACC cut ?".
        text += sequence.recognitionSite + " cut " +
                (sequence.cutSiteKnown ? std::to_string(sequence.cutSite) : std::string("?"));
    }
    return text;
}

bool isSoldBy(const REEnzyme& enzyme, std::string_view code) {
    return containsCharacter(enzyme.vendors, code);
}

std::vector<std::string> supplierNames(std::span<const REEnzyme* const> entries,
                                       const std::vector<VendorKey>& table) {
    std::vector<std::string> names;
    // Walks the table, not the entries, so names come out in table order and each supplier once,
    // even when several entries name it.
    for (const VendorKey& key : table) {
        if (std::any_of(entries.begin(), entries.end(), [&key](const REEnzyme* entry) {
                return isSoldBy(*entry, key.companyCode);
            }))
            names.push_back(key.companyName);
    }
    return names;
}

std::size_t isoschizomerCount(const REEnzyme& enzyme) {
    return enzyme.isos.count();
}

} // namespace cleavora
