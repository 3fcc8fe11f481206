/*
 * Implements the text rules on top of ICU. Each public function checks for all-ASCII input and
 * answers with byte operations; otherwise it hands over to its plain:: version, which walks
 * characters with CharacterCursor and compares NFD forms. appendCanonicalForm normalises each
 * well-formed run and copies ill-formed bytes unchanged, so malformed input never fails a call.
 * asciiEquivalent and foldCharacter map a character onto ASCII through the decomposition of one
 * code point, without normalising whole texts. Substring and character searches share
 * findAtBoundaries and differ only in what counts as a boundary.
 */
#include "text/UnicodeText.h"

#include "text/UnicodeTextCharacters.h"

#include <unicode/bytestream.h>
#include <unicode/casemap.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>

namespace cleavora {

using detail::CharacterCursor;
using detail::forEachWellFormedRun;

namespace {

using AsciiSet = std::array<bool, 0x80>;

// Non-ASCII bytes in `characters` are dropped, so a separator list naming a multibyte character
// adds nothing to the set. For example, ",;" marks entries 0x2C and 0x3B.
[[nodiscard]] AsciiSet asciiSetOf(std::string_view characters) {
    AsciiSet set{};
    for (const char character : characters) {
        if (isAsciiByte(character)) {
            set[static_cast<unsigned char>(character)] = true;
        }
    }
    return set;
}

// In ASCII text every position is a character boundary except the one inside CR LF.
[[nodiscard]] bool isAsciiBoundary(std::string_view text, std::size_t index) noexcept {
    // For "a\r\nb", index 2 lies between CR and LF and is refused because a CR LF starts at index
    // 1. Indexes 0, 1, 3 and 4 are accepted.
    return index == 0 || !isCrLfAt(text, index - 1);
}

// Returns null when ICU cannot supply the NFD instance. Callers then treat each code point as
// undecomposed or copy the run's bytes unchanged.
[[nodiscard]] const icu::Normalizer2* nfd() {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* normalizer = icu::Normalizer2::getNFDInstance(status);
    return U_SUCCESS(status) ? normalizer : nullptr;
}

// The full canonical decomposition of `codePoint`; the code point itself when it has none.
[[nodiscard]] icu::UnicodeString decomposition(UChar32 codePoint) {
    icu::UnicodeString decomposed;
    const icu::Normalizer2* normalizer = nfd();
    if (normalizer == nullptr || !normalizer->getDecomposition(codePoint, decomposed)) {
        decomposed = icu::UnicodeString(codePoint);
    }
    return decomposed;
}

// Appends the NFD form of well-formed `text`; ill-formed bytes are kept as they stand so that
// they equal only themselves.
void appendCanonicalForm(std::string& out, std::string_view text) {
    const icu::Normalizer2* normalizer = nfd();
    forEachWellFormedRun(
        text,
        [&](std::string_view run) {
            // The output length is remembered so that a failed normalisation can be undone, since
            // the sink may already have written part of the run before the raw copy is appended.
            const std::size_t before = out.size();
            UErrorCode status = U_ZERO_ERROR;
            icu::StringByteSink<std::string> sink(&out);
            if (normalizer != nullptr) {
                normalizer->normalizeUTF8(0, {run.data(), static_cast<int32_t>(run.size())}, sink,
                                          nullptr, status);
            }
            if (normalizer == nullptr || U_FAILURE(status)) {
                out.resize(before);
                out.append(run);
            }
        },
        [&](char byte) { out.push_back(byte); });
}

// The ASCII character that `character` is canonically equivalent to, or -1. Only a single code
// point can be, since a canonical decomposition never has fewer code points than its source.
[[nodiscard]] int asciiEquivalent(std::string_view character) {
    // A one-byte character is either ASCII itself or a lone ill-formed byte, and the ill-formed
    // byte has no equivalent.
    if (character.size() == 1) {
        return isAsciiByte(character[0]) ? character[0] : -1;
    }
    // A multibyte character that starts with an ASCII byte, such as CR LF or "e" + U+0301, holds
    // several code points and so cannot equal one ASCII character.
    if (character.empty() || isAsciiByte(character[0])) {
        return -1;
    }
    const DecodedCodePoint codePoint = decodeAt(character, 0);
    // A cluster of more than one code point, or an ill-formed start that decodes with length 0,
    // gets -1.
    if (codePoint.length != character.size()) {
        return -1;
    }
    const icu::UnicodeString decomposed = decomposition(codePoint.value);
    // U+212A decomposes to the single unit 'K' and yields 0x4B. U+00E9 decomposes to two units and
    // yields -1.
    return decomposed.length() == 1 && decomposed[0] < 0x80 ? decomposed[0] : -1;
}

// The ASCII byte a canonical form is, or -1 when it is not one ASCII byte.
[[nodiscard]] int asciiOfCanonicalForm(const std::string& form) {
    // A one-byte canonical form is either ASCII or an ill-formed byte, and asciiEquivalent returns
    // -1 for the latter. A Kelvin sign's canonical form is already "K", so it is caught here.
    return form.size() == 1 ? asciiEquivalent(form) : -1;
}

// The first code point of the NFD form of `character` if it is ASCII, else '?'. ASCII code points
// are starters, which canonical reordering never moves, so the first code point of the first
// code point's decomposition decides.
[[nodiscard]] char foldCharacter(std::string_view character) {
    // This test also covers clusters that start with an ASCII byte, so CR LF folds to CR.
    if (isAsciiByte(character[0])) {
        return character[0];
    }
    const DecodedCodePoint codePoint = decodeAt(character, 0);
    // An ill-formed byte decodes with length 0 and folds to '?'.
    if (codePoint.length == 0) {
        return '?';
    }
    // The decomposition is never empty, because it falls back to the code point itself. U+00E9
    // gives 'e' and therefore folds to 'e'. U+00DF has no decomposition, stays itself and folds to
    // '?'.
    const UChar32 first = decomposition(codePoint.value).char32At(0);
    return first >= 0 && first < 0x80 ? static_cast<char>(first) : '?';
}

[[nodiscard]] bool isTrimmed(UChar32 codePoint) {
    // These code points have general category Cc, not a separator category, so they are tested by
    // value. All others go by category: U+00A0 (Zs) is trimmed, but U+200B (Cf) is not.
    if ((codePoint >= 0x09 && codePoint <= 0x0D) || codePoint == 0x85) {
        return true;
    }
    const auto category = static_cast<UCharCategory>(u_charType(codePoint));
    return category == U_SPACE_SEPARATOR || category == U_LINE_SEPARATOR ||
           category == U_PARAGRAPH_SEPARATOR;
}

// The length of the code point that ends `text` if it is well-formed, else 0.
[[nodiscard]] std::size_t lastCodePointLength(std::string_view text) {
    // A sequence has at most four bytes, so ICU's 32-bit offsets see only those.
    const auto window = static_cast<std::int32_t>(std::min<std::size_t>(text.size(), 4));
    const auto* const bytes =
        reinterpret_cast<const std::uint8_t*>(text.data() + text.size() - window);
    std::int32_t start = window;
    UChar32 codePoint = 0;
    // U8_PREV steps back from the window's end to the start of the last sequence and sets
    // codePoint negative when that sequence is ill-formed. For "abé" (61 62 C3 A9), start goes
    // from 4 to 2, so the result is 2.
    U8_PREV(bytes, 0, start, codePoint);
    return codePoint < 0 ? 0 : static_cast<std::size_t>(window - start);
}

// Whether `key` occurs in `haystack` between two positions that `isBoundary` accepts.
template <typename IsBoundary>
[[nodiscard]] bool findAtBoundaries(std::string_view haystack, std::string_view key,
                                    IsBoundary isBoundary) {
    // The search advances by one byte at a time, so overlapping occurrences are tried. A match
    // that starts or ends inside a character is skipped, and a later one may still succeed. An
    // empty key would be found at 0, so callers answer empty needles before calling.
    for (std::size_t at = haystack.find(key); at != std::string_view::npos;
         at = haystack.find(key, at + 1)) {
        if (isBoundary(at) && isBoundary(at + key.size())) {
            return true;
        }
    }
    return false;
}

// `findSeparator(from)` gives the first separator byte at or after `from`, or npos.
template <typename FindSeparator>
void splitAsciiAt(std::string_view text, bool keepEmptyPieces, FindSeparator findSeparator,
                  std::vector<std::string_view>& pieces) {
    std::size_t pieceStart = 0;
    for (std::size_t at = findSeparator(0); at != std::string_view::npos;
         at = findSeparator(at + 1)) {
        // Neither half of CR LF is a character of its own.
        if (isCrLfAt(text, at) || !isAsciiBoundary(text, at)) {
            continue;
        }
        // With keepEmptyPieces false, "a,,b" split at ',' gives "a" and "b". With it true, the
        // result is "a", "", "b".
        if (keepEmptyPieces || at > pieceStart) {
            pieces.push_back(text.substr(pieceStart, at - pieceStart));
        }
        pieceStart = at + 1;
    }
    // The remainder after the last separator is the final piece. An empty text gives one empty
    // piece when empty pieces are kept, and none otherwise.
    if (keepEmptyPieces || text.size() > pieceStart) {
        pieces.push_back(text.substr(pieceStart));
    }
}

void splitUnicodeAt(std::string_view text, const AsciiSet& separators, bool keepEmptyPieces,
                    std::vector<std::string_view>& pieces) {
    std::size_t pieceStart = 0;
    CharacterCursor cursor(text);
    for (std::string_view character = cursor.next(); !character.empty();
         character = cursor.next()) {
        // Whole clusters are compared, so a comma followed by a combining mark is not a separator.
        // A cut falls at the cluster's first and last byte.
        const int equivalent = asciiEquivalent(character);
        if (equivalent < 0 || !separators[static_cast<std::size_t>(equivalent)]) {
            continue;
        }
        // The cursor's slices point into `text`, so the pointer difference is the byte offset.
        const auto characterStart = static_cast<std::size_t>(character.data() - text.data());
        if (keepEmptyPieces || characterStart > pieceStart) {
            pieces.push_back(text.substr(pieceStart, characterStart - pieceStart));
        }
        pieceStart = characterStart + character.size();
    }
    if (keepEmptyPieces || text.size() > pieceStart) {
        pieces.push_back(text.substr(pieceStart));
    }
}

// The NFD forms of the characters of `text`, one after the other, and where each one starts.
struct DecomposedCharacters {
    std::string text;
    // Ascending byte offsets in `text` at which each character's NFD form begins, plus a final
    // entry for the end, so both ends of a match can be looked up.
    std::vector<std::size_t> starts;
};

[[nodiscard]] DecomposedCharacters decomposeCharacters(std::string_view text) {
    DecomposedCharacters decomposed;
    decomposed.text.reserve(text.size());
    CharacterCursor cursor(text);
    for (std::string_view character = cursor.next(); !character.empty();
         character = cursor.next()) {
        decomposed.starts.push_back(decomposed.text.size());
        // A one-byte character is its own canonical form. Each longer cluster is normalised
        // separately, so its NFD bytes stay between its own start and the next one.
        if (character.size() == 1) {
            decomposed.text.push_back(character[0]);
        } else {
            appendCanonicalForm(decomposed.text, character);
        }
    }
    decomposed.starts.push_back(decomposed.text.size());
    return decomposed;
}

} // namespace

std::vector<std::string_view> splitCharacters(std::string_view text) {
    std::vector<std::string_view> characters;
    CharacterCursor cursor(text);
    for (std::string_view character = cursor.next(); !character.empty();
         character = cursor.next()) {
        characters.push_back(character);
    }
    return characters;
}

std::size_t characterCount(std::string_view text) {
    if (isAscii(text)) {
        std::size_t count = text.size();
        // Every byte counts once, except that each CR followed by LF takes one away. For example,
        // "a\r\nb\r" has 5 bytes and 4 characters.
        for (std::size_t at = text.find('\r'); at != std::string_view::npos;
             at = text.find('\r', at + 1)) {
            count -= isCrLfAt(text, at) ? 1 : 0;
        }
        return count;
    }
    return plain::characterCount(text);
}

std::size_t plain::characterCount(std::string_view text) {
    std::size_t count = 0;
    CharacterCursor cursor(text);
    while (!cursor.next().empty()) {
        ++count;
    }
    return count;
}

std::size_t characterPrefixLength(std::string_view text, std::size_t count) {
    std::size_t length = 0;
    CharacterCursor cursor(text);
    for (std::size_t taken = 0; taken < count; ++taken) {
        const std::string_view character = cursor.next();
        if (character.empty()) {
            break;
        }
        length += character.size();
    }
    return length;
}

std::size_t characterPrefixWithin(std::string_view text, std::size_t bytes) {
    std::size_t length = 0;
    CharacterCursor cursor(text);
    for (std::string_view character = cursor.next();
         !character.empty() && length + character.size() <= bytes; character = cursor.next()) {
        length += character.size();
    }
    // When no whole character fits, the fallback is the longest well-formed prefix within `bytes`.
    // For a first cluster "e" + U+0301 + U+0301 (5 bytes) and bytes 3, the result is 3.
    if (length == 0) {
        return wellFormedPrefixLength(text.substr(0, bytes));
    }
    return length;
}

std::string caselessForm(std::string_view text) {
    std::string form;
    form.reserve(text.size());
    if (isAscii(text)) {
        // ASCII folding is plain A–Z lowering, and NFC leaves ASCII unchanged.
        std::transform(text.begin(), text.end(), std::back_inserter(form), [](char byte) {
            return byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte - 'A' + 'a') : byte;
        });
        return form;
    }
    UErrorCode status = U_ZERO_ERROR;
    // If no NFC instance is available, status holds the failure and each run is copied unchanged.
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    forEachWellFormedRun(
        text,
        [&](std::string_view run) {
            icu::UnicodeString folded = icu::UnicodeString::fromUTF8(
                icu::StringPiece(run.data(), static_cast<int32_t>(run.size())));
            if (nfc != nullptr && U_SUCCESS(status)) {
                folded = nfc->normalize(folded, status);
                folded.foldCase(U_FOLD_CASE_DEFAULT);
                // Normalising again after folding makes the key NFC whatever the folding produced.
                folded = nfc->normalize(folded, status);
            }
            if (U_FAILURE(status)) {
                form.append(run);
                return;
            }
            folded.toUTF8String(form);
        },
        [&](char byte) { form.push_back(byte); });
    return form;
}

