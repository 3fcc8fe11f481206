/*
 * Stores each entry's name and canonical prototype packed into one string, in two sequences. Front
 * entries are read from the last one added to the first, and back entries follow in the order they
 * were added. isoschizomersOf walks this whole list once, building name lists only for the
 * prototypes of the members it is asked about. It also records where each member falls in its
 * group, so that its own name class can be found.
 */
#include "rebase/IsoschizomerIndex.h"

#include "platform/LargePages.h"
#include "text/UnicodeText.h"

#include <algorithm>
#include <memory>
#include <numeric>
#include <unordered_map>
#include <utility>

namespace cleavora {

namespace {

// Names and prototypes of REBASE entries average about eight characters each.
constexpr std::size_t typicalEntryCharacters = 16;

} // namespace

void IsoschizomerIndex::reserve(std::size_t count) {
    reserveInLargePages(back_, count);
    // Also reserves characters at the typical size per entry; longer texts just grow the string.
    texts_.reserve(count * typicalEntryCharacters);
    adviseLargePages(texts_.data(), texts_.capacity());
}

IsoschizomerIndex::Entry IsoschizomerIndex::entryFor(std::string_view name,
                                                     std::string_view prototype) {
    const std::size_t start = texts_.size();
    texts_ += name;
    // Only the prototype is made canonical, so canonically equal prototypes share a group while
    // names stay as given.
    texts_ += canonicalForm(prototype);
    // Name "AbcI" and a five-character prototype appended at offset 10 give {10, 4, 5}.
    return {start, name.size(), texts_.size() - start - name.size()};
}

IsoschizomerIndex::Member IsoschizomerIndex::addToFront(std::string_view name,
                                                        std::string_view prototype) {
    front_.push_back(entryFor(name, prototype));
    return {front_.size() - 1, true};
}

IsoschizomerIndex::Member IsoschizomerIndex::addToBack(std::string_view name,
                                                       std::string_view prototype) {
    back_.push_back(entryFor(name, prototype));
    return {back_.size() - 1, false};
}

std::vector<Isoschizomers>
IsoschizomerIndex::isoschizomersOf(std::span<const Member> members) const {
    // The names of each wanted prototype, gathered in list order: the front from its last entry
    // to its first, then the back. The members, taken in the same order, note their places in
    // their groups as the walk passes them.
    const auto listPosition = [this](const Member& member) {
        // With three front entries, front place 0 (the first one added) stands at position 2, and
        // back place 0 stands at position 3.
        return member.atFront ? front_.size() - 1 - member.place : front_.size() + member.place;
    };
    std::vector<std::size_t> byPosition(members.size());
    std::iota(byPosition.begin(), byPosition.end(), std::size_t{0});
    // Sorting by list position lets the single walk below meet the members in order.
    std::sort(byPosition.begin(), byPosition.end(), [&](std::size_t a, std::size_t b) {
        return listPosition(members[a]) < listPosition(members[b]);
    });

    std::unordered_map<std::string_view, IsoschizomerGroup::Names> names;
    for (const Member& member : members)
        names.try_emplace(prototypeOf(entryOf(member)));
    std::vector<std::size_t> places(members.size());
    std::size_t nextMember = 0;
    std::size_t position = 0;
    const auto gather = [&](const Entry& entry) {
        if (const auto group = names.find(prototypeOf(entry)); group != names.end()) {
            // The loop takes every member at this position, so a member given twice gets its place
            // both times.
            for (; nextMember < byPosition.size() &&
                   listPosition(members[byPosition[nextMember]]) == position;
                 ++nextMember)
                places[byPosition[nextMember]] = group->second.ends.size();
            group->second.add(nameOf(entry));
        }
        ++position;
    };
    for (std::size_t index = front_.size(); index-- > 0;)
        gather(front_[index]);
    for (const Entry& entry : back_)
        gather(entry);

    std::unordered_map<std::string_view, std::shared_ptr<const IsoschizomerGroup>> groups;
    for (auto& [prototype, groupNames] : names)
        groups.emplace(prototype, std::make_shared<const IsoschizomerGroup>(std::move(groupNames)));

    std::vector<Isoschizomers> result;
    result.reserve(members.size());
    for (std::size_t index = 0; index < members.size(); ++index) {
        const std::shared_ptr<const IsoschizomerGroup>& group =
            groups.at(prototypeOf(entryOf(members[index])));
        // The class comes from the member's place, so its own name and every equal one are left
        // out.
        result.emplace_back(group, group->nameClass(places[index]));
    }
    return result;
}

} // namespace cleavora
