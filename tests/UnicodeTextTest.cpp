/*
 * Tests the text functions that treat text as a sequence of user-perceived characters (extended
 * grapheme clusters), with each ill-formed UTF-8 byte counting as a character of its own. The
 * areas covered are splitting and counting, canonical equality and the decomposed form,
 * whole-character matching and searching, splitting at separators, letters, trimming,
 * upper-casing, folding to ASCII, caseless forms and byte-limited prefixes. Most tests drive one
 * function from a table of cases, with the text printed by SCOPED_TRACE so a failure names its
 * input. The helpers isSliceOf and strings check that returned views point into the given buffer
 * and make them comparable with expected strings. A final loop runs every operation over thousands
 * of byte mixes and checks that the results agree with one another.
 */
#include "text/UnicodeText.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cleavora {
namespace {

// Everything below is written with \u escapes, which the compiler stores as UTF-8.
constexpr char family[] = "\U0001F468\u200D\U0001F469\u200D\U0001F467";
// Four code points that the expected split pairs into two characters of two code points each; an
// odd fifth would stand alone.
constexpr char flags[] = "\U0001F1E9\U0001F1EA\U0001F1EB\U0001F1F7";

// Compares addresses only, so it proves the view points into the text's own buffer rather than
// into a copy; an empty view taken from elsewhere would fail it, which is why callers skip empty
// results.
[[nodiscard]] bool isSliceOf(std::string_view piece, std::string_view text) {
    return piece.data() >= text.data() && piece.data() + piece.size() <= text.data() + text.size();
}

// Copies each view into a std::string so the whole result can be compared with EXPECT_EQ against
// the expected table and printed on failure.
[[nodiscard]] std::vector<std::string> strings(const std::vector<std::string_view>& views) {
    return {views.begin(), views.end()};
}

TEST(UnicodeText, CharactersAreExtendedGraphemeClusters) {
    static const struct {
        std::string text;
        std::vector<std::string> characters;
    } cases[] = {
        {"", {}},
        {"GAATTC", {"G", "A", "A", "T", "T", "C"}},
        {"A\r\nB", {"A", "\r\n", "B"}},
        {"\r\r\n\n", {"\r", "\r\n", "\n"}},
        {"\r\n\u0301", {"\r\n", "\u0301"}},
        {"e\u0301x", {"e\u0301", "x"}},
        {"xe\u0301", {"x", "e\u0301"}},
        {"a\u0301\u0316b", {"a\u0301\u0316", "b"}},
        {" \u0301", {" \u0301"}},
        {"AB\u00E9CD", {"A", "B", "\u00E9", "C", "D"}},
        {family, {std::string(family)}},
        {std::string("a") + std::string(family) + "b", {"a", std::string(family), "b"}},
        {flags, {"\U0001F1E9\U0001F1EA", "\U0001F1EB\U0001F1F7"}},
        {"\uD55C\uAE00", {"\uD55C", "\uAE00"}},
        {"\u1112\u1161\u11AB!", {"\u1112\u1161\u11AB", "!"}},
        // A prepended mark joins the ASCII digit after it.
        {"\u060012", {"\u06001", "2"}},
    };
    // Each case checks that splitCharacters, characterCount and characterPrefixLength agree on the
    // same boundaries.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
        const std::vector<std::string_view> characters = splitCharacters(c.text);
        EXPECT_EQ(strings(characters), c.characters);
        EXPECT_EQ(characterCount(c.text), c.characters.size());
        // Walks the expected characters to build the byte length of each prefix; for "A\r\nB" the
        // counts 0, 1, 2, 3 must give 0, 1, 3, 4, because CR LF is one character of two bytes.
        std::size_t prefix = 0;
        for (std::size_t count = 0; count <= c.characters.size(); ++count) {
            EXPECT_EQ(characterPrefixLength(c.text, count), prefix);
            if (count < c.characters.size()) {
                prefix += c.characters[count].size();
            }
        }
        // A count past the end is clamped: for "A\r\nB", asking for 8 characters gives 4, the
        // whole text, and not an error.
        EXPECT_EQ(characterPrefixLength(c.text, c.characters.size() + 5), c.text.size());
        for (const std::string_view character : characters) {
            EXPECT_TRUE(isSliceOf(character, c.text));
        }
    }
}

