/*
 * Builds display rows from an imported list. The constructor keeps the sold part of the list,
 * indexes it by name, and takes the supplier table from the first entry. Each row gathers the
 * entries of one name and derives the sites, overhang, suppliers and isoschizomers from them. Each
 * isoschizomer group is put in display order once and cached by its address, so every entry of
 * that group reuses the same order.
 */
#include "rebase/EnzymeRow.h"

#include "rebase/EnzymeList.h"
#include "rebase/Notation.h"
#include "rebase/Overhang.h"

namespace cleavora {

EnzymeRows::EnzymeRows(const std::vector<REEnzyme>& list)
    : sold_(soldEnzymes(list)), names_(sold_) {
    // An empty list leaves the supplier table empty, so no row lists a supplier.
    if (!list.empty())
        supplierTable_ = list.front().vendorKeys;
}

std::vector<const REEnzyme*> EnzymeRows::entries(std::size_t row) const {
    return entriesNamed(names_, sold_, row);
}

bool EnzymeRows::isCommercial(std::string_view name) const {
    return names_.find(name).has_value();
}

EnzymeRow EnzymeRows::row(std::size_t index) const {
    const std::vector<const REEnzyme*> named = entries(index);
    EnzymeRow row;
    // Needs a row below size(); every name has at least one entry, so front() exists.
    row.name = named.front()->acronym;
    row.sites = siteNotation(named);
    row.overhang = overhangText(named);
    row.type = named.front()->type;
    row.suppliers = supplierNames(named, supplierTable_);
    // The entries of one name share their prototype, and with it their isoschizomers.
    row.isoschizomers = isoschizomersOf(*named.front());
    return row;
}

const EnzymeRows::OrderedGroup& EnzymeRows::ordered(const IsoschizomerGroup& group) const {
    // A single lookup either finds the cached order or makes an empty slot to fill.
    const auto [found, added] = orderedGroups_.try_emplace(&group);
    if (!added)
        return found->second;
    std::vector<bool> classSeen;
    std::vector<std::size_t> commercial;
    std::vector<std::size_t> others;
    for (std::size_t member = 0; member < group.size(); ++member) {
        const std::uint32_t nameClass = group.nameClass(member);
        // Classes are numbered from 0 in order of first appearance, so the vector grows by at most
        // one slot per member.
        if (nameClass >= classSeen.size())
            classSeen.resize(nameClass + 1, false);
        // Keeps only the first member of each class and drops empty names: members X, Y, X with
        // classes 0, 1, 0 keep members 0 and 1.
        if (classSeen[nameClass] || group.name(member).empty())
            continue;
        classSeen[nameClass] = true;
        (isCommercial(group.name(member)) ? commercial : others).push_back(member);
    }
    // Commercial names come first, then the others; each side stays in group order.
    commercial.insert(commercial.end(), others.begin(), others.end());
    found->second.members = std::move(commercial);
    return found->second;
}

std::vector<std::string_view> EnzymeRows::isoschizomersOf(const REEnzyme& entry) const {
    std::vector<std::string_view> names;
    const IsoschizomerGroup* group = entry.isos.group();
    if (group == nullptr)
        return names;
    const OrderedGroup& order = ordered(*group);
    names.reserve(order.members.size());
    for (std::size_t member : order.members) {
        // Leaves out the entry's own name and every canonically equal one, since those share its
        // class.
        if (group->nameClass(member) != entry.isos.ownClass())
            names.push_back(group->name(member));
    }
    return names;
}

} // namespace cleavora