std::string canonicalForm(std::string_view text) {
    if (isAscii(text)) {
        return std::string(text);
    }
    return plain::canonicalForm(text);
}

std::string plain::canonicalForm(std::string_view text) {
    std::string form;
    form.reserve(text.size());
    appendCanonicalForm(form, text);
    return form;
}

bool textEquals(std::string_view a, std::string_view b) {
    if (isAscii(a) && isAscii(b)) {
        return a == b;
    }
    return plain::textEquals(a, b);
}

bool plain::textEquals(std::string_view a, std::string_view b) {
    // Byte equality is checked first, so identical texts skip two normalisations.
    return a == b || plain::canonicalForm(a) == plain::canonicalForm(b);
}

bool characterIs(std::string_view character, char ascii) {
    // Where char is signed, byte 0xFF is -1 and would match asciiEquivalent's "no equivalent". The
    // isAsciiByte test rules that case out.
    return isAsciiByte(ascii) && asciiEquivalent(character) == ascii;
}

bool containsCharacter(std::string_view text, std::string_view character) {
    // In ASCII text every character but CR LF is a byte of its own, so a one-byte ASCII character
    // is searched for as a byte.
    if (character.size() == 1 && isAsciiByte(character[0]) && isAscii(text)) {
        return findAtBoundaries(text, character,
                                [&](std::size_t index) { return isAsciiBoundary(text, index); });
    }
    return plain::containsCharacter(text, character);
}

