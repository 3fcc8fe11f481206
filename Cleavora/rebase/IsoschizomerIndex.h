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

    // Makes room for `count` entries put at the back, so that a large import does not copy its
    // entries each time the index outgrows its memory.
    void reserve(std::size_t count);

    // Puts an entry before every entry so far.
    Member addToFront(std::string_view name, std::string_view prototype);
    // Puts an entry after every entry so far.
    Member addToBack(std::string_view name, std::string_view prototype);

    // For each of `members`, the names of the entries of its prototype, in list order, less those
    // equal to its own name. Members of one prototype share their group's names. Asked once every
    // entry is in; only the groups of `members` are gathered, so the many entries that no list
    // names cost one lookup each.
    [[nodiscard]] std::vector<Isoschizomers> isoschizomersOf(std::span<const Member> members) const;

private:
    // An entry's name and canonical prototype, one after the other in `texts_`: one table of
    // characters instead of two strings an entry keeps a million entries in a third of the memory.
    struct Entry {
        std::size_t start = 0;
        std::size_t nameSize = 0;
        std::size_t prototypeSize = 0;
    };

    [[nodiscard]] Entry entryFor(std::string_view name, std::string_view prototype);
    [[nodiscard]] std::string_view nameOf(const Entry& entry) const {
        return std::string_view(texts_).substr(entry.start, entry.nameSize);
    }
    [[nodiscard]] std::string_view prototypeOf(const Entry& entry) const {
        return std::string_view(texts_).substr(entry.start + entry.nameSize, entry.prototypeSize);
    }
    [[nodiscard]] const Entry& entryOf(const Member& member) const {
        return member.atFront ? front_[member.place] : back_[member.place];
    }

    std::string texts_;
    std::vector<Entry> front_; // in the order they were put in: the last one stands first
    std::vector<Entry> back_;
};

} // namespace cleavora
