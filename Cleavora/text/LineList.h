#pragma once

// The lines of one text as createLines cuts them, kept as where each starts in the text: a text
// under 4 GiB takes 4 bytes a line, a quarter of what a string_view takes, and a large file has
// millions of lines. A line runs up to the line feeds (each with a carriage return before it) that
// come before the next line's start or the end of the text, so its end need not be kept. The lines
// read as string views into the text, so they are valid while the text is alive and unmoved.

#include "text/Utf8Bytes.h"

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
        : text_(text), wide_(text.size() > std::numeric_limits<std::uint32_t>::max()) {}

    void reserve(std::size_t count) {
        if (wide_)
            wideStarts_.reserve(count);
        else
            narrowStarts_.reserve(count);
    }
    // `line` must be the next line of the text as createLines cuts it: non-empty, starting after
    // the previous line, and followed by nothing, a line feed, or a carriage return and a line
    // feed.
    void push_back(std::string_view line) {
        const auto start = static_cast<std::size_t>(line.data() - text_.data());
        if (wide_)
            wideStarts_.push_back(start);
        else
            narrowStarts_.push_back(static_cast<std::uint32_t>(start));
    }

    [[nodiscard]] std::size_t size() const noexcept {
        return wide_ ? wideStarts_.size() : narrowStarts_.size();
    }
    [[nodiscard]] bool empty() const noexcept { return size() == 0; }
    [[nodiscard]] std::string_view operator[](std::size_t index) const noexcept {
        if (wide_)
            return lineAt(wideStarts_, index);
        return lineAt(narrowStarts_, index);
    }
    // Hands lines [first, last) to `onLine` in order; quicker than indexing, which picks the width
    // anew for every line.
    template <typename OnLine>
    void forEach(std::size_t first, std::size_t last, OnLine&& onLine) const {
        if (wide_)
            for (std::size_t index = first; index < last; ++index)
                onLine(lineAt(wideStarts_, index));
        else
            for (std::size_t index = first; index < last; ++index)
                onLine(lineAt(narrowStarts_, index));
    }
    template <typename OnLine> void forEach(OnLine&& onLine) const {
        forEach(0, size(), std::forward<OnLine>(onLine));
    }
    [[nodiscard]] Iterator begin() const noexcept;
    [[nodiscard]] Iterator end() const noexcept;

private:
    template <typename Offset>
    [[nodiscard]] std::string_view lineAt(const std::vector<Offset>& starts,
                                          std::size_t index) const noexcept {
        const std::size_t start = starts[index];
        std::size_t end = index + 1 < starts.size() ? starts[index + 1] : text_.size();
        // Back over the line ends between this line and the next: line feeds, each with the
        // carriage return before it. A line never ends in a line feed, so this stops at its end.
        while (end > start && text_[end - 1] == '\n')
            end -= end - 1 > start && isCrLfAt(text_, end - 2) ? 2 : 1;
        return text_.substr(start, end - start);
    }

    std::string_view text_;
    bool wide_ = false;
    std::vector<std::uint32_t> narrowStarts_;
    std::vector<std::size_t> wideStarts_;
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
