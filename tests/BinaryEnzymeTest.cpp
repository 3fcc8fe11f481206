/*
 * Tests that createBinaryEnzyme turns an REEnzyme into a binary entry: a name and comment text,
 * cut and overhang codes, IUPAC search codes per site, and a key block for each of the first two
 * sites. The site, enzyme and keys helpers build the inputs and the expected key blocks.
 * createBinaryEnzymes converts a list, asciiToBinary and hundredOffsetCode are checked on their
 * own, and renzRefusal reports which values the key bytes cannot carry.
 */
#include "renz/BinaryEnzyme.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace cleavora {
namespace {

// A text of "?" marks the recognition site as unknown; the braced list fills RESequence in the
// order site, cut, site known, cut known, symmetric.
RESequence site(std::string text, std::int16_t cut, bool symmetric, bool cutKnown = true) {
    const bool known = text != "?";
    return {std::move(text), cut, known, cutKnown, symmetric};
}

// Isoschizomers are wrapped as a one-string list, so an empty isos argument still passes one empty
// string to Isoschizomers::of.
REEnzyme enzyme(std::string name, std::vector<RESequence> sequences, std::string organism = {},
                std::string isos = {}) {
    REEnzyme result;
    result.acronym = std::move(name);
    result.sequences = std::move(sequences);
    result.organism = std::move(organism);
    result.isos = Isoschizomers::of({std::move(isos)});
    return result;
}

// The block starts zeroed, so only the listed leading bytes differ from zero.
KeyBlock keys(std::initializer_list<std::uint8_t> bytes) {
    KeyBlock block{};
    std::copy(bytes.begin(), bytes.end(), block.begin());
    return block;
}

TEST(BinaryEnzyme, EcoRIHasOneEntryWithOrganismComment) {
    const auto binary =
        createBinaryEnzyme(enzyme("EcoRI", {site("GAATTC", 1, true)}, "Escherichia coli RY13"));

    EXPECT_EQ(binary.nameStr, "EcoRI");
    EXPECT_EQ(binary.commentStr, "Organism: Escherichia coli RY13");
    // With one symmetric site the overhang is length minus twice the cut (6 - 2*1 = 4), and each
    // cut code is the cut minus one (1 - 1 = 0).
    EXPECT_EQ(binary.overhang, 4);
    EXPECT_EQ(binary.cut1, 0);
    EXPECT_EQ(binary.cut2, 0);
    EXPECT_EQ(binary.recognitionStr1, "GAATTC");
    // Each code is the OR of A=1, C=2, G=4 and T=8, so GAATTC gives 4,1,1,8,8,2.
    EXPECT_EQ(binary.searchBin1, (std::vector<std::uint8_t>{4, 1, 1, 8, 8, 2}));
    EXPECT_EQ(binary.keys1, keys({0, 0, 0, 4, 6, 0, 6, 0, 0, 0, 0, 0, 0, 0, 6, 0, 1, 0}));
    EXPECT_TRUE(binary.recognitionStr2.empty());
    EXPECT_TRUE(binary.searchBin2.empty());
    // Without a second site, the second key block stays equal to keyTemplate.
    EXPECT_EQ(binary.keys2, keyTemplate);
}

TEST(BinaryEnzyme, PstINegativeOverhangUsesHundredOffset) {
    const auto binary = createBinaryEnzyme(enzyme("PstI", {site("CTGCAG", 5, true)}));

    // 5 - 1 gives cut code 4, and 6 - 2*5 = -4 is stored as 100 + 4 = 104.
    EXPECT_EQ(binary.overhang, 104);
    EXPECT_EQ(binary.cut1, 4);
    EXPECT_EQ(binary.cut2, 4);
    EXPECT_EQ(binary.keys1[1], 4);
    EXPECT_EQ(binary.keys1[3], 104);
    EXPECT_EQ(binary.commentStr, "");
}

TEST(BinaryEnzyme, Ex2IFillsBothKeyBlocks) {
    const auto binary =
        createBinaryEnzyme(enzyme("Ex2I", {site("GGTCTC", 7, false), site("GAGACC", -5, false)}));

    // The expected values follow overhang = first site length - second cut - first cut: 6 - (-5) -
    // 7 = 4. The second cut code is -5 - 1 = -6, stored as 106.
    EXPECT_EQ(binary.overhang, 4);
    EXPECT_EQ(binary.cut1, 6);
    EXPECT_EQ(binary.cut2, 106);
    EXPECT_EQ(binary.commentStr, "");
    // The two blocks differ only in byte 1, which holds each site's own cut code.
    EXPECT_EQ(binary.keys1, keys({0, 6, 1, 4, 6, 0, 6, 0, 0, 0, 0, 0, 0, 0, 6, 0, 1, 0}));
    EXPECT_EQ(binary.keys2, keys({0, 106, 0, 4, 6, 0, 6, 0, 0, 0, 0, 0, 0, 0, 6, 0, 1, 0}));
    EXPECT_EQ(binary.recognitionStr2, "GAGACC");
    EXPECT_EQ(binary.searchBin2, (std::vector<std::uint8_t>{4, 1, 4, 1, 2, 2}));
}

// An unknown cut counts as 0, and a missing second cut on a non-symmetric site also counts as 0.
// So "unknown symmetric cut" gives 6 - 0 - 0 = 6 and codes of -1, stored as 101.
TEST(BinaryEnzyme, CutsFollowKnownAndSymmetricFlags) {
    struct Case {
        const char* label;
        std::vector<RESequence> sequences;
        std::int16_t overhang, cut1, cut2;
    };
    static const Case cases[] = {
        {"unknown symmetric cut", {site("GAATTC", 3, true, false)}, 6, 101, 101},
        {"single site not symmetric", {site("GAATTC", 2, false)}, 4, 1, 101},
        {"third site is ignored",
         {site("GGTCTC", 7, false), site("GAGACC", -5, false), site("AAAAAA", 40, false)},
         4,
         6,
         106},
        {"second cut taken even when unknown",
         {site("ACGT", 1, false), site("ACGT", 0, false, false)},
         3,
         0,
         101},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const auto binary = createBinaryEnzyme(enzyme("X", c.sequences));
        EXPECT_EQ(binary.overhang, c.overhang);
        EXPECT_EQ(binary.cut1, c.cut1);
        EXPECT_EQ(binary.cut2, c.cut2);
        EXPECT_EQ(binary.keys1[1], c.cut1);
        EXPECT_EQ(binary.keys1[3], c.overhang);
    }
}

// Isos come first, then organism, joined by ". "; an empty part is dropped along with its label.
TEST(BinaryEnzyme, CommentJoinsIsosAndOrganism) {
    struct Case {
        const char* isos;
        const char* organism;
        const char* comment;
    };
    static const Case cases[] = {
        {"X1", "Y1", "Isos: X1. Organism: Y1"},
        {"X1", "", "Isos: X1"},
        {"", "Y1", "Organism: Y1"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.comment);
        REEnzyme e = enzyme("X", {site("GAATTC", 1, true)}, c.organism, c.isos);
        // The expected comments show that neither the enzyme's own comment nor its accession
        // reaches commentStr.
        e.comment = "not used";
        e.accession = "RB1";
        EXPECT_EQ(createBinaryEnzyme(e).commentStr, c.comment);
    }
}

TEST(BinaryEnzyme, SearchCodesCoverTheIupacTable) {
    // U maps to the same code as T. Every code is the bit union of the bases the letter stands
    // for, e.g. M = A|C = 3 and N = 15.
    EXPECT_EQ(asciiToBinary("ACMGRSVTUWYHKDBN"),
              (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6, 7, 8, 8, 9, 10, 11, 12, 13, 14, 15}));
    // Lowercase letters, "?", digits, blanks and punctuation get no code, so a string made only of
    // them yields an empty vector.
    EXPECT_EQ(asciiToBinary("acgt?1 -/nE"), std::vector<std::uint8_t>{});
    EXPECT_EQ(asciiToBinary("GCNGC"), (std::vector<std::uint8_t>{4, 2, 15, 4, 2}));
}

