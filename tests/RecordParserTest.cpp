/*
 * Pins down how parseEMBLRecord turns tagged EMBL lines into an REEnzyme, and how
 * reverseComplement maps a sequence, using table-driven cases. Each case builds a record from
 * (tag, contents) pairs with recordOf and parses it with parseQuietly. The resulting fields are
 * then compared through expectSites or expectEmpty. The tables cover RS site lines, cut numbers,
 * CC comment lines, plain field tags, repeated lines, tag matching and the end-of-record line.
 * They also cover Unicode edge cases in separators and complements.
 */
#include "rebase/RecordParser.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace cleavora {
namespace {

// One expected RESequence, compared field by field. The cut is 0 whenever the cut text gave no
// usable number, whether or not cutKnown is set.
struct ExpectedSite {
    std::string site;
    std::int16_t cut;
    bool siteKnown;
    bool cutKnown;
    bool symmetric;
};

EMBLRecord recordOf(std::vector<EMBLLine> lines) {
    return EMBLRecord{std::move(lines)};
}

// The report handler fails the current test on any report, so every case that uses this helper
// also asserts that the parser stays silent.
REEnzyme parseQuietly(const EMBLRecord& record) {
    return parseEMBLRecord(record, [](const Report& report) {
        ADD_FAILURE() << "unexpected report: " << renderReport(report);
    });
}

void expectSites(const std::vector<RESequence>& actual, const std::vector<ExpectedSite>& expected) {
    // This stops the case at once on a count mismatch, because indexing actual[i] for each
    // expected entry would otherwise read past actual's end.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(actual[i].recognitionSite, expected[i].site);
        EXPECT_EQ(actual[i].cutSite, expected[i].cut);
        EXPECT_EQ(actual[i].recognitionSiteKnown, expected[i].siteKnown);
        EXPECT_EQ(actual[i].cutSiteKnown, expected[i].cutKnown);
        EXPECT_EQ(actual[i].isSymetric, expected[i].symmetric);
    }
}

// The field test clears the one field it set and then calls this, which proves the tag touched no
// other field.
void expectEmpty(const REEnzyme& enzyme) {
    for (const std::string* text :
         {&enzyme.acronym, &enzyme.accession, &enzyme.type, &enzyme.organism, &enzyme.comment,
          &enzyme.vendors, &enzyme.prototype, &enzyme.rebaseVersion}) {
        EXPECT_EQ(*text, "");
    }
    EXPECT_TRUE(enzyme.isos.empty());
    EXPECT_TRUE(enzyme.sequences.empty());
    EXPECT_TRUE(enzyme.vendorKeys.empty());
}

struct SiteLineCase {
    std::string contents;
    std::vector<ExpectedSite> sites;
};

TEST(RecordParser, SiteLinesYieldTheirGroups) {
    // An empty site list means the line yields no site at all. The expected symmetric flags match
    // a site equal to its own reverse complement. GACGTC and CCWGG are symmetric; lowercase gaattc
    // is not, because reverseComplement gives uppercase GAATTC. The empty site is symmetric too,
    // since its complement is also empty.
    static const SiteLineCase cases[] = {
        {"GACGTC, 5;", {{"GACGTC", 5, true, true, true}}},
        {"GGATG, 9; CATCC, -5;",
         {{"GGATG", 9, true, true, false}, {"CATCC", -5, true, true, false}}},
        {"?, ?;", {{"?", 0, false, false, true}}},
        {"CCWGG, ?;", {{"CCWGG", 0, true, false, true}}},
        {"GCNNNNNNNGC, 7;", {{"GCNNNNNNNGC", 7, true, true, true}}},
        {"gaattc, 1;", {{"gaattc", 1, true, true, false}}},
        {"ACGT, +3;", {{"ACGT", 3, true, true, true}}},
        {"ACGT, 40000;", {{"ACGT", 0, true, true, true}}},
        {"ACGT, 5/7;", {{"ACGT", 0, true, true, true}}},
        {", 5;", {{"", 5, true, true, true}}},
        {"GACGTC, 5", {}},
        {"GACGTC,5;", {}},
        {"", {}},
        // A missing final semicolon leaves the last group one piece short; it is still read.
        {"GA, 1; CC, 2", {{"GA", 1, true, true, false}, {"CC", 2, true, true, false}}},
        // A trailing site without its cut piece is dropped; the groups before it stay.
        {"GACGTC, 5; ACGT", {{"GACGTC", 5, true, true, true}}},
        {"GACGTC, 5; AC GT", {{"GACGTC", 5, true, true, true}}},
        // A tab does not separate.
        {"GACGTC,\t5;", {}},
        {"ACGT, 5\t;", {{"ACGT", 0, true, true, true}}},
        // Separators that are not U+0020 or ASCII punctuation do not split, except canonical
        // equivalents: U+037E GREEK QUESTION MARK is ";".
        {"GACGTC,\u00a05;", {}},
        {"GACGTC, 5\u037e", {{"GACGTC", 5, true, true, true}}},
        // A combining mark turns a separator into another character.
        {"GA, 5; CC,\u0301 7;",
         {{"GA", 5, true, true, false}, {"CC,\u0301", 0, true, true, false}}},
        // Canonical equality: U+212A KELVIN SIGN complements like "K".
        {"\u212aM, 2;", {{"\u212aM", 2, true, true, true}}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.contents);
        // Each record holds a single RS line, so every site checked comes from that line.
        expectSites(parseQuietly(recordOf({{"RS", testCase.contents}})).sequences, testCase.sites);
    }
}

