#pragma once

// The entries of the working list of an import grouped by prototype, canonically equal prototypes
// together, and the isoschizomers each entry gets from its group.

#include "rebase/Isoschizomers.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace cleavora {

class IsoschizomerIndex {
public:
    // Where an entry stands: among the entries put at the front, or among those put at the back.
    struct Member {
        std::size_t place = 0;
        bool atFront = false;
    };

    // Puts an entry before every entry so far.
    Member addToFront(std::string name, std::string_view prototype);
    // Puts an entry after every entry so far.
    Member addToBack(std::string name, std::string_view prototype);

    // For each of `members`, the names of the entries of its prototype, in list order, less those
    // equal to its own name. Members of one prototype share their group's names. Asked once every
    // entry is in; only the groups of `members` are gathered, so the many entries that no list
    // names cost one lookup each.
    [[nodiscard]] std::vector<Isoschizomers> isoschizomersOf(std::span<const Member> members) const;

private:
    struct Entry {
        std::string name;
        std::string prototype; // its canonical form
    };

    [[nodiscard]] static Entry entryFor(std::string name, std::string_view prototype);
    [[nodiscard]] const Entry& entryOf(const Member& member) const {
        return member.atFront ? front_[member.place] : back_[member.place];
    }

    std::vector<Entry> front_; // in the order they were put in: the last one stands first
    std::vector<Entry> back_;
};

} // namespace cleavora
