#include "rebase/SiteSearch.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

namespace cleavora {
namespace {

std::string bases(std::string_view text) {
    return std::get<std::string>(readDnaSequence(text));
}

TEST(SiteSearch, FindsSitesOnEitherStrandWithIUPACLetters) {
    struct Case {
        const char* sequence;
        bool circular;
        const char* site;
        bool occurs;
    };
    const Case cases[] = {
        {"ttGAATTCtt", false, "GAATTC", true},           // EcoRI, reads the same on both strands
        {"ttGAATTCtt", false, "RAATTY", true},           // ApoI cuts it too
        {"ttGAATTCtt", false, "GGATCC", false},          // BamHI does not
        {"ccGAGACCcc", false, "GGTCTC", true},           // BsaI's site on the bottom strand
        {"ccGGTCTCcc", false, "GGTCTC", true},           // and on the top strand
        {"ccGGTCTAcc", false, "GGTCTC", false},          //
        {"aCGAacgtacTGCa", false, "CGANNNNNNTGC", true}, // BcgI: a run of N
        {"aCGAacgtaTGCa", false, "CGANNNNNNTGC", false}, // one base short
        {"TCCAACgg", false, "TCCRAC", true},             // MmeI, R for A
        {"TCCTACgg", false, "TCCRAC", false},            //
        {"ATTCAAAAAAGA", false, "GAATTC", false},        // across the end: linear,
        {"ATTCAAAAAAGA", true, "GAATTC", true},          // circular
        {"TCAAAAAAGAAT", true, "GAATTC", true},          //
        {"GAA", true, "GAATTC", false},                  // shorter than the site
        {"GAATTC", false, "GAATTC", true},               // the whole sequence
        {"GAATTC", false, "?", false},                   // a site not given
        {"GAATTC", false, "", false},                    //
        {"GAATTC", false, "gaattc", true},               // a site in lower case
    };
    for (const Case& c : cases) {
        const SiteSearch search(bases(c.sequence), c.circular);
        EXPECT_EQ(search.occurs(c.site), c.occurs)
            << c.site << " in " << c.sequence << (c.circular ? " (circular)" : "");
    }
}

// Sites longer than one machine word take the plain path; they match the same way.
TEST(SiteSearch, FindsSitesLongerThanSixtyFourLetters) {
    const std::string site = std::string(40, 'A') + "NNNNN" + std::string(40, 'C');
    const std::string sequence = "G" + std::string(40, 'A') + "GATCG" + std::string(40, 'C') + "T";
    EXPECT_TRUE(SiteSearch(sequence, false).occurs(site));
    EXPECT_TRUE(
        SiteSearch(sequence, false).occurs(std::string(40, 'G') + "NNNNN" + std::string(40, 'T')));
    EXPECT_FALSE(SiteSearch(sequence.substr(1, 60), false).occurs(site));
}

TEST(SiteSearch, ReadsPastedSequencesAndRefusesOtherLetters) {
    EXPECT_EQ(bases("        1 gaattcgcta ggatcc\r\n       21 Tt\n"), "GAATTCGCTAGGATCCTT");
    EXPECT_EQ(readDnaSequence("GAAUTC"),
              (std::variant<std::string, SequenceRefusal>(SequenceRefusal{"U", 4})));
    EXPECT_EQ(readDnaSequence("GA-TC"),
              (std::variant<std::string, SequenceRefusal>(SequenceRefusal{"-", 3})));
    EXPECT_EQ(readDnaSequence("GA\u00C9"),
              (std::variant<std::string, SequenceRefusal>(SequenceRefusal{"\u00C9", 3})));
    EXPECT_EQ(readDnaSequence(" 12 \n"),
              (std::variant<std::string, SequenceRefusal>(SequenceRefusal{})));

    EXPECT_EQ(sequenceRefusalMessage({"U", 4}),
              "Not a DNA sequence: \u201CU\u201D at character 4; a sequence holds A, C, G and T, "
              "with blanks, digits and line ends skipped");
    EXPECT_EQ(sequenceRefusalMessage({}),
              "The sequence holds no bases: it is read from A, C, G and T");
}

TEST(SiteSearch, AnEnzymeCutsWhenOneOfItsSitesOccurs) {
    REEnzyme bsaI;
    bsaI.sequences = {{"GGTCTC", 7, true, true, false}, {"GAGACC", -5, true, true, false}};
    REEnzyme unknown;
    unknown.sequences = {{"?", 0, false, false, true}};

    const SiteSearch search(bases("aaGAGACCaa"), false);
    EXPECT_TRUE(search.cuts(bsaI));
    EXPECT_FALSE(search.cuts(unknown));
}

} // namespace
} // namespace cleavora
