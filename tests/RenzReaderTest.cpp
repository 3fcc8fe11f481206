/*
 * Tests the binary renz reader against the writer. Every read goes through read, which takes
 * readRenzData's whole-buffer outcome and requires the same outcome from the streaming
 * readRenzEntries for several piece and window sizes. The cases check decoded entries and their
 * offsets, a file larger than the window, and an early stop by the sink. They also check the
 * hundred-offset code round trip and error kinds with their offset, field and needed size.
 * Finally, errors on cut or mutated input must never point past the end of the input.
 */
#include "renz/RenzReader.h"
#include "renz/RenzWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <span>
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
    // Ex2I has two sites, so it becomes two entries and the file holds four. The 128-character
    // name fills the whole name field, and the "?" site checks a site with no known bases.
    const std::vector<REEnzyme> enzymes{
        makeEnzyme("EcoRI", {{"GAATTC", 1, true, true, true}}, "Escherichia coli RY13"),
        makeEnzyme("Ex2I", {{"GGTCTC", 7, true, true, false}, {"GAGACC", -5, true, true, false}},
                   ""),
        makeEnzyme(std::string(128, 'L'), {{"?", 0, false, false, false}}, "x"),
    };
    return createBinaryData(createBinaryEnzymes(enzymes));
}

using Outcome = std::variant<std::vector<RenzEntry>, RenzReadError>;

// What readRenzEntries makes of the bytes, handed out at most `piece` at a time, in the form of
// readRenzData's outcome.
Outcome readStreamed(const Bytes& bytes, std::size_t piece, std::size_t windowBytes) {
    std::size_t next = 0;
    const auto source = [&](std::span<std::uint8_t> buffer) {
        // At most piece bytes are copied per call, and 0 is returned once every byte is handed
        // out. With piece 1, every field is split across refills.
        const std::size_t count = std::min({piece, buffer.size(), bytes.size() - next});
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(next), count, buffer.begin());
        next += count;
        return count;
    };
    std::vector<RenzEntry> entries;
    const auto error = readRenzEntries(
        source,
        [&entries](RenzEntry&& entry) {
            entries.push_back(std::move(entry));
            // Returning true asks for the next entry.
            return true;
        },
        windowBytes);
    // The optional error is turned into readRenzData's variant so that both outcomes can be
    // compared with ==.
    if (error)
        return *error;
    return entries;
}

// readRenzData's outcome, checked to be the streaming reader's too, however the bytes arrive.
Outcome read(const Bytes& bytes) {
    Outcome whole = readRenzData(bytes);
    // A piece of 1 splits every field, 7 splits fields at odd points, and size + 1 hands over the
    // whole file in one call. Each piece size is tried with every window size.
    for (const std::size_t piece : {std::size_t{1}, std::size_t{7}, bytes.size() + 1})
        for (const std::size_t window : {std::size_t{0}, std::size_t{200}, std::size_t{1} << 20})
            EXPECT_TRUE(readStreamed(bytes, piece, window) == whole)
                << "pieces of " << piece << ", window " << window;
    return whole;
}

TEST(RenzReader, ReadsBackWhatTheWriterWrote) {
    const Bytes file = sampleFile();
    const auto result = read(file);
    ASSERT_TRUE(std::holds_alternative<std::vector<RenzEntry>>(result))
        << describe(std::get<RenzReadError>(result));
    const auto& entries = std::get<std::vector<RenzEntry>>(result);
    ASSERT_EQ(entries.size(), 4u);

    // The first entry begins right after the 6-byte header.
    EXPECT_EQ(entries[0].offset, 6u);
    EXPECT_EQ(entries[0].name, "EcoRI");
    EXPECT_EQ(entries[0].keys[3], 4);
    EXPECT_EQ(entries[0].site, "GAATTC");
    // There is one search code per base of GAATTC, and repeated bases give repeated codes.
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
    // The unknown site "?" yields no search codes.
    EXPECT_TRUE(entries[3].searchCodes.empty());
    EXPECT_EQ(entries[3].comment, "Organism: x");
}

// Entries as long as the format allows, spanning many refills of the smallest window and more
// than one of the default window, with a last entry cut short.
TEST(RenzReader, StreamsAFileLargerThanItsWindow) {
    std::vector<REEnzyme> enzymes;
    // Organisms of 32000 + i characters make each entry large, so forty entries exceed the size
    // that the ASSERT_GT checks.
    for (int i = 0; i < 40; ++i)
        enzymes.push_back(makeEnzyme("E" + std::to_string(i), {{"GAATTC", 1, true, true, true}},
                                     std::string(32000 + i, 'o')));
    Bytes file = createBinaryData(createBinaryEnzymes(enzymes));
    ASSERT_GT(file.size(), std::size_t{1} << 20);
    const auto result = read(file);
    ASSERT_TRUE(std::holds_alternative<std::vector<RenzEntry>>(result));
    EXPECT_EQ(std::get<std::vector<RenzEntry>>(result).size(), 40u);

    // Dropping the last three bytes leaves the final entry incomplete, so every read mode must
    // report an error instead of returning entries.
    file.resize(file.size() - 3);
    const auto cut = read(file);
    ASSERT_TRUE(std::holds_alternative<RenzReadError>(cut));
}