struct CutCase {
    std::string text;
    std::int16_t cut;
    bool known;
};

TEST(RecordParser, CutTextIsASignedSixteenBitDecimal) {
    // Each text becomes the cut of an ACGT site, so only cut and cutKnown vary. Only the exact
    // text "?" clears cutKnown; any other unusable text still counts as known, with cut 0. For
    // example, 32768 is one past the int16 maximum and gives 0 rather than wrapping to -32768.
    static const CutCase cases[] = {
        {"0", 0, true},           {"-0", 0, true},
        {"0007", 7, true},        {"32767", 32767, true},
        {"-32768", -32768, true}, {"32768", 0, true},
        {"-32769", 0, true},      {"99999999999999999999", 0, true},
        {"+", 0, true},           {"-", 0, true},
        {"+-3", 0, true},         {"--3", 0, true},
        {"3a", 0, true},          {"\u0663", 0, true},
        {"5\u0301", 0, true},     {"?", 0, false},
        {"??", 0, true},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.text);
        const auto sites =
            parseQuietly(recordOf({{"RS", "ACGT, " + testCase.text + ";"}})).sequences;
        expectSites(sites, {{"ACGT", testCase.cut, true, testCase.known, true}});
    }
}

struct CommentCase {
    std::string contents;
    std::vector<VendorKey> vendorKeys;
    std::string rebaseVersion;
};

TEST(RecordParser, CommentLinesDefineSuppliersAndVersion) {
    // Supplier lines need one letter directly followed by "=": "B = Example" and "1=Example"
    // define nothing. The name drops leading spaces and ends before "=" or " (", so "B=Example
    // Supplier (10/24)" gives "Example Supplier". The version value is not simply the number after
    // "version": "This is REBASE version 212" yields "REBASE", and a doubled space yields "".
    static const CommentCase cases[] = {
        {"B=Example Supplier (10/24)", {{"Example Supplier", "B"}}, ""},
        {"B=  Example Supplier", {{"Example Supplier", "B"}}, ""},
        {"B=Example=Other", {{"Example", "B"}}, ""},
        {"B==Example", {{"Example", "B"}}, ""},
        {"B=(10/24) Example", {{"10/24) Example", "B"}}, ""},
        {"B = Example", {}, ""},
        {"1=Example", {}, ""},
        {"B=", {}, ""},
        {"B=x", {{"x", "B"}}, ""},
        {"B=REBASE version 3", {{"REBASE version 3", "B"}}, ""},
        {"REBASE version 212   and more", {}, "212"},
        {"REBASE version  212", {}, ""},
        {"REBASE version", {}, ""},
        {"REBASE version\t212", {}, ""},
        {"rebase version 212", {}, ""},
        {"This is REBASE version 212", {}, "REBASE"},
        // Nothing but "=" or "(" after the supplier letter defines no supplier.
        {"B==", {}, ""},
        {"B===", {}, ""},
        {"B=(", {}, ""},
        {"B=((", {}, ""},
        {"B=( (", {{"", "B"}}, ""},
        // Letters are Unicode letters, kept as written.
        {"\u212a=Kelvin Supplies", {{"Kelvin Supplies", "\u212a"}}, ""},
        {"\u00e9=Accent", {{"Accent", "\u00e9"}}, ""},
        {"B\u0301=Marked", {{"Marked", "B\u0301"}}, ""},
        {"B=\u0301x", {}, ""},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.contents);
        const REEnzyme enzyme = parseQuietly(recordOf({{"CC", testCase.contents}}));
        // Only the count, the name and the code of each key are compared. rebaseVersion is checked
        // even in cases that expect no supplier.
        ASSERT_EQ(enzyme.vendorKeys.size(), testCase.vendorKeys.size());
        for (std::size_t i = 0; i < testCase.vendorKeys.size(); ++i) {
            EXPECT_EQ(enzyme.vendorKeys[i].companyName, testCase.vendorKeys[i].companyName);
            EXPECT_EQ(enzyme.vendorKeys[i].companyCode, testCase.vendorKeys[i].companyCode);
        }
        EXPECT_EQ(enzyme.rebaseVersion, testCase.rebaseVersion);
    }
}

