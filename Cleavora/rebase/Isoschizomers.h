#pragma once

// The isoschizomer list of an enzyme: the names of the entries that share its prototype, less
// those that share its own name. The enzymes of one prototype share one group of names, so a
// group of n enzymes takes memory in n, not in n squared; the joined text is made when read.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace cleavora {

inline constexpr std::string_view isoschizomerSeparator = ", ";

// The names of the entries of one prototype, in list order, each with a class: canonically equal
// names share one.
class IsoschizomerGroup {
public:
    // The names, one after the other in a single text: a group holds thousands of short names.
    struct Names {
        std::string texts;
        std::vector<std::size_t> ends; // where each name ends in `texts`

        void add(std::string_view name) {
            texts += name;
            ends.push_back(texts.size());
        }
    };

    explicit IsoschizomerGroup(Names names);
    explicit IsoschizomerGroup(const std::vector<std::string>& names);

    [[nodiscard]] std::size_t size() const { return names_.ends.size(); }
    [[nodiscard]] std::string_view name(std::size_t member) const {
        const std::size_t start = member == 0 ? 0 : names_.ends[member - 1];
        return std::string_view(names_.texts).substr(start, names_.ends[member] - start);
    }
    [[nodiscard]] std::uint32_t nameClass(std::size_t member) const { return classes_[member]; }

private:
    Names names_;
    std::vector<std::uint32_t> classes_; // by member
};

class Isoschizomers {
public:
    // No isoschizomers.
    Isoschizomers() = default;
    // The names of `group` outside the class `ownClass`.
    Isoschizomers(std::shared_ptr<const IsoschizomerGroup> group, std::uint32_t ownClass);
    // A list of exactly these names, none left out.
    [[nodiscard]] static Isoschizomers of(const std::vector<std::string>& names);

    // The names joined by isoschizomerSeparator, in order. An empty name adds nothing while the
    // text is still empty; a later one adds its separator.
    [[nodiscard]] std::string text() const;
    void appendTo(std::string& text) const;
    // The group the names come from (null for none), and the class of the names left out.
    [[nodiscard]] const IsoschizomerGroup* group() const { return group_.get(); }
    [[nodiscard]] std::uint32_t ownClass() const { return ownClass_; }
    // How many names the joined text holds.
    [[nodiscard]] std::size_t count() const;
    [[nodiscard]] bool empty() const;

    // Equal when the joined texts are.
    friend bool operator==(const Isoschizomers& a, const Isoschizomers& b) {
        return a.text() == b.text();
    }

private:
    // Hands `onName` each name the joined text holds, in order, while it returns true.
    template <typename OnName> void forEachJoinedName(OnName&& onName) const;

    std::shared_ptr<const IsoschizomerGroup> group_;
    std::uint32_t ownClass_ = 0;
};

} // namespace cleavora
