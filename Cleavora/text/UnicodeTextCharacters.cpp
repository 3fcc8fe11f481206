#include "text/UnicodeTextCharacters.h"

#include <unicode/locid.h>

#include <algorithm>

namespace cleavora::detail {

namespace {

// ICU indexes texts with int32_t; longer well-formed stretches are handed over in pieces.
constexpr std::size_t maxRunBytes = std::size_t{1} << 30;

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

std::size_t wellFormedRunEnd(std::string_view text, std::size_t from, std::size_t limit) noexcept {
    return from + wellFormedPrefixLength(text.substr(from, std::min(limit - from, maxRunBytes)));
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
