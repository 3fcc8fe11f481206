#include "text/Utf8Bytes.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace cleavora {
namespace {

TEST(Utf8Bytes, AsciiIsRecognisedInWordsAndInTheTail) {
    static const struct {
        std::string_view text;
        bool ascii;
    } cases[] = {
        {"", true},
        {"GAATTC", true},
        {"0123456789abcdef\r\n\t\x7F", true},
        {"\xC3\xA9", false},
        {"01234567\xC3\xA9", false},
        {"0123456789\xFF", false},
        {"\x80", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::string(c.text)));
        EXPECT_EQ(isAscii(c.text), c.ascii);
    }
}

TEST(Utf8Bytes, ValidationAcceptsWellFormedAndRejectsEverythingElse) {
    static const struct {
        std::string bytes;
        bool valid;
    } cases[] = {
        {"", true},
        {"plain ASCII text that is longer than eight bytes", true},
        {"\xC3\xA9", true},                         // U+00E9
        {"\xE2\x80\x9C quoted \xE2\x80\x9D", true}, // U+201C, U+201D
        {"\xF0\x9F\xA7\xAC", true},                 // U+1F9EC
        {"\xF4\x8F\xBF\xBF", true},                 // U+10FFFF
        {"\xED\x9F\xBF", true},                     // U+D7FF
        {"\xEE\x80\x80", true},                     // U+E000
        {"\xE9", false},                            // Latin-1 e acute
        {"abcdefgh\x80", false},                    // stray continuation byte
        {"\xC0\xAF", false},                        // overlong "/"
        {"\xC1\xBF", false},                        // overlong
        {"\xE0\x9F\xBF", false},                    // overlong three-byte form
        {"\xF0\x8F\xBF\xBF", false},                // overlong four-byte form
        {"\xED\xA0\x80", false},                    // surrogate U+D800
        {"\xED\xBF\xBF", false},                    // surrogate U+DFFF
        {"\xF4\x90\x80\x80", false},                // above U+10FFFF
        {"\xF5\x80\x80\x80", false},
        {"\xFF", false},
        {"\xE2\x80", false},     // truncated
        {"\xF0\x9F\xA7", false}, // truncated
        {"\xC3\x28", false},     // bad continuation
        {"\xE2\x28\xA1", false},
        {"\xF0\x9F\x28\xAC", false},
        {std::string(1000, 'a') + "\xC3\xA9" + std::string(7, 'b'), true},
        {std::string(1001, 'a') + "\xC3", false},
        {std::string("nul\0inside", 10), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.bytes));
        EXPECT_EQ(isValidUtf8(c.bytes), c.valid);
    }
}

TEST(Utf8Bytes, DecodesWellFormedSequencesAndRefusesTheRest) {
    static const struct {
        std::string_view text;
        std::size_t index;
        char32_t value;
        std::size_t length;
    } cases[] = {
        {"A", 0, U'A', 1},
        {"x\xC3\xA9", 1, 0xE9, 2},
        {"\xE2\x80\x9C", 0, 0x201C, 3},
        {"\xF0\x9F\xA7\xAC", 0, 0x1F9EC, 4},
        {"\xF4\x8F\xBF\xBF", 0, 0x10FFFF, 4},
        {"\xC3\xA9", 1, 0, 0},         // inside a sequence
        {"\xE2\x80", 0, 0, 0},         // truncated by the end of the text
        {"\xED\xA0\x80", 0, 0, 0},     // surrogate
        {"\xC0\xAF", 0, 0, 0},         // overlong
        {"\xF4\x90\x80\x80", 0, 0, 0}, // above U+10FFFF
        {"ab", 2, 0, 0},               // past the end
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::string(c.text)) + " at " +
                     std::to_string(c.index));
        const DecodedCodePoint decoded = decodeAt(c.text, c.index);
        EXPECT_EQ(decoded.length, c.length);
        if (c.length != 0) {
            EXPECT_EQ(decoded.value, c.value);
        }
    }
    // Bytes beyond the view are not read, even where they would complete the sequence.
    const std::string_view whole = "\xE2\x80\x9C";
    EXPECT_EQ(decodeAt(whole.substr(0, 2), 0).length, 0U);
}