TEST(RecordParser, RepeatedCommentAndSiteLinesAccumulate) {
    // CC and RS lines are interleaved to show that vendor keys and sites append in line order
    // across lines. rebaseVersion is overwritten instead, so the later 212 replaces 101.
    const REEnzyme enzyme = parseQuietly(recordOf({
        {"CC", "REBASE version 101"},
        {"CC", "A=First"},
        {"RS", "GGATG, 9; CATCC, -5;"},
        {"CC", "B=Second"},
        {"CC", "REBASE version 212"},
        {"RS", "GACGTC, 5;"},
    }));
    ASSERT_EQ(enzyme.vendorKeys.size(), 2u);
    EXPECT_EQ(enzyme.vendorKeys[0].companyName, "First");
    EXPECT_EQ(enzyme.vendorKeys[1].companyName, "Second");
    EXPECT_EQ(enzyme.rebaseVersion, "212");
    expectSites(enzyme.sequences, {{"GGATG", 9, true, true, false},
                                   {"CATCC", -5, true, true, false},
                                   {"GACGTC", 5, true, true, true}});
}

// Pairs a tag with a pointer to the REEnzyme string member it should fill, so one loop tests all
// six tags.
struct FieldCase {
    std::string tag;
    std::string REEnzyme::*field;
};

TEST(RecordParser, FieldLinesCopyContentsAndTheLastOneWins) {
    static const FieldCase cases[] = {
        {"ID", &REEnzyme::acronym},  {"AC", &REEnzyme::accession}, {"ET", &REEnzyme::type},
        {"OS", &REEnzyme::organism}, {"PT", &REEnzyme::prototype}, {"CR", &REEnzyme::vendors},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.tag);
        // Each tag appears twice. The second value, with its doubled space and comma, must be
        // stored verbatim.
        REEnzyme enzyme = parseQuietly(
            recordOf({{testCase.tag, "first Value"}, {testCase.tag, "second  value, as-is"}}));
        EXPECT_EQ(enzyme.*testCase.field, "second  value, as-is");
        enzyme.*testCase.field = "";
        expectEmpty(enzyme);
    }
}

TEST(RecordParser, TagsAreComparedExactly) {
    // Lowercase and mixed-case tags, a tag with a trailing space, a one-letter tag and an RN tag
    // all leave the enzyme empty. parseQuietly also confirms that none of them causes a report.
    expectEmpty(parseQuietly(recordOf({{"id", "EcoRI"},
                                       {"Rs", "GAATTC, 1;"},
                                       {"cc", "B=Supplier"},
                                       {"RN", "[1]"},
                                       {"ID ", "EcoRI"},
                                       {"I", "EcoRI"}})));
}

TEST(RecordParser, RecordWithoutLinesIsEmpty) {
    expectEmpty(parseQuietly(EMBLRecord{}));
}

TEST(RecordParser, EndOfRecordLineIsReportedAndTheWalkGoesOn) {
    std::vector<std::string> reports;
    // A collecting handler replaces parseQuietly here, because the "//" line must produce exactly
    // one report. The AC line after it must still be applied, so parsing does not stop at that
    // line.
    const REEnzyme enzyme =
        parseEMBLRecord(recordOf({{"ID", "EcoRI"}, {"//", ""}, {"AC", "RB00001"}}),
                        [&](const Report& report) { reports.push_back(renderReport(report)); });
    EXPECT_EQ(reports, std::vector<std::string>{"End of record"});
    EXPECT_EQ(enzyme.acronym, "EcoRI");
    EXPECT_EQ(enzyme.accession, "RB00001");
}

struct ComplementCase {
    std::string sequence;
    std::string complement;
};

TEST(RecordParser, ReverseComplement) {
    // Each IUPAC letter maps to its uppercase complement, and anything else, such as U, "-" or a
    // space, becomes "?". A letter with a combining mark and the CR LF pair each become a single
    // "?". The Kelvin sign complements like K, and ß counts as SS, whose reverse complement is
    // again SS.
    static const ComplementCase cases[] = {
        {"GGATG", "CATCC"},
        {"gaattc", "GAATTC"},
        {"ACGU", "?CGT"},
        {"", ""},
        {"ACGTRYKMBVDHNSW", "WSNDHBVKMRYACGT"},
        {"acgtrykmbvdhnsw", "WSNDHBVKMRYACGT"},
        {"A-1 ?", "????T"},
        {"\u212a", "M"},
        {"A\u0301", "?"},
        {"A\u0301T", "A?"},
        {"\u00df", "SS"},
        {"A\r\nT", "A?T"},
        {"\u00e9A", "T?"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.sequence);
        EXPECT_EQ(reverseComplement(testCase.sequence), testCase.complement);
    }
}

} // namespace
} // namespace cleavora