// Key bytes 6 and 14 hold the site length and byte 4 the count of characters other than uppercase
// N. Both count characters that get no search code, such as "?" or lowercase n.
TEST(BinaryEnzyme, LengthAndNonNCountCountEveryCharacter) {
    struct Case {
        const char* site;
        std::uint8_t length, nonN;
        std::vector<std::uint8_t> codes;
    };
    static const Case cases[] = {
        {"GCNGC", 5, 4, {4, 2, 15, 4, 2}},
        {"?", 1, 1, {}},
        {"GAnnTC", 6, 6, {4, 1, 8, 2}},
        {"NNNN", 4, 0, {15, 15, 15, 15}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.site);
        const auto binary = createBinaryEnzyme(enzyme("X", {site(c.site, 1, true)}));
        EXPECT_EQ(binary.keys1[6], c.length);
        EXPECT_EQ(binary.keys1[14], c.length);
        EXPECT_EQ(binary.keys1[4], c.nonN);
        EXPECT_EQ(binary.searchBin1, c.codes);
    }
}

TEST(BinaryEnzyme, HundredOffsetCode) {
    // A negative value v is stored as 100 - v and other values as they stand, e.g. -155 gives 255
    // and -32768 gives 32868. This is why non-negative codes must stay below 100.
    static const std::pair<int, int> cases[] = {{0, 0},    {5, 5},      {99, 99},       {-1, 101},
                                                {-4, 104}, {-155, 255}, {-32768, 32868}};
    for (const auto& [value, code] : cases)
        EXPECT_EQ(hundredOffsetCode(value), code) << value;
}