// Equality means canonical equivalence, so a precomposed letter equals its base plus mark, and
// singletons such as the Kelvin sign equal their ASCII form; case, compatibility (sharp s versus
// "ss") and ill-formed bytes are never folded, and a lone invalid byte does not equal the
// replacement character.
TEST(UnicodeText, EqualityIsCanonicalEquivalence) {
    static const struct {
        std::string_view a;
        std::string_view b;
        bool equal;
    } cases[] = {
        {"", "", true},
        {"GAATTC", "GAATTC", true},
        {"GAATTC", "gaattc", false},
        {"\u212A", "K", true},
        {"\u212Apn", "Kpn", true},
        {"\u037E", ";", true},
        {"\u00E9", "e\u0301", true},
        {"\u00C5", "A\u030A", true},
        {"\u212B", "\u00C5", true},
        {"a\u0301\u0316", "a\u0316\u0301", true},
        {"\uD55C", "\u1112\u1161\u11AB", true},
        {"\u00E9", "e", false},
        {"K", "k", false},
        {"\u00DF", "ss", false},
        {"\xFF", "\xFE", false},
        {"\xFF", "\uFFFD", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.a) + " | " + std::string(c.b)));
        EXPECT_EQ(textEquals(c.a, c.b), c.equal);
        // Each pair is also checked the other way round, since textEquals must be symmetric.
        EXPECT_EQ(textEquals(c.b, c.a), c.equal);
        // canonicalForm must give the same verdict, so comparing stored canonical forms can stand
        // in for textEquals.
        EXPECT_EQ(canonicalForm(c.a) == canonicalForm(c.b), c.equal);
    }
}

// The canonical form is the full decomposition; ASCII, CR LF included, comes back byte for byte,
// and an ill-formed byte is copied through while the rest of the text is still decomposed.
TEST(UnicodeText, CanonicalFormIsNfdAndLeavesAsciiAlone) {
    EXPECT_EQ(canonicalForm("GAATTC\r\n"), "GAATTC\r\n");
    EXPECT_EQ(canonicalForm("caf\u00E9"), "cafe\u0301");
    EXPECT_EQ(canonicalForm("\u212A\u037E"), "K;");
    EXPECT_EQ(canonicalForm("\xFF\u00E9"), "\xFF"
                                           "e\u0301");
}

// characterIs is true only when the whole character is canonically the single ASCII character: an
// added mark, a precomposed accent, either half of CR LF, an empty character or an ill-formed byte
// all give false.
TEST(UnicodeText, CharacterIsComparesWholeCharactersCanonically) {
    static const struct {
        std::string_view character;
        char ascii;
        bool is;
    } cases[] = {
        {",", ',', true},        {";", ',', false},      {"\u037E", ';', true},
        {"\u212A", 'K', true},   {"\u1FEF", '`', true},  {",\u0301", ',', false},
        {"K\u0301", 'K', false}, {"\u00E9", 'e', false}, {"\r\n", '\r', false},
        {"\r\n", '\n', false},   {"", ',', false},       {"\xFF", '?', false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.character)));
        EXPECT_EQ(characterIs(c.character, c.ascii), c.is);
    }
}

