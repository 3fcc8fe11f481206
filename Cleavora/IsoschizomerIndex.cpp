/*
 * Keeps names with the canonical form of their prototype and its hash in two append-only lists,
 * front and back; a Member addresses one entry by its list and place. isoschizomersOf gathers
 * every name whose prototype a requested member shares, builds one shared IsoschizomerGroup per
 * such prototype and gives each requested member that group with the class of its own name.
 */
#include "IsoschizomerIndex.h"

#include "UnicodeText.h"

#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>

namespace cleavora {
namespace {

// A prototype with its hash, as the index keeps it.
struct Key {
    std::string_view prototype;
    std::size_t hash;

    // The stored hash is not compared: equal canonical prototypes always get equal hashes from
    // hashOf.
    friend bool operator==(const Key& a, const Key& b) { return a.prototype == b.prototype; }
};

struct KeyHash {
    // Returns the hash computed once in entryFor, so no lookup hashes the prototype again.
    std::size_t operator()(const Key& key) const noexcept { return key.hash; }
};

std::size_t hashOf(std::string_view prototype) {
    return std::hash<std::string_view>{}(prototype);
}

} // namespace

IsoschizomerIndex::Entry IsoschizomerIndex::entryFor(std::string name, std::string_view prototype) {
    std::string key = canonicalForm(prototype);
    const std::size_t hash = hashOf(key);
    return {std::move(name), std::move(key), hash};
}

IsoschizomerIndex::Member IsoschizomerIndex::addToFront(std::string name,
                                                        std::string_view prototype) {
    front_.push_back(entryFor(std::move(name), prototype));
    // The place stays valid because entries are only ever appended.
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
    std::unordered_map<Key, std::vector<std::string>, KeyHash> names;
    const auto keyOf = [](const Entry& entry) { return Key{entry.prototype, entry.hash}; };
    // Requested members of one prototype share a single group here.
    for (const Member& member : members)
        names.try_emplace(keyOf(entryOf(member)));
    std::vector<std::size_t> frontPlaces(front_.size());
    std::vector<std::size_t> backPlaces(back_.size());
    const auto gather = [&names, &keyOf](const Entry& entry, std::size_t& place) {
        if (const auto group = names.find(keyOf(entry)); group != names.end()) {
            // The entry's index among its group's names, taken before the push; entries of
            // unwanted prototypes keep place 0 and are never read.
            place = group->second.size();
            group->second.push_back(entry.name);
        }
    };
    // Counts down without wrapping: a size of 3 visits 2, 1, 0.
    for (std::size_t index = front_.size(); index-- > 0;)
        gather(front_[index], frontPlaces[index]);
    for (std::size_t index = 0; index < back_.size(); ++index)
        gather(back_[index], backPlaces[index]);

    std::unordered_map<Key, std::shared_ptr<const IsoschizomerGroup>, KeyHash> groups;
    for (auto& [prototype, groupNames] : names)
        groups.emplace(prototype, std::make_shared<const IsoschizomerGroup>(std::move(groupNames)));

    std::vector<Isoschizomers> result;
    result.reserve(members.size());
    for (const Member& member : members) {
        // Cannot throw, since every requested member's key was put into names above.
        const std::shared_ptr<const IsoschizomerGroup>& group = groups.at(keyOf(entryOf(member)));
        const std::size_t place =
            member.atFront ? frontPlaces[member.place] : backPlaces[member.place];
        // The member's own class, so Isoschizomers leaves out the names that equal its own.
        result.emplace_back(group, group->nameClass(place));
    }
    return result;
}

} // namespace cleavora