TEST(BinaryEnzyme, ListKeepsOrderAndConvertsTheSameTwice) {
    const std::vector<REEnzyme> enzymes{enzyme("B", {site("GAATTC", 1, true)}),
                                        enzyme("A", {site("CTGCAG", 5, true)})};
    const auto first = createBinaryEnzymes(enzymes);
    const auto second = createBinaryEnzymes(enzymes);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].nameStr, "B");
    EXPECT_EQ(first[1].nameStr, "A");
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].keys1, second[i].keys1);
        EXPECT_EQ(first[i].commentStr, second[i].commentStr);
    }
    EXPECT_TRUE(createBinaryEnzymes({}).empty());
}

TEST(BinaryEnzyme, TextsAreCutToTheFormatLimits) {
    const std::string longName(200, 'n');
    const std::string longOrganism(40000, 'o');
    const auto binary =
        createBinaryEnzyme(enzyme(longName, {site("GAATTC", 1, true)}, longOrganism));
    // The name is cut to maxNameBytes and the comment to maxCommentCharacters, keeping their
    // beginnings; a name of exactly the limit is kept whole.
    EXPECT_EQ(binary.nameStr, std::string(maxNameBytes, 'n'));
    ASSERT_EQ(binary.commentStr.size(), maxCommentCharacters);
    EXPECT_EQ(binary.commentStr.substr(0, 12), "Organism: oo");

    const std::string exactName(maxNameBytes, 'x');
    EXPECT_EQ(createBinaryEnzyme(enzyme(exactName, {site("A", 1, true)})).nameStr, exactName);
}