bool plain::containsCharacter(std::string_view text, std::string_view character) {
    const std::string key = plain::canonicalForm(character);
    // When the key's canonical form is one ASCII byte, each candidate goes through asciiEquivalent
    // without full normalisation, so searching "K" also finds a Kelvin sign.
    const int asciiKey = asciiOfCanonicalForm(key);
    CharacterCursor cursor(text);
    for (std::string_view candidate = cursor.next(); !candidate.empty();
         candidate = cursor.next()) {
        // A one-byte character is its own canonical form.
        const bool equal = asciiKey >= 0           ? asciiEquivalent(candidate) == asciiKey
                           : candidate.size() == 1 ? candidate == key
                                                   : plain::canonicalForm(candidate) == key;
        if (equal) {
            return true;
        }
    }
    return false;
}

std::optional<char> asciiEquivalentCharacter(std::string_view character) {
    // The NFD form must be exactly one byte, so CR LF and "e" + U+0301 give nullopt.
    const int ascii = asciiOfCanonicalForm(canonicalForm(character));
    if (ascii >= 0) {
        return static_cast<char>(ascii);
    }
    return std::nullopt;
}

std::optional<std::bitset<0x80>> asciiCharacterSet(std::string_view text) {
    if (!isAscii(text)) {
        return std::nullopt;
    }
    std::bitset<0x80> characters;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (isCrLfAt(text, at)) {
            // Skipping the LF keeps both bytes of CR LF out of the set. So "\r\n" gives an empty
            // set, while a lone "\r" sets 0x0D.
            ++at;
        } else {
            characters.set(static_cast<unsigned char>(text[at]));
        }
    }
    return characters;
}

