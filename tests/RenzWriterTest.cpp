/*
 * Checks the RENZ writer byte for byte. createBinaryEnzyme turns an REEnzyme into a
 * BinaryREEnzyme, and createEnzymeData serializes that into entry bytes. createBinaryData then
 * puts the six header bytes before the entries. Expected bytes are built field by field with the
 * local append helpers, so each field's width and order can be read from the test. Size assertions
 * check the hand-built buffers before they are compared.
 */
#include "renz/RenzWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace cleavora {
namespace {

using Bytes = std::vector<std::uint8_t>;

void append(Bytes& out, std::initializer_list<std::uint8_t> bytes) {
    out.insert(out.end(), bytes.begin(), bytes.end());
}
void append(Bytes& out, std::string_view text) {
    out.insert(out.end(), text.begin(), text.end());
}
// Writes the name, then zero bytes up to 128 bytes in all. The name must be at most 128 bytes,
// because the subtraction is unsigned.
void appendName(Bytes& out, std::string_view name) {
    append(out, name);
    out.insert(out.end(), 128 - name.size(), 0);
}

// Builds an enzyme with a single site whose three flags are all true. When the organism is left
// empty, the entries these tests size carry no comment bytes.
REEnzyme singleSiteEnzyme(std::string name, std::string site, std::int16_t cut,
                          std::string organism = {}) {
    REEnzyme enzyme;
    enzyme.acronym = std::move(name);
    enzyme.organism = std::move(organism);
    enzyme.sequences.push_back({std::move(site), cut, true, true, true});
    return enzyme;
}

// Values are written most significant byte first in two's complement, so -1 gives all 0xFF bytes
// and the minimum gives 0x80 followed by zeros.
TEST(RenzWriter, BigEndianHelpers) {
    static const std::pair<std::int16_t, std::array<std::uint8_t, 2>> cases16[] = {
        {6, {0x00, 0x06}},  {0, {0x00, 0x00}},     {0x1234, {0x12, 0x34}},
        {-1, {0xFF, 0xFF}}, {32767, {0x7F, 0xFF}}, {-32768, {0x80, 0x00}},
    };
    for (const auto& [value, bytes] : cases16)
        EXPECT_EQ(makeBigEndianData16(value), bytes) << value;

    static const std::pair<std::int32_t, std::array<std::uint8_t, 4>> cases32[] = {
        {0, {0, 0, 0, 0}},
        {0x01020304, {0x01, 0x02, 0x03, 0x04}},
        {-2, {0xFF, 0xFF, 0xFF, 0xFE}},
        {INT32_MIN, {0x80, 0x00, 0x00, 0x00}},
    };
    for (const auto& [value, bytes] : cases32)
        EXPECT_EQ(makeBigEndianData32(value), bytes) << value;
}

// With no entries, the file is exactly the six-byte header that renzHeader also holds.
TEST(RenzWriter, EmptyListIsTheHeaderAlone) {
    EXPECT_EQ(createBinaryData({}), (Bytes{0x56, 0x45, 0x52, 0x53, 0x01, 0x10}));
}

TEST(RenzWriter, EcoRIEntryByteForByte) {
    // The organism is written after the prefix "Organism: ", and the 31-byte comment length is
    // written as 0x00 0x1F.
    const std::string comment = "Organism: Escherichia coli RY13";
    ASSERT_EQ(comment.size(), 31u);
    const auto binary =
        createBinaryEnzyme(singleSiteEnzyme("EcoRI", "GAATTC", 1, "Escherichia coli RY13"));

    Bytes expected;
    appendName(expected, "EcoRI");
    append(expected, {0, 0, 0, 4, 6, 0, 6, 0, 0, 0, 0, 0, 0, 0, 6, 0, 1, 0});
    append(expected, {0x00, 0x06});
    append(expected, "GAATTC");
    append(expected, {0x00, 0x06, 4, 1, 1, 8, 8, 2});
    append(expected, {0x00, 0x00});
    append(expected, {0x00, 0x1F});
    append(expected, comment);
    append(expected, {0, 0, 0, 0, 0, 0, 0, 0});
    // The 205 bytes are: 128 name bytes, 18 key bytes, 2 + 6 for the site, a 2-byte search-code
    // length with six codes, 2 zero bytes, 2 + 31 for the comment and 8 trailing zeros. Without
    // the site, codes and comment this leaves 162, the base size the later tests add to.
    ASSERT_EQ(expected.size(), 205u);
    EXPECT_EQ(createEnzymeData(binary), expected);

    const Bytes file = createBinaryData({binary});
    ASSERT_EQ(file.size(), 211u);
    // The file is the header followed by the entry unchanged, 6 + 205 = 211 bytes.
    EXPECT_EQ(Bytes(file.begin(), file.begin() + 6), Bytes(renzHeader.begin(), renzHeader.end()));
    EXPECT_EQ(Bytes(file.begin() + 6, file.end()), expected);
}

TEST(RenzWriter, Ex2IWritesTwoEntries) {
    REEnzyme ex2i;
    ex2i.acronym = "Ex2I";
    ex2i.sequences = {{"GGTCTC", 7, true, true, false}, {"GAGACC", -5, true, true, false}};
    // Each site becomes its own 174-byte entry that repeats the name, in the order of sequences.
    // 174 is 162 plus six site bytes and six search-code bytes.
    const Bytes data = createEnzymeData(createBinaryEnzyme(ex2i));

    Bytes expected;
    appendName(expected, "Ex2I");
    append(expected, {0, 6, 1, 4, 6, 0, 6, 0, 0, 0, 0, 0, 0, 0, 6, 0, 1, 0});
    append(expected, {0x00, 0x06});
    append(expected, "GGTCTC");
    append(expected, {0x00, 0x06, 4, 4, 8, 2, 8, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    appendName(expected, "Ex2I");
    append(expected, {0, 0x6A, 0, 4, 6, 0, 6, 0, 0, 0, 0, 0, 0, 0, 6, 0, 1, 0});
    append(expected, {0x00, 0x06});
    append(expected, "GAGACC");
    append(expected, {0x00, 0x06, 4, 1, 4, 1, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    ASSERT_EQ(expected.size(), 2u * 174u);
    EXPECT_EQ(data, expected);
}

TEST(RenzWriter, EmptySecondSiteWritesOneEntry) {
    BinaryREEnzyme binary = createBinaryEnzyme(singleSiteEnzyme("A", "GAATTC", 1));
    binary.keys1[2] = 1;
    binary.searchBin2 = {1, 2};
    // The entry is written once when the second site string is empty, even with a nonzero third
    // key byte and second search codes set.
    EXPECT_EQ(createEnzymeData(binary).size(), 162u + 6u + 6u);
}

TEST(RenzWriter, NameFieldIsAlways128Bytes) {
    const std::string exact(128, 'Z');
    const Bytes full = createEnzymeData(createBinaryEnzyme(singleSiteEnzyme(exact, "A", 1)));
    EXPECT_EQ(Bytes(full.begin(), full.begin() + 128), Bytes(exact.begin(), exact.end()));
    EXPECT_EQ(full[128], 0); // key byte 0, not a terminator

    const Bytes empty = createEnzymeData(createBinaryEnzyme(singleSiteEnzyme("", "A", 1)));
    EXPECT_EQ(Bytes(empty.begin(), empty.begin() + 128), Bytes(128, 0));

    // A nameStr longer than 128 bytes is cut to its first 128. The rest of the entry keeps its
    // usual size: 162, plus one site byte and one search code.
    BinaryREEnzyme overlong = createBinaryEnzyme(singleSiteEnzyme("A", "A", 1));
    overlong.nameStr = std::string(300, 'Q');
    const Bytes cut = createEnzymeData(overlong);
    EXPECT_EQ(cut.size(), 162u + 1u + 1u);
    EXPECT_EQ(Bytes(cut.begin(), cut.begin() + 128), Bytes(128, 'Q'));
}

TEST(RenzWriter, UnknownSiteHasOneByteAndNoSearchCodes) {
    // The site "?" is written as one byte but gets no search codes, so the length field after it
    // is zero and the entry is 163 bytes.
    const Bytes data = createEnzymeData(createBinaryEnzyme(singleSiteEnzyme("U", "?", 0)));
    const Bytes afterKeys(data.begin() + 146, data.begin() + 151);
    EXPECT_EQ(afterKeys, (Bytes{0x00, 0x01, '?', 0x00, 0x00}));
    EXPECT_EQ(data.size(), 162u + 1u);
}

TEST(RenzWriter, LengthFieldsCountTheBytesThatFollow) {
    // Non-ASCII letters reach the file as ASCII: accented letters lose their accent and the Greek
    // letter becomes '?'. The site and comment length fields count the bytes written, not the
    // UTF-8 input.
    REEnzyme enzyme = singleSiteEnzyme("\u00c9co", "GA\u00c5TC", 1, "K\u00f6ln \u03b1");
    const Bytes data = createEnzymeData(createBinaryEnzyme(enzyme));
    EXPECT_EQ(Bytes(data.begin(), data.begin() + 3), (Bytes{'E', 'c', 'o'}));
    EXPECT_EQ(Bytes(data.begin() + 146, data.begin() + 153),
              (Bytes{0x00, 0x05, 'G', 'A', 'A', 'T', 'C'}));
    const std::string comment = "Organism: Koln ?";
    // The offset of the comment length adds up the 148 bytes before the site, the five site bytes,
    // the 2 + 4 bytes this entry takes for search codes, and the two zero bytes.
    const std::size_t commentField = 148 + 5 + 2 + 4 + 2;
    EXPECT_EQ(data[commentField], 0);
    EXPECT_EQ(data[commentField + 1], comment.size());
    EXPECT_EQ(std::string(data.begin() + commentField + 2,
                          data.begin() + commentField + 2 + comment.size()),
              comment);
    EXPECT_EQ(data.size(), commentField + 2 + comment.size() + 8);
}

} // namespace
} // namespace cleavora
