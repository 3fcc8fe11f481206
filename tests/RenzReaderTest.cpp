#include "RenzReader.h"
#include "RenzWriter.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace cleavora {
namespace {

using Bytes = std::vector<std::uint8_t>;

REEnzyme makeEnzyme(std::string name, std::vector<RESequence> sequences, std::string organism) {
    REEnzyme enzyme;
    enzyme.acronym = std::move(name);
    enzyme.sequences = std::move(sequences);
    enzyme.organism = std::move(organism);
    return enzyme;
}

Bytes sampleFile() {
    const std::vector<REEnzyme> enzymes{
        makeEnzyme("EcoRI", {{"GAATTC", 1, true, true, true}}, "Escherichia coli RY13"),
        makeEnzyme("Ex2I", {{"GGTCTC", 7, true, true, false}, {"GAGACC", -5, true, true, false}},
                   ""),
        makeEnzyme(std::string(128, 'L'), {{"?", 0, false, false, false}}, "x"),
    };
    return createBinaryData(createBinaryEnzymes(enzymes));
}

std::variant<std::vector<RenzEntry>, RenzReadError> read(const Bytes& bytes) {
    return readRenzData(bytes);
}

TEST(RenzReader, ReadsBackWhatTheWriterWrote) {
    const Bytes file = sampleFile();
    const auto result = read(file);
    ASSERT_TRUE(std::holds_alternative<std::vector<RenzEntry>>(result))
        << std::get<RenzReadError>(result).message;
    const auto& entries = std::get<std::vector<RenzEntry>>(result);
    ASSERT_EQ(entries.size(), 4u);

    EXPECT_EQ(entries[0].offset, 6u);
    EXPECT_EQ(entries[0].name, "EcoRI");
    EXPECT_EQ(entries[0].keys[3], 4);
    EXPECT_EQ(entries[0].site, "GAATTC");
    EXPECT_EQ(entries[0].searchCodes, (Bytes{4, 1, 1, 8, 8, 2}));
    EXPECT_EQ(entries[0].comment, "Organism: Escherichia coli RY13");

    // The second entry of Ex2I is simply the next entry.
    EXPECT_EQ(entries[1].offset, 6u + 205u);
    EXPECT_EQ(entries[2].offset, 6u + 205u + 174u);
    EXPECT_EQ(entries[1].name, "Ex2I");
    EXPECT_EQ(entries[2].name, "Ex2I");
    EXPECT_EQ(entries[1].keys[1], 6);
    EXPECT_EQ(entries[2].keys[1], 106);
    EXPECT_EQ(entries[2].site, "GAGACC");
    EXPECT_EQ(entries[2].comment, "");

    EXPECT_EQ(entries[3].name, std::string(128, 'L'));
    EXPECT_EQ(entries[3].site, "?");
    EXPECT_TRUE(entries[3].searchCodes.empty());
    EXPECT_EQ(entries[3].comment, "Organism: x");
}

TEST(RenzReader, HundredOffsetValueUndoesTheCode) {
    for (int value = -155; value <= 99; ++value)
        EXPECT_EQ(hundredOffsetValue(static_cast<std::uint8_t>(hundredOffsetCode(value))), value);
}

TEST(RenzReader, HeaderAloneHasNoEntries) {
    const auto result = read(Bytes(renzHeader.begin(), renzHeader.end()));
    ASSERT_TRUE(std::holds_alternative<std::vector<RenzEntry>>(result));
    EXPECT_TRUE(std::get<std::vector<RenzEntry>>(result).empty());
}

TEST(RenzReader, SaysWhyAndWhereBytesAreNotRenz) {
    const Bytes valid = sampleFile();
    Bytes negativeSite = valid;
    negativeSite[6 + 146] = 0x80;
    Bytes siteTooLong = valid;
    siteTooLong[6 + 146] = 0x7F;
    Bytes commentPastEnd(valid.begin(), valid.begin() + 6 + 205);
    commentPastEnd[6 + 152 + 6 + 6 + 1] = 0x40;

    struct Case {
        const char* label;
        Bytes bytes;
        std::size_t offset;
    };
    const Case cases[] = {
        {"empty input", {}, 0},
        {"short header", {0x56, 0x45, 0x52}, 3},
        {"wrong magic", {0x56, 0x45, 0x52, 0x58, 0x01, 0x10}, 0},
        {"wrong version", {0x56, 0x45, 0x52, 0x53, 0x01, 0x11}, 4},
        {"truncated name", Bytes(valid.begin(), valid.begin() + 100), 6},
        {"truncated key block", Bytes(valid.begin(), valid.begin() + 6 + 130), 6 + 128},
        {"negative site length", negativeSite, 6 + 146},
        {"site past the end", siteTooLong, 6 + 146},
        {"comment past the end", commentPastEnd, 6 + 152 + 6 + 6},
        {"trailing byte",
         [&] {
             Bytes bytes = valid;
             bytes.push_back(0);
             return bytes;
         }(),
         valid.size()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const auto result = read(c.bytes);
        ASSERT_TRUE(std::holds_alternative<RenzReadError>(result));
        const auto& error = std::get<RenzReadError>(result);
        EXPECT_FALSE(error.message.empty());
        EXPECT_EQ(error.offset, c.offset) << error.message;
    }
}

TEST(RenzReader, EveryPrefixAndMutationStaysInBounds) {
    const Bytes valid = sampleFile();
    const auto check = [](const Bytes& bytes) {
        const auto result = read(bytes);
        if (const auto* error = std::get_if<RenzReadError>(&result)) {
            EXPECT_LE(error->offset, bytes.size()) << error->message;
        }
    };
    for (std::size_t size = 0; size <= valid.size(); ++size)
        check(Bytes(valid.begin(), valid.begin() + static_cast<std::ptrdiff_t>(size)));

    std::mt19937 random(20240611);
    for (int round = 0; round < 2000; ++round) {
        Bytes bytes = valid;
        const int flips = 1 + static_cast<int>(random() % 8);
        for (int flip = 0; flip < flips; ++flip)
            bytes[random() % bytes.size()] = static_cast<std::uint8_t>(random());
        bytes.resize(random() % (bytes.size() + 1));
        check(bytes);
    }
}

} // namespace
} // namespace cleavora