TEST(RenzReader, StreamingStopsWhenTheSinkSaysSo) {
    const Bytes file = sampleFile();
    std::size_t next = 0;
    std::vector<std::string> names;
    const auto error = readRenzEntries(
        [&](std::span<std::uint8_t> buffer) {
            const std::size_t count = std::min(buffer.size(), file.size() - next);
            std::copy_n(file.begin() + static_cast<std::ptrdiff_t>(next), count, buffer.begin());
            next += count;
            return count;
        },
        [&names](RenzEntry&& entry) {
            names.push_back(entry.name);
            // The sink returns false after the second name, so reading stops without error while
            // two entries stay unread.
            return names.size() < 2;
        });
    EXPECT_FALSE(error.has_value());
    EXPECT_EQ(names, (std::vector<std::string>{"EcoRI", "Ex2I"}));
}

TEST(RenzReader, HundredOffsetValueUndoesTheCode) {
    // All 255 values from -155 to 99 must survive hundredOffsetCode and then hundredOffsetValue
    // through a uint8_t.
    for (int value = -155; value <= 99; ++value)
        EXPECT_EQ(hundredOffsetValue(static_cast<std::uint8_t>(hundredOffsetCode(value))), value);
}

TEST(RenzReader, HeaderAloneHasNoEntries) {
    // A file that is exactly the header is valid and holds no entries.
    const auto result = read(Bytes(renzHeader.begin(), renzHeader.end()));
    ASSERT_TRUE(std::holds_alternative<std::vector<RenzEntry>>(result));
    EXPECT_TRUE(std::get<std::vector<RenzEntry>>(result).empty());
}

TEST(RenzReader, SaysWhyAndWhereBytesAreNotRenz) {
    const Bytes valid = sampleFile();
    Bytes negativeSite = valid;
    // This overwrites the byte at 6 + 146, which the cases below treat as the site-length field.
    // The two corrupt copies make that length read as negative or as too long.
    negativeSite[6 + 146] = 0x80;
    Bytes siteTooLong = valid;
    siteTooLong[6 + 146] = 0x7F;
    // Keeps only the first entry and sets a byte of its comment-length field so that the comment
    // needs 64 bytes past the end.
    Bytes commentPastEnd(valid.begin(), valid.begin() + 6 + 205);
    commentPastEnd[6 + 152 + 6 + 6 + 1] = 0x40;

    using enum RenzReadError::Kind;
    struct Case {
        const char* label;
        Bytes bytes;
        std::size_t offset;
        RenzReadError::Kind kind;
        RenzField field = RenzField::header;
        std::size_t needed = 0;
    };
    // For the name and the key block, the offset is the field's start and needed is its full size:
    // a file cut at 100 reports offset 6 with 128 needed. A short header reports the input's
    // length as the offset instead. One trailing byte is read as the cut-short name of a further
    // entry.
    const Case cases[] = {
        {"empty input", {}, 0, shortHeader, RenzField::header, 6},
        {"short header", {0x56, 0x45, 0x52}, 3, shortHeader, RenzField::header, 6},
        {"wrong magic", {0x56, 0x45, 0x52, 0x58, 0x01, 0x10}, 0, notVers},
        {"wrong version", {0x56, 0x45, 0x52, 0x53, 0x01, 0x11}, 4, unknownVersion},
        {"truncated name", Bytes(valid.begin(), valid.begin() + 100), 6, fieldCutShort,
         RenzField::entryName, 128},
        {"truncated key block", Bytes(valid.begin(), valid.begin() + 6 + 130), 6 + 128,
         fieldCutShort, RenzField::keyBlock, 18},
        {"negative site length", negativeSite, 6 + 146, negativeLength, RenzField::siteLength},
        {"site past the end", siteTooLong, 6 + 146, pastEnd, RenzField::site, 0x7F06},
        {"comment past the end", commentPastEnd, 6 + 152 + 6 + 6, pastEnd, RenzField::comment, 64},
        {"trailing byte",
         [&] {
             Bytes bytes = valid;
             bytes.push_back(0);
             return bytes;
         }(),
         valid.size(), fieldCutShort, RenzField::entryName, 128},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const auto result = read(c.bytes);
        ASSERT_TRUE(std::holds_alternative<RenzReadError>(result));
        const auto& error = std::get<RenzReadError>(result);
        EXPECT_EQ(error.offset, c.offset) << describe(error);
        EXPECT_EQ(error.kind, c.kind) << describe(error);
        EXPECT_EQ(error.field, c.field) << describe(error);
        EXPECT_EQ(error.needed, c.needed) << describe(error);
    }
}

TEST(RenzReader, EveryPrefixAndMutationStaysInBounds) {
    // Every prefix of the file and 2000 randomly corrupted copies must either read or fail with an
    // offset no greater than the input's size. The fixed seed makes the copies the same on each
    // run.
    const Bytes valid = sampleFile();
    const auto check = [](const Bytes& bytes) {
        const auto result = read(bytes);
        if (const auto* error = std::get_if<RenzReadError>(&result)) {
            EXPECT_LE(error->offset, bytes.size()) << describe(*error);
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
        // Each copy is also cut to a random length from 0 up to its full size.
        bytes.resize(random() % (bytes.size() + 1));
        check(bytes);
    }
}

} // namespace
} // namespace cleavora