// A match needs a whole character of the text to be canonically equal to the needle: a comma
// carrying a mark or a line feed inside CR LF does not count, and an empty needle is never found.
TEST(UnicodeText, ContainsCharacterMatchesOnlyWholeCharacters) {
    static const struct {
        std::string_view text;
        std::string_view character;
        bool contains;
    } cases[] = {
        {"a,b", ",", true},
        {"a\u037Eb", ";", true},
        {"a;b", "\u037E", true},
        {"a,\u0301b", ",", false},
        {"x\r\n", "\n", false},
        {"x\r\n", "\r", false},
        {"x\r\n", "\r\n", true},
        {"xe\u0301", "\u00E9", true},
        {"x\u00E9", "e", false},
        {"Kpn", "\u212A", true},
        {"\u00E9\u00E8", "e\u0300", true},
        {"", ",", false},
        {"abc", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(
            testing::PrintToString(std::string(c.text) + " | " + std::string(c.character)));
        EXPECT_EQ(containsCharacter(c.text, c.character), c.contains);
    }
}

// The character sets answer containsCharacter wherever both parts have an ASCII form.
TEST(UnicodeText, AsciiCharacterSetsAnswerAsContainsCharacterDoes) {
    // The last text holds an embedded NUL, which the explicit length keeps in the view.
    const std::string_view texts[] = {"BFKMNR",  "x\r\n",     "\r\r\n",
                                      "\n\r",    "a\rb",      "",
                                      "K\u0301", "Kpn\u00E9", std::string_view("N\0R", 3)};
    const std::string_view characters[] = {"B",
                                           "K",
                                           "\u212A",
                                           "\r",
                                           "\n",
                                           "\r\n",
                                           "a",
                                           "e\u0301",
                                           "AB",
                                           "",
                                           std::string_view("\0", 1)};
    for (const std::string_view text : texts) {
        const auto set = asciiCharacterSet(text);
        // A set is offered only for all-ASCII text; anything else yields no set and must go
        // through containsCharacter.
        EXPECT_EQ(set.has_value(), isAscii(text));
        for (const std::string_view character : characters) {
            SCOPED_TRACE(
                testing::PrintToString(std::string(text) + " | " + std::string(character)));
            // Gives the ASCII byte that a character is canonically equal to, or nothing; the
            // Kelvin sign maps to K, while CR LF, two characters, the empty text and a decomposed
            // accent have no ASCII form.
            const auto ascii = asciiEquivalentCharacter(character);
            // Compared only where both sides have an ASCII form, because only then can the set
            // stand in for containsCharacter.
            if (set && ascii) {
                // The cast keeps the byte non-negative before it becomes an index into the set.
                EXPECT_EQ(set->test(static_cast<unsigned char>(*ascii)),
                          containsCharacter(text, character));
            }
        }
    }
    EXPECT_EQ(asciiEquivalentCharacter("\u212A"), 'K');
    for (const std::string_view other : {"AB", "", "\r\n", "e\u0301", "\u00DF"})
        EXPECT_EQ(asciiEquivalentCharacter(other), std::nullopt) << other;
}

// containsText matches a run of whole characters, compared canonically: a needle ending in a space
// fails when the text's space carries a combining mark, CR LF cannot be split by the needle,
// "cafe" is not found in a precomposed "café", and an empty needle is always found.
TEST(UnicodeText, ContainsTextFindsRunsOfWholeCharacters) {
    static const struct {
        std::string_view text;
        std::string_view needle;
        bool contains;
    } cases[] = {
        {"REBASE version 212", "REBASE version ", true},
        {"Current REBASE version 212 etc", "REBASE version ", true},
        {"REBASE version", "REBASE version ", false},
        {"REBASE version \u0301", "REBASE version ", false},
        {"REBASE version \u0301 2", "REBASE version ", false},
        {"\u00E9 REBASE version 2", "REBASE version ", true},
        {"ab\r\ncd", "b\r\nc", true},
        {"ab\r\ncd", "\r", false},
        {"ab\r\ncd", "\ncd", false},
        {"caf\u00E9", "cafe", false},
        {"cafe\u0301 au lait", "caf\u00E9", true},
        {"\u212Aelvin", "Kelvin", true},
        {"Kelvin", "\u212Aelv", true},
        {"\u00E9", "e", false},
        {"abc", "", true},
        {"", "a", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.text) + " | " + std::string(c.needle)));
        EXPECT_EQ(containsText(c.text, c.needle), c.contains);
    }
}

