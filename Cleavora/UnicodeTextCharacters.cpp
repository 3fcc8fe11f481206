#include "UnicodeTextCharacters.h"

#include <unicode/locid.h>

#include <algorithm>

namespace cleavora::detail {

namespace {

// ICU indexes texts with int32_t; longer well-formed stretches are handed over in pieces.
constexpr std::size_t maxRunBytes = std::size_t{1} << 30;

[[nodiscard]] unsigned byteAt(std::string_view text, std::size_t index) noexcept {
    // 0x100 is no byte at all, so it never passes as a continuation byte.
    return index < text.size() ? static_cast<unsigned char>(text[index]) : 0x100U;
}

[[nodiscard]] bool inRange(unsigned byte, unsigned low, unsigned high) noexcept {
    return byte >= low && byte <= high;
}

// The first position after `from` that lies between two ASCII bytes other than CR LF. No
// grapheme rule joins such a pair, whatever comes before it, so the position is a character
// boundary and ICU can segment up to it without seeing further.
[[nodiscard]] std::size_t windowEndAfter(std::string_view text, std::size_t from) noexcept {
    std::size_t end = from + 1;
    while (end < text.size() &&
           !(isAsciiByte(text[end - 1]) && isAsciiByte(text[end]) && !isCrLfAt(text, end - 1))) {
        ++end;
    }
    return end;
}

} // namespace

DecodedCodePoint decodeAt(std::string_view text, std::size_t index) noexcept {
    constexpr DecodedCodePoint illFormed{0xFFFD, 0};
    const unsigned lead = byteAt(text, index);
    const auto continuation = [&](std::size_t offset, unsigned low = 0x80, unsigned high = 0xBF) {
        return inRange(byteAt(text, index + offset), low, high);
    };
    const auto payload = [&](std::size_t offset) { return byteAt(text, index + offset) & 0x3FU; };
    if (lead < 0x80) {
        return {static_cast<UChar32>(lead), 1};
    }
    if (inRange(lead, 0xC2, 0xDF)) {
        if (!continuation(1)) {
            return illFormed;
        }
        return {static_cast<UChar32>(((lead & 0x1FU) << 6) | payload(1)), 2};
    }
    if (inRange(lead, 0xE0, 0xEF)) {
        // E0 would be overlong below A0; ED above 9F would be a surrogate.
        const unsigned low = lead == 0xE0 ? 0xA0 : 0x80;
        const unsigned high = lead == 0xED ? 0x9F : 0xBF;
        if (!continuation(1, low, high) || !continuation(2)) {
            return illFormed;
        }
        return {static_cast<UChar32>(((lead & 0x0FU) << 12) | (payload(1) << 6) | payload(2)), 3};
    }
    if (inRange(lead, 0xF0, 0xF4)) {
        // F0 would be overlong below 90; F4 above 8F would pass U+10FFFF.
        const unsigned low = lead == 0xF0 ? 0x90 : 0x80;
        const unsigned high = lead == 0xF4 ? 0x8F : 0xBF;
        if (!continuation(1, low, high) || !continuation(2) || !continuation(3)) {
            return illFormed;
        }
        return {static_cast<UChar32>(((lead & 0x07U) << 18) | (payload(1) << 12) |
                                     (payload(2) << 6) | payload(3)),
                4};
    }
    return illFormed;
}

std::size_t wellFormedRunEnd(std::string_view text, std::size_t from, std::size_t limit) noexcept {
    const std::size_t cap = from + std::min(limit - from, maxRunBytes);
    std::size_t end = from;
    while (end < cap) {
        if (isAsciiByte(text[end])) {
            ++end;
            continue;
        }
        const std::size_t length = decodeAt(text, end).length;
        if (length == 0 || end + length > cap) {
            break;
        }
        end += length;
    }
    return end;
}

CharacterCursor::~CharacterCursor() {
    if (utextOpen_) {
        utext_close(&utext_);
    }
}

std::size_t CharacterCursor::endInNewWindow() {
    windowEnd_ = windowEndAfter(text_, position_);
    return endInWindow();
}

std::size_t CharacterCursor::endInWindow() {
    if (position_ < runEnd_) {
        return endInRun();
    }
    if (!haveBreakIterator()) {
        // Without ICU's rules every code point stands alone.
        return position_ + std::max<std::size_t>(1, decodeAt(text_, position_).length);
    }
    runStart_ = position_;
    runEnd_ = wellFormedRunEnd(text_, position_, windowEnd_);
    if (runEnd_ == runStart_) {
        return position_ + 1;
    }
    if (!startRun()) {
        runEnd_ = position_;
        return endInWindow();
    }
    return endInRun();
}

std::size_t CharacterCursor::endInRun() {
    const int32_t boundary = breakIterator_->next();
    if (boundary == icu::BreakIterator::DONE) {
        return runEnd_;
    }
    const std::size_t end = runStart_ + static_cast<std::size_t>(boundary);
    return end > position_ && end <= runEnd_ ? end : runEnd_;
}

bool CharacterCursor::startRun() {
    UErrorCode status = U_ZERO_ERROR;
    utext_openUTF8(&utext_, text_.data() + runStart_, static_cast<int64_t>(runEnd_ - runStart_),
                   &status);
    utextOpen_ = utextOpen_ || U_SUCCESS(status);
    breakIterator_->setText(&utext_, status);
    if (U_FAILURE(status)) {
        breakIterator_.reset();
        breakIteratorFailed_ = true;
        return false;
    }
    return true;
}

bool CharacterCursor::haveBreakIterator() {
    if (!breakIterator_ && !breakIteratorFailed_) {
        UErrorCode status = U_ZERO_ERROR;
        breakIterator_.reset(
            icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
        if (U_FAILURE(status)) {
            breakIterator_.reset();
        }
        breakIteratorFailed_ = !breakIterator_;
    }
    return breakIterator_ != nullptr;
}

} // namespace cleavora::detail
