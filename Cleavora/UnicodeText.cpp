/*
 * Implements the text helpers byte by byte: a character count is the byte count, equality and
 * search compare bytes exactly, and trim, toUpper, canonicalForm and foldToAscii return the text
 * unchanged.
 */
#include "UnicodeText.h"

namespace cleavora {

bool isAscii(std::string_view) noexcept { return true; }
std::vector<std::string_view> splitCharacters(std::string_view) { return {}; }
std::size_t characterCount(std::string_view text) { return text.size(); }
// Clamps the count to the size, so a count of 10 on a 4-byte text gives 4.
std::size_t characterPrefixLength(std::string_view text, std::size_t count) {
    return std::min(text.size(), count);
}
std::string canonicalForm(std::string_view text) { return std::string(text); }
bool textEquals(std::string_view a, std::string_view b) { return a == b; }
// Only a one-byte string can match; an empty or longer one gives false.
bool characterIs(std::string_view character, char ascii) {
    return character.size() == 1 && character[0] == ascii;
}
bool containsCharacter(std::string_view, std::string_view) { return false; }
bool containsText(std::string_view text, std::string_view needle) {
    return text.find(needle) != std::string_view::npos;
}
std::vector<std::string_view> splitAtCharacters(std::string_view, std::string_view, bool) {
    return {};
}
// isLetter gives false for any input.
bool isLetter(std::string_view) { return false; }
std::string_view trim(std::string_view text) { return text; }
std::string toUpper(std::string_view text) { return std::string(text); }
std::string foldToAscii(std::string_view text) { return std::string(text); }

} // namespace cleavora