TEST(BinaryEnzyme, NonAsciiTextIsFoldedToOneBytePerCharacter) {
    const auto binary = createBinaryEnzyme(
        enzyme("Caf\u00e9I", {site("GA\u00c5TC", 1, false), site("G\u212aTC", 1, false)},
               "Bacillus \u03b1 K\u00f6ln"));

    // Accented Latin letters lose their accents, and a character with no such fold, like the Greek
    // alpha, becomes "?".
    EXPECT_EQ(binary.nameStr, "CafeI");
    EXPECT_EQ(binary.commentStr, "Organism: Bacillus ? Koln");
    // "Å" folds to "A" in the recognition text and still counts toward the length and non-N bytes,
    // so both read 5, while only four search codes follow.
    EXPECT_EQ(binary.recognitionStr1, "GAATC");
    EXPECT_EQ(binary.keys1[6], 5);
    EXPECT_EQ(binary.keys1[4], 5);
    // "Å" is no IUPAC letter; KELVIN SIGN is canonically "K".
    EXPECT_EQ(binary.searchBin1, (std::vector<std::uint8_t>{4, 1, 8, 2}));
    EXPECT_EQ(binary.recognitionStr2, "GKTC");
    // K is G|T = 12.
    EXPECT_EQ(binary.searchBin2, (std::vector<std::uint8_t>{4, 12, 8, 2}));
    EXPECT_EQ(binary.keys2[6], 4);
}

// The limits are a site length of 255 and codes from -155 to 99, checked for the cut codes and the
// overhang. A second site is checked only when it is non-empty. A third site is never checked.
TEST(BinaryEnzyme, RefusesWhatTheKeyBytesCannotCarry) {
    const std::string site255(255, 'A');
    const std::string site256(256, 'A');
    // 65542 characters would read as 6 if the length wrapped at 16 bits.
    const std::string site65542(65542, 'A');
    struct Case {
        const char* label;
        std::vector<RESequence> sequences;
        bool refused;
    };
    const Case cases[] = {
        {"no site", {}, true},
        {"site of 255 characters", {site(site255, 78, true)}, false},
        {"site of 256 characters", {site(site256, 78, true)}, true},
        {"site wrapping at 16 bits", {site(site65542, 1, true)}, true},
        {"cut code 99", {site("GAATTC", 100, false)}, false},
        {"cut code 100", {site("GAATTC", 101, false)}, true},
        {"cut code -155", {site("GAATTC", -154, false), site("GAATTC", 62, false)}, false},
        {"cut code -156", {site("GAATTC", -155, false), site("GAATTC", 62, false)}, true},
        {"cut code at the 16-bit edge", {site("GAATTC", -32768, false)}, true},
        {"overhang 99", {site("GAATTC", -93, false), site("GA", 0, false)}, false},
        {"overhang 100", {site("GAATTC", -47, true)}, true},
        {"overhang -155", {site("GAATT", 80, true)}, false},
        {"overhang -156", {site("GAATTC", 81, true)}, true},
        {"second cut code 100", {site("GAATTC", 1, false), site("GAATTC", 101, false)}, true},
        {"second cut code 100, second site empty",
         {site("GAATTC", 1, false), site("", 101, false)},
         false},
        {"second site of 256 characters", {site("GAATTC", 1, true), site(site256, 1, false)}, true},
        {"second site of 256 characters unused when empty third",
         {site("GAATTC", 1, true), site("GAATTC", 1, false), site(site256, 1, false)},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const auto refusal = renzRefusal(enzyme("X", c.sequences));
        EXPECT_EQ(refusal.has_value(), c.refused) << (refusal ? describe(*refusal) : "");
    }
}

TEST(BinaryEnzyme, RefusalNamesTheReason) {
    // value carries the code after the minus-one step (cut 101 gives 100), with smallest and
    // largest giving the allowed code range. which counts sites from 1.
    EXPECT_EQ(renzRefusal(enzyme("X", {})), RenzRefusal{.kind = RenzRefusal::Kind::noSite});
    EXPECT_EQ(renzRefusal(enzyme("X", {site("GAATTC", 101, false)})),
              (RenzRefusal{.kind = RenzRefusal::Kind::outOfRange,
                           .code = RenzRefusal::Code::firstCut,
                           .value = 100,
                           .smallest = -155,
                           .largest = 99}));
    const std::string site256(256, 'A');
    EXPECT_EQ(
        renzRefusal(enzyme("X", {site("GAATTC", 1, true), site(site256, 1, false)})),
        (RenzRefusal{
            .kind = RenzRefusal::Kind::siteTooLong, .which = 2, .value = 256, .largest = 255}));
}

} // namespace
} // namespace cleavora
