/*
 * Groups a list's entries by canonical name with a counting sort. One pass numbers each new name
 * and counts its entries. Prefix sums turn the counts into starts, and a second pass puts each
 * entry into its name's slice of entries_, which entriesOf then reads.
 */
#include "rebase/EnzymesByName.h"

#include "text/UnicodeText.h"

namespace cleavora {

EnzymesByName::EnzymesByName(std::span<const REEnzyme> entries) {
    nameOfEntry_.reserve(entries.size());
    std::vector<std::size_t> counts;
    for (const REEnzyme& entry : entries) {
        const auto [found, added] =
            indexOfName_.try_emplace(canonicalForm(entry.acronym), counts.size());
        if (added)
            counts.push_back(0);
        ++counts[found->second];
        nameOfEntry_.push_back(found->second);
    }
    // Counts 2 and 1 give starts 0, 2, 3; the extra last start closes the final slice.
    starts_.assign(counts.size() + 1, 0);
    for (std::size_t name = 0; name < counts.size(); ++name)
        starts_[name + 1] = starts_[name] + counts[name];
    entries_.resize(entries.size());
    std::vector<std::size_t> filled(starts_.begin(), starts_.end() - 1);
    // Entries are placed in list order, so each name's slice keeps list order.
    for (std::size_t entry = 0; entry < entries.size(); ++entry)
        entries_[filled[nameOfEntry_[entry]]++] = entry;
}

std::span<const std::size_t> EnzymesByName::entriesOf(std::size_t index) const {
    return std::span<const std::size_t>(entries_).subspan(starts_[index],
                                                          starts_[index + 1] - starts_[index]);
}

std::optional<std::size_t> EnzymesByName::find(std::string_view name) const {
    const auto found = indexOfName_.find(canonicalForm(name));
    if (found == indexOfName_.end())
        return std::nullopt;
    return found->second;
}

std::vector<const REEnzyme*> entriesNamed(const EnzymesByName& names,
                                          std::span<const REEnzyme> entries, std::size_t index) {
    std::vector<const REEnzyme*> named;
    for (std::size_t entry : names.entriesOf(index))
        named.push_back(&entries[entry]);
    return named;
}

} // namespace cleavora