void expectScansAgree(std::string_view bytes) {
    ASSERT_EQ(asciiPrefixLength(bytes), plain::asciiPrefixLength(bytes))
        << ::testing::PrintToString(std::string(bytes));
    ASSERT_EQ(wellFormedPrefixLength(bytes), plain::wellFormedPrefixLength(bytes))
        << ::testing::PrintToString(std::string(bytes));
}

// The line feeds of `text` found one byte at a time.
std::vector<std::size_t> lineFeedsOf(std::string_view text) {
    std::vector<std::size_t> feeds;
    for (std::size_t at = 0; at < text.size(); ++at)
        if (text[at] == '\n')
            feeds.push_back(at);
    return feeds;
}

void expectLineFeedsAgree(std::string_view text) {
    std::vector<std::size_t> found;
    forEachLineFeed(text, [&found](std::size_t feed) { found.push_back(feed); });
    ASSERT_EQ(found, lineFeedsOf(text)) << ::testing::PrintToString(std::string(text));
}

TEST(Utf8BytesScans, FastAndPlainAgreeOnEveryShortInput) {
    // The bytes at which UTF-8 sequences change meaning, and line ends.
    const std::string alphabet{"\x00\n\ra\x7F\x80\x8F\x90\x9F\xA0\xBF\xC2\xE0\xED\xF0\xF4\xF5", 17};
    std::string bytes;
    const auto extend = [&](auto& self, std::size_t length) -> void {
        expectScansAgree(bytes);
        expectLineFeedsAgree(bytes);
        if (length == 0)
            return;
        for (const char byte : alphabet) {
            bytes.push_back(byte);
            self(self, length - 1);
            bytes.pop_back();
        }
    };
    extend(extend, 4);
    for (unsigned first = 0; first < 256; ++first)
        for (unsigned second = 0; second < 256; ++second)
            expectScansAgree(std::string{static_cast<char>(first), static_cast<char>(second)});

    // One or two line feeds at every place of a 64-byte block.
    for (std::size_t first = 0; first < 64; ++first) {
        for (std::size_t second = first; second < 64; ++second) {
            std::string block(64, 'a');
            block[first] = '\n';
            block[second] = '\n';
            ASSERT_EQ(lineFeedMask(block.data()), plain::lineFeedMask(block.data()))
                << first << ", " << second;
        }
    }
}

TEST(Utf8BytesScans, FastAndPlainAgreeOnRandomLongInputs) {
    // Mostly ASCII lines, as a release is, with well-formed and ill-formed sequences among them,
    // so that every kind of byte falls everywhere within and across the scans' blocks.
    static const std::string_view pieces[] = {
        "ID   EcoRI", "\n",       "\r\n",         "a",
        "GAATTC",     "\xC3\xA9", "\xE2\x80\x9C", "\xF0\x9F\xA7\xAC",
        "\x80",       "\xC3",     "\xED\xA0\x80", "\xFF"};
    constexpr std::size_t asciiPieces = 5;
    std::mt19937 random(20261213);
    std::uniform_int_distribution<std::size_t> length(0, 700);
    std::uniform_int_distribution<std::size_t> asciiPiece(0, asciiPieces - 1);
    std::uniform_int_distribution<std::size_t> anyPiece(0, std::size(pieces) - 1);
    for (int round = 0; round < 3000; ++round) {
        // None, a few or many pieces beyond ASCII.
        std::bernoulli_distribution beyondAscii(round % 3 == 0 ? 0.0 : round % 3 == 1 ? 0.02 : 0.3);
        std::string text;
        for (const std::size_t target = length(random); text.size() < target;)
            text += pieces[beyondAscii(random) ? anyPiece(random) : asciiPiece(random)];
        expectScansAgree(text);
        expectLineFeedsAgree(text);
        if (text.size() >= 64) {
            ASSERT_EQ(lineFeedMask(text.data() + text.size() - 64),
                      plain::lineFeedMask(text.data() + text.size() - 64));
        }
    }
}

} // namespace
} // namespace cleavora
