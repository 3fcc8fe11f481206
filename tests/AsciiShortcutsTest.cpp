// Every shortcut for ASCII text against the general path it stands in for, on ASCII text: each
// short text over an alphabet of letters, "N", blanks, separators and line-end bytes, and random
// longer texts of any ASCII bytes.

#include "rebase/EMBLReading.h"
#include "rebase/RecordParser.h"
#include "renz/BinaryEnzyme.h"
#include "text/UnicodeText.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace cleavora {
namespace {

// Builds every text of 0 to 5 bytes over the seven-byte alphabet, 1 + 7 + 49 + 343 + 2401 + 16807
// = 19608 texts, breadth first. It then adds 2000 random texts of 0 to 40 bytes in 0..0x7F, drawn
// from a fixed seed so every run tests the same inputs.
std::vector<std::string> asciiTexts() {
    constexpr std::string_view alphabet = "aN \t\r\n,";
    std::vector<std::string> texts{""};
    // Each round extends the texts added by the previous round, those between from and to, by
    // every alphabet byte. The loop stops once the last text has 5 bytes, which is right after the
    // round that adds all 16807 five-byte texts.
    for (std::size_t from = 0; texts.back().size() < 5;) {
        // The end is taken before the inner loop because push_back grows the vector while the loop
        // runs. Indexing rather than holding references also stays valid when the vector
        // reallocates.
        const std::size_t to = texts.size();
        for (std::size_t index = from; index < to; ++index)
            for (const char byte : alphabet)
                texts.push_back(texts[index] + byte);
        from = to;
    }
    std::mt19937 random(17);
    std::uniform_int_distribution<int> length(0, 40);
    std::uniform_int_distribution<int> byte(0, 0x7F);
    for (int count = 0; count < 2000; ++count) {
        // The zero fill is a placeholder; every byte is overwritten below.
        std::string text(static_cast<std::size_t>(length(random)), '\0');
        for (char& c : text)
            c = static_cast<char>(byte(random));
        texts.push_back(std::move(text));
    }
    return texts;
}

// Built on first use and then shared by all four tests, so the 21608 texts are generated only
// once.
const std::vector<std::string>& texts() {
    static const std::vector<std::string> all = asciiTexts();
    return all;
}

// Characters and texts to look for: one-byte characters, CR LF, nothing, and runs of both.
const std::vector<std::string> needles = {"",   "a",    "N",  " ",     "\r",
                                          "\n", "\r\n", "a ", "N\r\n", ","};

TEST(AsciiShortcuts, CountEqualAndFoldLikeTheGeneralPath) {
    for (const std::string& text : texts()) {
        SCOPED_TRACE(::testing::PrintToString(text));
        EXPECT_EQ(characterCount(text), plain::characterCount(text));
        EXPECT_EQ(canonicalForm(text), plain::canonicalForm(text));
        EXPECT_EQ(trim(text), plain::trim(text));
        EXPECT_EQ(toUpper(text), plain::toUpper(text));
        EXPECT_EQ(foldToAscii(text), plain::foldToAscii(text));
        // The needles include the empty text and CR LF, so equality on empty and multi-byte texts
        // is compared as well.
        for (const std::string& other : needles)
            EXPECT_EQ(textEquals(text, other), plain::textEquals(text, other)) << other;
    }
}

TEST(AsciiShortcuts, SearchLikeTheGeneralPath) {
    for (const std::string& text : texts()) {
        SCOPED_TRACE(::testing::PrintToString(text));
        for (const std::string& needle : needles) {
            EXPECT_EQ(containsCharacter(text, needle), plain::containsCharacter(text, needle))
                << ::testing::PrintToString(needle);
            EXPECT_EQ(containsText(text, needle), plain::containsText(text, needle))
                << ::testing::PrintToString(needle);
        }
        // The shortcut must give a set for every ASCII text. Each of its 128 bits must agree with
        // whether the general path finds that one-byte character.
        const auto set = asciiCharacterSet(text);
        ASSERT_TRUE(set.has_value());
        for (std::size_t byte = 0; byte < 0x80; ++byte)
            EXPECT_EQ(set->test(byte),
                      plain::containsCharacter(text, std::string(1, static_cast<char>(byte))))
                << byte;
    }
}

TEST(AsciiShortcuts, SplitLikeTheGeneralPath) {
    for (const std::string& text : texts()) {
        SCOPED_TRACE(::testing::PrintToString(text));
        // Single separators, a set of three, CR alone, LF alone and the CR LF pair, each tried
        // both keeping and dropping empty pieces.
        for (const std::string_view separators : {" ", ",; ", "\r", "\n", "\r\n"}) {
            for (const bool keepEmpty : {true, false})
                EXPECT_EQ(splitAtCharacters(text, separators, keepEmpty),
                          plain::splitAtCharacters(text, separators, keepEmpty))
                    << ::testing::PrintToString(separators) << keepEmpty;
        }
    }
}

TEST(AsciiShortcuts, SitesAndLinesReadLikeTheGeneralPath) {
    for (const std::string& text : texts()) {
        SCOPED_TRACE(::testing::PrintToString(text));
        EXPECT_EQ(reverseComplement(text), plain::reverseComplement(text));
        EXPECT_EQ(asciiToBinary(text), plain::asciiToBinary(text));
        EXPECT_EQ(nonNCount(text), plain::nonNCount(text));
        // A line holds no line feed.
        if (text.find('\n') == std::string::npos) {
            EXPECT_EQ(lineStart(text), plain::lineStart(text));
        }
    }
}

} // namespace
} // namespace cleavora
