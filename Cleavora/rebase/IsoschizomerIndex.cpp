#include "rebase/IsoschizomerIndex.h"

#include "text/UnicodeText.h"

#include <memory>
#include <unordered_map>
#include <utility>

namespace cleavora {

IsoschizomerIndex::Entry IsoschizomerIndex::entryFor(std::string name, std::string_view prototype) {
    return {std::move(name), canonicalForm(prototype)};
}

IsoschizomerIndex::Member IsoschizomerIndex::addToFront(std::string name,
                                                        std::string_view prototype) {
    front_.push_back(entryFor(std::move(name), prototype));
    return {front_.size() - 1, true};
}

IsoschizomerIndex::Member IsoschizomerIndex::addToBack(std::string name,
                                                       std::string_view prototype) {
    back_.push_back(entryFor(std::move(name), prototype));
    return {back_.size() - 1, false};
}

std::vector<Isoschizomers>
IsoschizomerIndex::isoschizomersOf(std::span<const Member> members) const {
    // The names of each wanted prototype, gathered in list order: the front from its last entry
    // to its first, then the back. Each gathered entry's place in its group is noted.
    std::unordered_map<std::string_view, std::vector<std::string>> names;
    for (const Member& member : members)
        names.try_emplace(entryOf(member).prototype);
    std::vector<std::size_t> frontPlaces(front_.size());
    std::vector<std::size_t> backPlaces(back_.size());
    const auto gather = [&names](const Entry& entry, std::size_t& place) {
        if (const auto group = names.find(entry.prototype); group != names.end()) {
            place = group->second.size();
            group->second.push_back(entry.name);
        }
    };
    for (std::size_t index = front_.size(); index-- > 0;)
        gather(front_[index], frontPlaces[index]);
    for (std::size_t index = 0; index < back_.size(); ++index)
        gather(back_[index], backPlaces[index]);

    std::unordered_map<std::string_view, std::shared_ptr<const IsoschizomerGroup>> groups;
    for (auto& [prototype, groupNames] : names)
        groups.emplace(prototype, std::make_shared<const IsoschizomerGroup>(std::move(groupNames)));

    std::vector<Isoschizomers> result;
    result.reserve(members.size());
    for (const Member& member : members) {
        const std::shared_ptr<const IsoschizomerGroup>& group =
            groups.at(entryOf(member).prototype);
        const std::size_t place =
            member.atFront ? frontPlaces[member.place] : backPlaces[member.place];
        result.emplace_back(group, group->nameClass(place));
    }
    return result;
}

} // namespace cleavora
