#pragma once

// The lines of one text, kept as where each starts in the text and how long it is rather than as
// string views: a text under 4 GiB takes 8 bytes a line, half of what a string_view takes, and a
// large file has millions of lines. The lines read as string views into the text, so they are
// valid while the text is alive and unmoved.

#include <compare>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <string_view>
#include <utility>
#include <vector>

namespace cleavora {

class LineList {
public:
    class Iterator;
    using value_type = std::string_view;
    using size_type = std::size_t;
    using iterator = Iterator;
    using const_iterator = Iterator;

    LineList() = default;
    // An empty list of lines of `text`.
    explicit LineList(std::string_view text)
        : text_(text.data()), wide_(text.size() > std::numeric_limits<std::uint32_t>::max()) {}

    void reserve(std::size_t count) {
        if (wide_)
            wideLines_.reserve(count);
        else
            narrowLines_.reserve(count);
    }
    // `line` must be a slice of the text the list was made for.
    void push_back(std::string_view line) {
        const auto start = static_cast<std::size_t>(line.data() - text_);
        if (wide_)
            wideLines_.push_back({start, line.size()});
        else
            narrowLines_.push_back(
                {static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(line.size())});
    }

    [[nodiscard]] std::size_t size() const noexcept {
        return wide_ ? wideLines_.size() : narrowLines_.size();
    }
    [[nodiscard]] bool empty() const noexcept { return size() == 0; }
    [[nodiscard]] std::string_view operator[](std::size_t index) const noexcept {
        if (wide_)
            return {text_ + wideLines_[index].start, wideLines_[index].length};
        return {text_ + narrowLines_[index].start, narrowLines_[index].length};
    }
    // Hands lines [first, last) to `onLine` in order; quicker than indexing, which picks the width
    // anew for every line.
    template <typename OnLine>
    void forEach(std::size_t first, std::size_t last, OnLine&& onLine) const {
        if (wide_)
            for (std::size_t index = first; index < last; ++index)
                onLine(std::string_view(text_ + wideLines_[index].start, wideLines_[index].length));
        else
            for (std::size_t index = first; index < last; ++index)
                onLine(std::string_view(text_ + narrowLines_[index].start,
                                        narrowLines_[index].length));
    }
    template <typename OnLine> void forEach(OnLine&& onLine) const {
        forEach(0, size(), std::forward<OnLine>(onLine));
    }
    [[nodiscard]] Iterator begin() const noexcept;
    [[nodiscard]] Iterator end() const noexcept;

    // Where the lines are stored: the same for a list and what it was moved into, so a reader can
    // tell a new list of lines from the one it has shown.
    [[nodiscard]] const void* storage() const noexcept {
        return wide_ ? static_cast<const void*>(wideLines_.data())
                     : static_cast<const void*>(narrowLines_.data());
    }

private:
    template <typename Offset> struct Line {
        Offset start;
        Offset length;
    };

    const char* text_ = nullptr;
    bool wide_ = false;
    std::vector<Line<std::uint32_t>> narrowLines_;
    std::vector<Line<std::size_t>> wideLines_;
};

class LineList::Iterator {
public:
    using iterator_concept = std::random_access_iterator_tag;
    using iterator_category = std::input_iterator_tag;
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;
    using reference = std::string_view;
    using pointer = void;

    Iterator() = default;
    Iterator(const LineList* lines, std::size_t index) : lines_(lines), index_(index) {}

    [[nodiscard]] std::string_view operator*() const noexcept { return (*lines_)[index_]; }
    [[nodiscard]] std::string_view operator[](difference_type offset) const noexcept {
        return *(*this + offset);
    }

    Iterator& operator++() noexcept {
        ++index_;
        return *this;
    }
    Iterator operator++(int) noexcept {
        Iterator before = *this;
        ++index_;
        return before;
    }
    Iterator& operator--() noexcept {
        --index_;
        return *this;
    }
    Iterator operator--(int) noexcept {
        Iterator before = *this;
        --index_;
        return before;
    }
    Iterator& operator+=(difference_type offset) noexcept {
        index_ = static_cast<std::size_t>(static_cast<difference_type>(index_) + offset);
        return *this;
    }
    Iterator& operator-=(difference_type offset) noexcept { return *this += -offset; }
    [[nodiscard]] friend Iterator operator+(Iterator it, difference_type offset) noexcept {
        return it += offset;
    }
    [[nodiscard]] friend Iterator operator+(difference_type offset, Iterator it) noexcept {
        return it += offset;
    }
    [[nodiscard]] friend Iterator operator-(Iterator it, difference_type offset) noexcept {
        return it -= offset;
    }
    [[nodiscard]] friend difference_type operator-(const Iterator& a, const Iterator& b) noexcept {
        return static_cast<difference_type>(a.index_) - static_cast<difference_type>(b.index_);
    }
    [[nodiscard]] friend bool operator==(const Iterator& a, const Iterator& b) noexcept {
        return a.index_ == b.index_;
    }
    [[nodiscard]] friend std::strong_ordering operator<=>(const Iterator& a,
                                                          const Iterator& b) noexcept {
        return a.index_ <=> b.index_;
    }

private:
    const LineList* lines_ = nullptr;
    std::size_t index_ = 0;
};

inline LineList::Iterator LineList::begin() const noexcept {
    return {this, 0};
}
inline LineList::Iterator LineList::end() const noexcept {
    return {this, size()};
}

// Equal when the lines read the same, wherever their texts are.
[[nodiscard]] inline bool operator==(const LineList& a, const LineList& b) noexcept {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

static_assert(std::random_access_iterator<LineList::Iterator>);

} // namespace cleavora