bool containsText(std::string_view text, std::string_view needle) {
    if (isAscii(text) && isAscii(needle)) {
        return needle.empty() || findAtBoundaries(text, needle, [&](std::size_t index) {
                   return isAsciiBoundary(text, index);
               });
    }
    return plain::containsText(text, needle);
}

bool plain::containsText(std::string_view text, std::string_view needle) {
    const std::string key = plain::canonicalForm(needle);
    if (key.empty()) {
        return true;
    }
    const DecomposedCharacters decomposed = decomposeCharacters(text);
    return findAtBoundaries(decomposed.text, key, [&](std::size_t index) {
        return std::binary_search(decomposed.starts.begin(), decomposed.starts.end(), index);
    });
}

std::vector<std::string_view> splitAtCharacters(std::string_view text, std::string_view separators,
                                                bool keepEmptyPieces) {
    if (!isAscii(text)) {
        return plain::splitAtCharacters(text, separators, keepEmptyPieces);
    }
    const AsciiSet separatorSet = asciiSetOf(separators);
    std::vector<std::string_view> pieces;
    // At most one piece more than separators: a single allocation.
    pieces.reserve(1 +
                   static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [&](char byte) {
                       return separatorSet[static_cast<unsigned char>(byte)];
                   })));
    if (separators.size() == 1) {
        // One separator, as when cutting lines: memchr is much faster than a byte loop.
        splitAsciiAt(
            text, keepEmptyPieces, [&](std::size_t from) { return text.find(separators[0], from); },
            pieces);
    } else {
        splitAsciiAt(
            text, keepEmptyPieces,
            [&](std::size_t from) {
                // Any separator byte is returned here. splitAsciiAt then drops the positions
                // inside CR LF, so "\r" or "\n" as a separator never cuts that pair.
                for (; from < text.size(); ++from) {
                    if (separatorSet[static_cast<unsigned char>(text[from])]) {
                        return from;
                    }
                }
                return std::string_view::npos;
            },
            pieces);
    }
    return pieces;
}

