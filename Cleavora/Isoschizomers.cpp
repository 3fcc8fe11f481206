/*
 * Sorts a group's names into classes of equal canonical form, numbered in order of first
 * appearance, and notes the first named member, the first named member of another class and the
 * members before it. Isoschizomers pairs a shared group with one class to leave out: appendTo
 * joins the other names, skipping empty ones until a name is written, and count gives the number
 * of names appendTo writes without joining.
 */
#include "Isoschizomers.h"

#include "UnicodeText.h"

#include <limits>
#include <unordered_map>
#include <utility>

namespace cleavora {
namespace {

// A class no member has.
constexpr std::uint32_t noClass = std::numeric_limits<std::uint32_t>::max();

} // namespace

IsoschizomerGroup::IsoschizomerGroup(std::vector<std::string> names)
    : names_(std::move(names)), emptyClass_(noClass), firstNamed_(names_.size()),
      firstOtherNamed_(names_.size()) {
    std::unordered_map<std::string, std::uint32_t> classOfKey;
    classes_.reserve(names_.size());
    for (const std::string& name : names_) {
        // The size is read before any insertion, so a new class gets the next number: names x, y,
        // x give classes 0, 1, 0 with sizes 2 and 1.
        const auto [entry, added] = classOfKey.try_emplace(
            canonicalForm(name), static_cast<std::uint32_t>(classOfKey.size()));
        if (added)
            classSizes_.push_back(0);
        ++classSizes_[entry->second];
        classes_.push_back(entry->second);
    }
    // The class whose canonical form is empty, if any name has it.
    if (const auto empty = classOfKey.find(""); empty != classOfKey.end())
        emptyClass_ = empty->second;

    for (std::size_t member = 0; member < names_.size(); ++member) {
        if (names_[member].empty())
            continue;
        if (firstNamed_ == names_.size()) {
            firstNamed_ = member;
        } else if (classes_[member] != classes_[firstNamed_]) {
            firstOtherNamed_ = member;
            break;
        }
    }
    if (firstNamed_ == names_.size())
        return;
    // For names "", x, "", x, y this counts 2 between firstNamed_ 1 and firstOtherNamed_ 4.
    for (std::size_t member = firstNamed_; member < firstOtherNamed_; ++member)
        if (classes_[member] == classes_[firstNamed_])
            ++firstClassBeforeOther_;
}

// The list outside a class drops its leading empty names. Every member before the first named
// one is empty; when that one is of the class left out, the empty members before the next named
// member of another class are the ones dropped.
std::size_t IsoschizomerGroup::countOutside(std::uint32_t nameClass) const {
    const std::size_t size = names_.size();
    // noClass has no size, so it leaves every member outside.
    const std::size_t outside =
        size - (nameClass < classSizes_.size() ? classSizes_[nameClass] : 0);
    // Leaving out the empty class leaves out every empty name, so none is dropped.
    if (nameClass == emptyClass_)
        return outside;
    if (firstNamed_ == size)
        return 0;
    if (classes_[firstNamed_] != nameClass)
        return outside - firstNamed_;
    // Every named member is of the left-out class: the rest are empty and all dropped.
    if (firstOtherNamed_ == size)
        return 0;
    // With the names above and x left out: 5 − 2 − (4 − 2) = 1, the y alone.
    return outside - (firstOtherNamed_ - firstClassBeforeOther_);
}

Isoschizomers::Isoschizomers(std::shared_ptr<const IsoschizomerGroup> group, std::uint32_t ownClass)
    : group_(std::move(group)), ownClass_(ownClass) {}

Isoschizomers Isoschizomers::of(std::vector<std::string> names) {
    // No class is left out.
    return {std::make_shared<const IsoschizomerGroup>(std::move(names)), noClass};
}

std::string Isoschizomers::text() const {
    std::string joined;
    appendTo(joined);
    return joined;
}

void Isoschizomers::appendTo(std::string& text) const {
    if (!group_)
        return;
    bool started = false;
    for (std::size_t member = 0; member < group_->names().size(); ++member) {
        const std::string& name = group_->names()[member];
        // Empty names after the first written one still add a separator.
        if (group_->nameClass(member) == ownClass_ || (!started && name.empty()))
            continue;
        if (started)
            text += isoschizomerSeparator;
        text += name;
        started = true;
    }
}

std::size_t Isoschizomers::count() const {
    return group_ ? group_->countOutside(ownClass_) : 0;
}

} // namespace cleavora
