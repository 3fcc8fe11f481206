#pragma once

// The UTF-8 decoding and character segmentation behind UnicodeText.cpp; not for other modules.

#include "text/Utf8Bytes.h"

#include <unicode/brkiter.h>
#include <unicode/utext.h>

#include <cstddef>
#include <memory>
#include <string_view>

namespace cleavora::detail {

// The end of the well-formed UTF-8 starting at `from`, at most `limit` and never so long that
// ICU's 32-bit offsets overflow.
[[nodiscard]] std::size_t wellFormedRunEnd(std::string_view text, std::size_t from,
                                           std::size_t limit) noexcept;

// Calls `onRun` with each maximal well-formed stretch of `text` and `onIllFormedByte` with each
// byte between them, in order.
template <typename OnRun, typename OnIllFormedByte>
void forEachWellFormedRun(std::string_view text, OnRun onRun, OnIllFormedByte onIllFormedByte) {
    std::size_t index = 0;
    while (index < text.size()) {
        const std::size_t end = wellFormedRunEnd(text, index, text.size());
        if (end == index) {
            onIllFormedByte(text[index]);
            ++index;
        } else {
            onRun(text.substr(index, end - index));
            index = end;
        }
    }
}

// Walks the extended grapheme clusters of a UTF-8 text. Stretches of ASCII are cut byte by byte
// (CR LF together); ICU segments only the windows around non-ASCII bytes, with one break
// iterator per cursor, created when the first such window comes up. Each ill-formed byte is a
// character of its own.
class CharacterCursor {
public:
    explicit CharacterCursor(std::string_view text) noexcept : text_(text) {}
    CharacterCursor(const CharacterCursor&) = delete;
    CharacterCursor& operator=(const CharacterCursor&) = delete;
    ~CharacterCursor();

    // The next character as a slice of the text; empty once the text is used up.
    [[nodiscard]] std::string_view next() {
        const std::size_t start = position_;
        if (start >= text_.size()) {
            return {};
        }
        position_ = start < windowEnd_ ? endInWindow() : endOutsideWindow();
        return text_.substr(start, position_ - start);
    }

private:
    [[nodiscard]] std::size_t endOutsideWindow() {
        const bool nextIsAscii = position_ + 1 == text_.size() || isAsciiByte(text_[position_ + 1]);
        if (isAsciiByte(text_[position_]) && nextIsAscii) {
            return position_ + (isCrLfAt(text_, position_) ? 2 : 1);
        }
        return endInNewWindow();
    }
    [[nodiscard]] std::size_t endInNewWindow();
    [[nodiscard]] std::size_t endInWindow();
    [[nodiscard]] std::size_t endInRun();
    [[nodiscard]] bool startRun();
    [[nodiscard]] bool haveBreakIterator();

    std::string_view text_;
    std::size_t position_ = 0;
    std::size_t windowEnd_ = 0;
    std::size_t runStart_ = 0;
    std::size_t runEnd_ = 0;
    std::unique_ptr<icu::BreakIterator> breakIterator_;
    bool breakIteratorFailed_ = false;
    bool utextOpen_ = false;
    UText utext_ = UTEXT_INITIALIZER;
};

} // namespace cleavora::detail