// Every character of `separators` ends a piece; with keepEmpty, the gaps between adjacent
// separators and after a final separator are kept as empty pieces, so ",," gives three empties,
// while an empty text gives one empty piece or none; separators match canonically (U+037E splits
// at ";") and never inside a character such as CR LF or a comma with a mark.
TEST(UnicodeText, SplitAtCharactersKeepsOrDropsEmptyPieces) {
    static const struct {
        std::string_view text;
        std::string_view separators;
        bool keepEmpty;
        std::vector<std::string> pieces;
    } cases[] = {
        {"GACGTC, 5;", ",; ", true, {"GACGTC", "", "5", ""}},
        {"GACGTC, 5;", ",; ", false, {"GACGTC", "5"}},
        {"GGATG, 9; CATCC, -5;", ",; ", true, {"GGATG", "", "9", "", "CATCC", "", "-5", ""}},
        {"", ",", true, {""}},
        {"", ",", false, {}},
        {",,", ",", true, {"", "", ""}},
        {"B==Example", "=", false, {"B", "Example"}},
        {"a\tb c", " ", true, {"a\tb", "c"}},
        {"a\r\nb\nc\n", "\n", false, {"a\r\nb", "c"}},
        {"a\r\nb", "\r", true, {"a\r\nb"}},
        {"\u00E9,\u00FC", ",", true, {"\u00E9", "\u00FC"}},
        {"a\u037Eb;c", ";", true, {"a", "b", "c"}},
        {"a,\u0301b,c", ",", true, {"a,\u0301b", "c"}},
        {"\u00E9\r\nb\n", "\n", true, {"\u00E9\r\nb", ""}},
        {"\xFF,\xFE", ",", true, {"\xFF", "\xFE"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.text)) +
                     (c.keepEmpty ? " keep" : " drop"));
        const std::vector<std::string_view> pieces =
            splitAtCharacters(c.text, c.separators, c.keepEmpty);
        EXPECT_EQ(strings(pieces), c.pieces);
        for (const std::string_view piece : pieces) {
            // For the empty text the single empty piece need not point into the text, so the slice
            // check is skipped there.
            EXPECT_TRUE(c.text.empty() || isSliceOf(piece, c.text));
        }
    }
}

// A whole character is a letter when its base is alphabetic, so a letter with a mark counts, a
// bare combining mark, an Arabic-Indic digit, an empty character or an ill-formed byte does not.
TEST(UnicodeText, LettersAreUnicodeAlphabetic) {
    static const struct {
        std::string_view character;
        bool letter;
    } cases[] = {
        {"B", true},      {"z", true},       {"1", false},      {"=", false},     {" ", false},
        {"\u00E9", true}, {"e\u0301", true}, {"\u0301", false}, {"\u00DF", true}, {"\u4E2D", true},
        {"\u212A", true}, {"\u0661", false}, {"", false},       {"\xFF", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.character)));
        EXPECT_EQ(isLetter(c.character), c.letter);
    }
}