std::vector<std::string_view>
plain::splitAtCharacters(std::string_view text, std::string_view separators, bool keepEmptyPieces) {
    std::vector<std::string_view> pieces;
    splitUnicodeAt(text, asciiSetOf(separators), keepEmptyPieces, pieces);
    return pieces;
}

bool isLetter(std::string_view character) {
    if (character.empty()) {
        return false;
    }
    const DecodedCodePoint codePoint = decodeAt(character, 0);
    // Only the first code point counts, so "a" + U+0301 is a letter and an ill-formed first byte
    // is not.
    return codePoint.length != 0 && u_hasBinaryProperty(codePoint.value, UCHAR_ALPHABETIC);
}

std::string_view trim(std::string_view text) {
    // An ASCII byte is a code point of its own; of ASCII, only tab to CR and the blank are trimmed.
    // Ends that are not ASCII are left to the general path.
    const auto isTrimmedAscii = [](char byte) {
        return byte == ' ' || (byte >= '\t' && byte <= '\r');
    };
    while (!text.empty() && isTrimmedAscii(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isTrimmedAscii(text.back())) {
        text.remove_suffix(1);
    }
    // A remaining non-ASCII end may be a space such as U+00A0 or U+3000, which only the general
    // path tests by category.
    if (text.empty() || (isAsciiByte(text.front()) && isAsciiByte(text.back()))) {
        return text;
    }
    return plain::trim(text);
}

std::string_view plain::trim(std::string_view text) {
    while (!text.empty()) {
        const DecodedCodePoint first = decodeAt(text, 0);
        // An ill-formed byte stops trimming at that end.
        if (first.length == 0 || !isTrimmed(first.value)) {
            break;
        }
        text.remove_prefix(first.length);
    }
    while (!text.empty()) {
        const std::size_t length = lastCodePointLength(text);
        if (length == 0 || !isTrimmed(decodeAt(text, text.size() - length).value)) {
            break;
        }
        text.remove_suffix(length);
    }
    return text;
}

std::string toUpper(std::string_view text) {
    if (isAscii(text)) {
        std::string upper(text);
        for (char& byte : upper) {
            byte = byte >= 'a' && byte <= 'z' ? static_cast<char>(byte - 'a' + 'A') : byte;
        }
        return upper;
    }
    return plain::toUpper(text);
}

std::string plain::toUpper(std::string_view text) {
    std::string upper;
    upper.reserve(text.size());
    forEachWellFormedRun(
        text,
        [&](std::string_view run) {
            // As in appendCanonicalForm, the partial output of a failed run is discarded and the
            // run is copied unchanged.
            const std::size_t before = upper.size();
            UErrorCode status = U_ZERO_ERROR;
            icu::StringByteSink<std::string> sink(&upper);
            // The empty locale string selects root casing, with no options.
            icu::CaseMap::utf8ToUpper("", 0, {run.data(), static_cast<int32_t>(run.size())}, sink,
                                      nullptr, status);
            if (U_FAILURE(status)) {
                upper.resize(before);
                upper.append(run);
            }
        },
        [&](char byte) { upper.push_back(byte); });
    return upper;
}

std::string foldToAscii(std::string_view text) {
    if (isAscii(text)) {
        // Every byte is a character of its own but CR LF, which folds to its first byte. The runs
        // between are copied whole: an isoschizomer list can run to thousands of names.
        std::string folded;
        folded.reserve(text.size());
        std::size_t start = 0;
        for (std::size_t at = text.find('\r'); at != std::string_view::npos;
             at = text.find('\r', at + 1)) {
            if (isCrLfAt(text, at)) {
                // The copy runs up to and including the CR, and the LF is skipped, so "a\r\nb"
                // becomes "a\rb".
                folded.append(text.substr(start, at + 1 - start));
                start = at + 2;
            }
        }
        folded.append(text.substr(start));
        return folded;
    }
    return plain::foldToAscii(text);
}

std::string plain::foldToAscii(std::string_view text) {
    std::string folded;
    folded.reserve(text.size());
    CharacterCursor cursor(text);
    for (std::string_view character = cursor.next(); !character.empty();
         character = cursor.next()) {
        // One byte is pushed per cluster, so "é\r\n" becomes "e\r".
        folded.push_back(foldCharacter(character));
    }
    return folded;
}

} // namespace cleavora
