/*
 * Stores a group's names packed into one text and gives each name a class, with canonically equal
 * names sharing one. Isoschizomers pairs a shared group with the class to leave out. It derives
 * the joined text, the count and emptiness on each read, all through one walk over the group.
 */
#include "rebase/Isoschizomers.h"

#include "text/UnicodeText.h"

#include <limits>
#include <unordered_map>
#include <utility>

namespace cleavora {
namespace {

// A class no member has.
constexpr std::uint32_t noClass = std::numeric_limits<std::uint32_t>::max();

} // namespace

IsoschizomerGroup::IsoschizomerGroup(Names names) : names_(std::move(names)) {
    std::unordered_map<std::string, std::uint32_t> classOfKey;
    classes_.reserve(size());
    for (std::size_t member = 0; member < size(); ++member) {
        // Classes count up from 0 in order of first appearance: names X, Y, X get 0, 1, 0.
        const auto next = static_cast<std::uint32_t>(classOfKey.size());
        classes_.push_back(classOfKey.try_emplace(canonicalForm(name(member)), next).first->second);
    }
}

IsoschizomerGroup::IsoschizomerGroup(const std::vector<std::string>& names)
    : IsoschizomerGroup([&names] {
          Names packed;
          for (const std::string& name : names)
              packed.add(name);
          return packed;
      }()) {}

Isoschizomers::Isoschizomers(std::shared_ptr<const IsoschizomerGroup> group, std::uint32_t ownClass)
    : group_(std::move(group)), ownClass_(ownClass) {}

Isoschizomers Isoschizomers::of(const std::vector<std::string>& names) {
    // noClass matches no member's class, so every given name is kept.
    return {std::make_shared<const IsoschizomerGroup>(names), noClass};
}

// The members outside the own class, less the empty names before the first that is not empty:
// an empty name adds nothing while the joined text is still empty.
template <typename OnName> void Isoschizomers::forEachJoinedName(OnName&& onName) const {
    if (!group_)
        return;
    bool started = false;
    for (std::size_t member = 0; member < group_->size(); ++member) {
        const std::string_view name = group_->name(member);
        // Skips the own class and any empty names before the first name that is kept.
        if (group_->nameClass(member) == ownClass_ || (!started && name.empty()))
            continue;
        started = true;
        if (!onName(name))
            return;
    }
}

std::string Isoschizomers::text() const {
    std::string joined;
    appendTo(joined);
    return joined;
}

void Isoschizomers::appendTo(std::string& text) const {
    bool first = true;
    forEachJoinedName([&](std::string_view name) {
        // The exchange marks the first name, so the separator goes only between names.
        if (!std::exchange(first, false))
            text += isoschizomerSeparator;
        text += name;
        return true;
    });
}

std::size_t Isoschizomers::count() const {
    std::size_t count = 0;
    forEachJoinedName([&count](std::string_view) {
        ++count;
        return true;
    });
    return count;
}

bool Isoschizomers::empty() const {
    bool empty = true;
    forEachJoinedName([&empty](std::string_view) {
        empty = false;
        // Stops the walk at the first name, since one name settles it.
        return false; // one name settles it
    });
    return empty;
}

} // namespace cleavora
