#pragma once

// The text rules of the whole system, in one place. Texts are UTF-8 in std::string(_view).
// - A character is an extended grapheme cluster.
// - Two texts (or characters) are equal when they are canonically equivalent: U+212A KELVIN SIGN
//   equals "K", "e" + U+0301 equals U+00E9.
// - A letter is a character whose first code point is Unicode Alphabetic.
// - Trimming removes leading and trailing code points of U+0009..U+000D, U+0085 and the general
//   categories Zs, Zl and Zp.
// - Upper-casing is the full Unicode case mapping of the root locale ("ß" becomes "SS").
// A function that takes a shortcut for ASCII text takes it in one branch; its general path, exact
// for any text, is the function of the same name in `plain`, which tests hold equal to the shortcut
// on ASCII text. Invalid UTF-8 never reaches these functions from the import (the reader rejects
// it); given anyway, each ill-formed byte counts as one character and nothing crashes.

#include "text/Utf8Bytes.h"

#include <bitset>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cleavora {

// The characters of `text`, in order, as slices of it.
[[nodiscard]] std::vector<std::string_view> splitCharacters(std::string_view text);

[[nodiscard]] std::size_t characterCount(std::string_view text);

// The byte offset just past the first `count` characters of `text`, or text.size() when it has
// fewer characters.
[[nodiscard]] std::size_t characterPrefixLength(std::string_view text, std::size_t count);

// The byte length of the longest run of whole characters at the start of `text` that takes at
// most `bytes` bytes. When even the first character takes more, the run of whole code points.
[[nodiscard]] std::size_t characterPrefixWithin(std::string_view text, std::size_t bytes);

// Canonical equivalence of two texts.
[[nodiscard]] bool textEquals(std::string_view a, std::string_view b);

// A key for hashing and comparing under canonical equivalence (the NFD form; ASCII text is its
// own key).
[[nodiscard]] std::string canonicalForm(std::string_view text);

// A key under which texts are equal when a case-insensitive file system that normalises names
// takes them for one: the NFC form of the full case folding of the NFC form ("ACME" and "acme",
// "Caf\u00E9" and "Cafe\u0301" have one key).
[[nodiscard]] std::string caselessForm(std::string_view text);

// Whether the character `character` is canonically equivalent to the one-character `ascii`.
[[nodiscard]] bool characterIs(std::string_view character, char ascii);

// Whether one of the characters of `text` equals `character`.
[[nodiscard]] bool containsCharacter(std::string_view text, std::string_view character);

// The ASCII character that `character` is canonically equivalent to, if there is one. With
// asciiCharacterSet, it answers containsCharacter for many texts and one character without
// searching each text again.
[[nodiscard]] std::optional<char> asciiEquivalentCharacter(std::string_view character);

// The characters of an all-ASCII `text`, as the set of their bytes; a CR LF pair is a character of
// its own and adds neither byte. std::nullopt when `text` is not all ASCII.
[[nodiscard]] std::optional<std::bitset<0x80>> asciiCharacterSet(std::string_view text);

// Whether `text` contains `needle` as a run of whole characters.
[[nodiscard]] bool containsText(std::string_view text, std::string_view needle);

// Splits `text` at every character equal to one of `separators` (ASCII characters). Empty pieces
// are kept or dropped as asked; the pieces are slices of `text`.
[[nodiscard]] std::vector<std::string_view>
splitAtCharacters(std::string_view text, std::string_view separators, bool keepEmptyPieces);

[[nodiscard]] bool isLetter(std::string_view character);

[[nodiscard]] std::string_view trim(std::string_view text);

[[nodiscard]] std::string toUpper(std::string_view text);

// One byte per character: an ASCII character stays, a character whose canonical decomposition
// begins with an ASCII character becomes that character ("é" becomes "e"), any other becomes "?".
[[nodiscard]] std::string foldToAscii(std::string_view text);

namespace plain {

[[nodiscard]] std::size_t characterCount(std::string_view text);
[[nodiscard]] std::string canonicalForm(std::string_view text);
[[nodiscard]] bool textEquals(std::string_view a, std::string_view b);
[[nodiscard]] bool containsCharacter(std::string_view text, std::string_view character);
[[nodiscard]] bool containsText(std::string_view text, std::string_view needle);
[[nodiscard]] std::vector<std::string_view>
splitAtCharacters(std::string_view text, std::string_view separators, bool keepEmptyPieces);
[[nodiscard]] std::string_view trim(std::string_view text);
[[nodiscard]] std::string toUpper(std::string_view text);
[[nodiscard]] std::string foldToAscii(std::string_view text);

} // namespace plain

} // namespace cleavora