// Trims whitespace and line-break code points such as no-break space, ideographic space, line and
// paragraph separators and NEL, but not zero-width space; inner whitespace is kept and ill-formed
// bytes stop the trim.
TEST(UnicodeText, TrimRemovesWhitespaceAndNewlineCodePoints) {
    static const struct {
        std::string_view text;
        std::string_view trimmed;
    } cases[] = {
        {"", ""},
        {"   ", ""},
        {"  Example Supplier  ", "Example Supplier"},
        {"\t\r\n\v\f ab\r\n", "ab"},
        {"\u00A0ab\u3000", "ab"},
        {"\u2028ab\u2029\u0085", "ab"},
        {"\u200Bab", "\u200Bab"},
        {"a \t b", "a \t b"},
        // A blank that carries a mark stays with it at the end; in front, the blank code point
        // goes and the mark stays.
        {"ab \u0301", "ab \u0301"},
        {" \u0301ab", "\u0301ab"},
        {" \xFF ", "\xFF"},
        {" \xE2\x82", "\xE2\x82"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
        const std::string_view trimmed = trim(c.text);
        EXPECT_EQ(trimmed, c.trimmed);
        // The trimmed result is a view into the original text, not a copy, so it must outlive
        // nothing but that text.
        EXPECT_TRUE(trimmed.empty() || isSliceOf(trimmed, c.text));
    }
}

// Upper-casing uses the full mappings, so one code point may become several (sharp s to "SS", the
// fi ligature to "FI"), and ill-formed bytes are copied unchanged while the ASCII around them is
// still mapped.
TEST(UnicodeText, ToUpperIsTheFullRootCaseMapping) {
    static const struct {
        std::string_view text;
        std::string_view upper;
    } cases[] = {
        {"gaattc", "GAATTC"},
        {"GgAa1?", "GGAA1?"},
        {"a\r\nb", "A\r\nB"},
        {"stra\u00DFe", "STRASSE"},
        {"\uFB01", "FI"},
        {"\u00E9", "\u00C9"},
        {"i", "I"},
        {"\xFF"
         "a",
         "\xFF"
         "A"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
        EXPECT_EQ(toUpper(c.text), c.upper);
    }
}

// Each character becomes exactly one ASCII byte: its base letter when it decomposes to one, the
// first byte of CR LF, and "?" when no ASCII form exists, so one ill-formed byte gives one "?".
TEST(UnicodeText, FoldToAsciiGivesOneByteForEachCharacter) {
    static const struct {
        std::string_view text;
        std::string_view folded;
    } cases[] = {
        {"GAATTC", "GAATTC"},
        {"a\r\nb", "a\rb"},
        {"\u00E9", "e"},
        {"e\u0301", "e"},
        {"K\u0301", "K"},
        {"\u212A", "K"},
        {"\u00C5ngstr\u00F6m", "Angstrom"},
        {"\u037E", ";"},
        {"\u00DF", "?"},
        {"\u4E2D", "?"},
        {family, "?"},
        {"\xFF", "?"},
        {"\xE2\x82"
         "A",
         "??A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
        const std::string folded = foldToAscii(c.text);
        EXPECT_EQ(folded, c.folded);
        // The one-byte-per-character rule lets a folded string be indexed by character position.
        EXPECT_EQ(folded.size(), characterCount(c.text));
    }
}

// Caseless forms combine case folding with canonical equivalence, so the expanding fold of sharp s
// and the final-sigma form both meet their other spellings; ill-formed bytes stay as they are
// while the ASCII letter after them is still lowered.
TEST(UnicodeText, CaselessFormsAreEqualWhereACaseInsensitiveDiskSeesOneName) {
    static const std::pair<std::string_view, std::string_view> same[] = {
        {"Acme", "ACME"},
        {"Caf\u00E9", "Cafe\u0301"},
        {"CAFE\u0301", "caf\u00E9"},
        {"Stra\u00DFe", "STRASSE"},
        {"\u212Aelvin", "kelvin"},
        {"\u03A3\u039F\u03A3", "\u03C3\u03BF\u03C2"},
    };
    for (const auto& [a, b] : same)
        EXPECT_EQ(caselessForm(a), caselessForm(b)) << a << " / " << b;
    EXPECT_NE(caselessForm("Acme"), caselessForm("Acne"));
    EXPECT_NE(caselessForm("Caf\u00E9"), caselessForm("Cafe"));
    EXPECT_EQ(caselessForm("a\xFF\xC3"
                           "B"),
              "a\xFF\xC3"
              "b");
}

TEST(UnicodeText, CharacterPrefixWithinKeepsCharactersWhole) {
    static const struct {
        std::string_view text;
        std::size_t bytes;
        std::size_t length;
    } cases[] = {
        {"abcdef", 4, 4},
        {"abc", 10, 3},
        {"a\u00E9b", 2, 1},
        {"a\u00E9b", 3, 3},
        {"ae\u0301b", 3, 1},
        {"ae\u0301b", 4, 4},
        {"a\r\nb", 2, 1},
        // A first character longer than the room is cut between its code points.
        {"e\u0301\u0301", 4, 3},
        {"\u00E9", 1, 0},
        {"", 5, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(characterPrefixWithin(c.text, c.bytes), c.length) << c.text << " in " << c.bytes;
}

// Truncated, overlong, surrogate and out-of-range sequences split byte by byte, and a combining
// mark after an ill-formed byte does not join it.
TEST(UnicodeText, EachIllFormedByteIsOneCharacter) {
    static const struct {
        std::string_view text;
        std::vector<std::string> characters;
    } cases[] = {
        {"\xFF", {"\xFF"}},
        {"\x80", {"\x80"}},
        {"A\xC3", {"A", "\xC3"}},
        {"\xE2\x82", {"\xE2", "\x82"}},
        {"\xC0\xAF", {"\xC0", "\xAF"}},
        {"\xED\xA0\x80", {"\xED", "\xA0", "\x80"}},
        {"\xF4\x90\x80\x80", {"\xF4", "\x90", "\x80", "\x80"}},
        {"\xE9\u0301", {"\xE9", "\u0301"}},
        {"e\xCC", {"e", "\xCC"}},
        {"\u00E9\xFF\u00E9", {"\u00E9", "\xFF", "\u00E9"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
        EXPECT_EQ(strings(splitCharacters(c.text)), c.characters);
        EXPECT_EQ(characterCount(c.text), c.characters.size());
    }
}

// Every text of up to two arbitrary bytes around a combining mark and a CR goes through every
// operation; the character operations must agree with one another and stay inside the text.
TEST(UnicodeText, ArbitraryBytesNeverBreakTheOperations) {
    // All 256 first bytes against every 13th second byte, 20 values, gives 5120 texts, so each
    // operation sees every lead, continuation and ASCII byte beside a mark, a CR and a truncated
    // sequence.
    for (unsigned first = 0; first < 0x100; ++first) {
        for (unsigned second = 0; second < 0x100; second += 13) {
            std::string text = "a";
            text += static_cast<char>(first);
            text += "\u0301\r";
            text += static_cast<char>(second);
            text += "\xE2\x82";
            const std::vector<std::string_view> characters = splitCharacters(text);
            std::string joined;
            for (const std::string_view character : characters) {
                joined += character;
            }
            // Joining the pieces must give the text back exactly, so the split neither drops nor
            // repeats bytes.
            ASSERT_EQ(joined, text);
            ASSERT_EQ(characterCount(text), characters.size());
            ASSERT_EQ(foldToAscii(text).size(), characters.size());
            // Each text has at least four characters ("a", then at least the CR and the two
            // trailing ill-formed bytes), so indexing the first two is always valid.
            ASSERT_EQ(characterPrefixLength(text, 2), characters[0].size() + characters[1].size());
            ASSERT_TRUE(textEquals(text, text));
            ASSERT_TRUE(containsText(text, text));
            // The text ends in a lone continuation byte, which is its own last character and must
            // be found as such.
            ASSERT_TRUE(containsCharacter(text, characters.back()));
            // Cutting at separators can yield at most one piece more than there are characters.
            ASSERT_LE(splitAtCharacters(text, ",;\r", true).size(), characters.size() + 1);
            // Neither the leading "a" nor the trailing ill-formed bytes are whitespace, so
            // trimming can never empty these texts.
            ASSERT_FALSE(trim(text).empty());
            ASSERT_FALSE(toUpper(text).empty());
            ASSERT_FALSE(canonicalForm(text).empty());
            // A first byte of 0x80 or above stands alone as an ill-formed character, since the
            // mark's lead byte that follows is no continuation byte, so it is never a letter.
            ASSERT_FALSE(isLetter(characters[1]) && first >= 0x80);
        }
    }
}

} // namespace
} // namespace cleavora
