/*
 * Tests cut finding on DNA read by readDnaSequence. findCutsPlainly and CutSearch must agree on
 * the cut count text and the cut positions for each enzyme list. Further tests cover the range and
 * fragment helpers over EnzymeCuts, checking that findSites matches findSitePlainly on random
 * sequences, and the reading of plain, FASTA, GenBank and EMBL text along with its refusals.
 */
#include "rebase/Cuts.h"
#include "rebase/DnaSequence.h"
#include "rebase/RecordParser.h"
#include "rebase/SiteIndex.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <variant>
#include <vector>

namespace cleavora {
namespace {

// Inputs must parse as a sequence; a refusal makes std::get throw and fails the test.
DnaSequence sequence(std::string_view text, bool circular = false) {
    DnaSequence read = std::get<DnaSequence>(readDnaSequence(text));
    read.circular = circular;
    return read;
}

// An entry as REBASE gives it: its first site and cut, and the second site's cut when given ("?"
// for a cut not given).
REEnzyme entry(std::string_view site, std::string_view cut, std::string_view secondCut = {},
               std::string type = "R2") {
    // An unknown cut is stored as 0 with cutSiteKnown false. The site is symmetric exactly when it
    // equals its reverse complement.
    const auto siteOf = [](std::string_view text, std::string_view cutText) {
        RESequence sequence;
        sequence.recognitionSite = std::string(text);
        sequence.recognitionSiteKnown = text != "?";
        sequence.cutSiteKnown = cutText != "?";
        sequence.cutSite =
            static_cast<std::int16_t>(sequence.cutSiteKnown ? std::stoi(std::string(cutText)) : 0);
        sequence.isSymetric = reverseComplement(text) == text;
        return sequence;
    };
    REEnzyme made;
    made.type = std::move(type);
    made.sequences.push_back(siteOf(site, cut));
    if (!secondCut.empty())
        made.sequences.push_back(siteOf(reverseComplement(site), secondCut));
    return made;
}

TEST(Cuts, FindsWhereAnEnzymeCutsTheTopStrand) {
    const REEnzyme ecoRI = entry("GAATTC", "1");
    const REEnzyme bsaI = entry("GGTCTC", "7", "-5");
    const REEnzyme acuI = entry("CTGAAG", "22", "-14");
    const REEnzyme bsrI = entry("ACTGG", "6", "1");
    const REEnzyme bplI = entry("GAGNNNNNCTC", "24", "-8");
    const REEnzyme bcgI[] = {entry("CGANNNNNNTGC", "24", "-10"),
                             entry("GCANNNNNNTCG", "24", "-10")};
    const REEnzyme hhaI = entry("GCGC", "3");
    const REEnzyme bglI = entry("GCCNNNNNGGC", "7");
    const REEnzyme unknownCut = entry("GATC", "?");
    const REEnzyme dpnI = entry("GATC", "2", {}, "R2*");
    const REEnzyme ecoP15I = entry("CAGCAG", "31", "-27", "R3");
    const std::string a40(40, 'A');
    struct Case {
        const char* what;
        std::vector<const REEnzyme*> enzyme;
        std::string sequence;
        bool circular;
        std::string count;
        std::vector<std::size_t> positions;
    };
    // A position is the site's 0-based start plus its cut, e.g. EcoRI at index 5 cuts at 6. In a
    // linear sequence, a site is reported only when its cuts on both strands fall inside.
    // "GGTCTCAAAA" loses BsaI because the bottom cut at 6 + 5 = 11 passes its 10 bases. AcuI's top
    // cut at 22, the end of 22 bases, also counts as outside.
    const Case cases[] = {
        {"palindromic", {&ecoRI}, "AAAAAGAATTCAAAA", false, "1", {6}},
        {"U read as T", {&ecoRI}, "AAGAAUUCAA", false, "1", {3}},
        {"the whole sequence", {&ecoRI}, "GAATTC", false, "1", {1}},
        {"shorter than the site", {&ecoRI}, "GAA", true, "0", {}},
        {"Type IIS cutting past the end", {&bsaI}, "GGTCTCAAAA", false, "0", {}},
        {"Type IIS cutting before the start", {&bsaI}, "AAGAGACCAAAAA", false, "0", {}},
        {"Type IIS on the bottom strand", {&bsaI}, "AAAAAAGAGACCAAAA", false, "1", {1}},
        {"Type IIS on the top strand", {&bsaI}, "GGTCTCAAAAAA", false, "1", {7}},
        {"AcuI's top cut at the end", {&acuI}, "CTGAAG" + std::string(16, 'A'), false, "0", {}},
        {"AcuI's cuts inside", {&acuI}, "CTGAAG" + std::string(17, 'A'), false, "1", {22}},
        {"BsrI as the last bases", {&bsrI}, "AAAAACTGG", false, "0", {}},
        {"two-sided, both sides inside",
         {&bplI, &bplI},
         std::string(14, 'A') + "GAGTTTTTCTC" + std::string(14, 'A'),
         false,
         "2",
         {6, 38}},
        {"two-sided, one side past the start",
         {&bplI, &bplI},
         std::string(13, 'A') + "GAGTTTTTCTC" + std::string(14, 'A'),
         false,
         "1",
         {37}},
        {"BcgI's two entries",
         {&bcgI[0], &bcgI[1]},
         std::string(13, 'T') + "CGAAAAAAATGC" + std::string(13, 'T'),
         false,
         "2",
         {3, 37}},
        {"across the end, circular", {&ecoRI}, "ATTCAAAAAAGA", true, "1", {11}},
        {"across the end, linear", {&ecoRI}, "ATTCAAAAAAGA", false, "0", {}},
        {"a cut at the end of a circular one", {&ecoRI}, "AATTCAAAAAAG", true, "1", {12}},
        {"Type IIS wrapping round", {&bsaI}, "AAGGTCTC", true, "1", {1}},
        {"overlapping sites", {&hhaI}, "GCGCGC", false, "2", {3, 5}},
        {"N under the site's N", {&bglI}, "AAGCCNNNNNGGCAA", false, "1", {9}},
        {"N under a definite base", {&bglI}, "AAGCNNNNNNGGCAA", false, "0", {}},
        {"N elsewhere", {&ecoRI}, "NNGAATTCNN", false, "1", {3}},
        {"R under a definite base", {&ecoRI}, "AAGRATTCAA", false, "0", {}},
        {"an unknown cut", {&unknownCut}, "AAGATCAA", false, "?", {}},
        {"an unknown cut, no site", {&unknownCut}, "AAAAAA", false, "0", {}},
        {"a modified-DNA enzyme", {&dpnI}, "AAGATCAAGATC", false, "~2", {4, 10}},
        {"a Type III enzyme", {&ecoP15I}, "CAGCAG" + a40 + "CTGCTG" + a40, false, "~2", {19, 31}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DnaSequence read = sequence(c.sequence, c.circular);
        const EnzymeCuts cuts = findCutsPlainly(read, c.enzyme);
        EXPECT_EQ(cutCountText(cuts), c.count);
        EXPECT_EQ(cuts.positions, c.positions);
        std::vector<REEnzyme> list;
        for (const REEnzyme* named : c.enzyme)
            list.push_back(*named);
        // The indexed search over the whole list must give the same EnzymeCuts as the plain
        // search.
        EXPECT_EQ(CutSearch(read, list).cuts(c.enzyme), cuts);
    }
}

TEST(Cuts, CountRangesAndFragments) {
    const EnzymeCuts twice{{3, 10}, 2, EnzymeCuts::Count::cuts};
    const EnzymeCuts unknown{{}, 0, EnzymeCuts::Count::unknown};
    const EnzymeCuts none{};
    // Unknown cuts count as cutting, and a default EnzymeCuts counts as none.
    EXPECT_TRUE(cutsSequence(twice));
    EXPECT_TRUE(cutsSequence(unknown));
    EXPECT_FALSE(cutsSequence(none));
    EXPECT_FALSE(withinRange(twice, {1, 1}));
    // An unknown count lies within no range, not even {0, 0}.
    EXPECT_FALSE(withinRange(unknown, {1, 1}));
    EXPECT_FALSE(withinRange(unknown, {0, 0}));
    EXPECT_TRUE(withinRange(none, {0, 0}));

    // Linear cuts at 3 and 10 over 12 bases leave 3, 7 and 2. When circular, the end joins the
    // start, giving 10 - 3 = 7 and 12 - 10 + 3 = 5. A single circular cut leaves one piece of the
    // whole length.
    EXPECT_EQ(fragmentLengths(twice, sequence("ACGTACGTACGT")),
              (std::vector<std::size_t>{3, 7, 2}));
    EXPECT_EQ(fragmentLengths(twice, sequence("ACGTACGTACGT", true)),
              (std::vector<std::size_t>{7, 5}));
    EXPECT_EQ(fragmentLengths({{5}, 1, EnzymeCuts::Count::cuts}, sequence("ACGTACGTACGT", true)),
              (std::vector<std::size_t>{12}));
}

// Sites filed under four of their letters are found where comparing at every start finds them.
TEST(Cuts, TheSiteIndexFindsWhatThePlainSearchFinds) {
    // The list includes edge cases: a degenerate site of all N, one longer than most sequences, an
    // unknown "?", an empty site, one spelled with U, and sites with no N.
    const std::vector<std::string> sites = {
        "GAATTC", "GATC", "GCNGC",  "CCWGG",       "GAGNNNNNCTC", "CGANNNNNNTGC",
        "RGCY",   "AC",   "NNNNNN", "GGTCTC",      "GAGACC",      std::string(70, 'N') + "A",
        "?",      "",     "ACGU",   "GCCNNNNNGGC", "TTTT"};
    // A fixed seed makes the random sequences the same on every run; "N" is drawn one time in 13.
    std::mt19937 random(26);
    for (bool circular : {false, true}) {
        // A length of 3 is shorter than most sites, and 5000 exercises the index over many starts.
        for (std::size_t length : {3u, 12u, 5000u}) {
            std::string bases;
            for (std::size_t i = 0; i < length; ++i)
                bases.push_back("ACGTACGTACGTN"[random() % 13]);
            const DnaSequence read{bases, circular};
            const auto found = findSites(read, sites);
            for (std::size_t i = 0; i < sites.size(); ++i)
                EXPECT_EQ(std::vector<std::size_t>(found[i].begin(), found[i].end()),
                          findSitePlainly(read, sites[i]))
                    << sites[i] << ", " << length << (circular ? " circular" : "");
        }
    }
}

TEST(DnaSequence, ReadsPlainFastaGenBankAndEmblText) {
    using Read = std::variant<DnaSequence, SequenceRefusal>;
    // Blanks, digits and line ends are skipped, and lowercase letters are raised to uppercase.
    EXPECT_EQ(readDnaSequence("        1 gaattcgcta ggatcc\r\n       21 Tt\n"),
              Read(DnaSequence{"GAATTCGCTAGGATCCTT", false}));
    // U is read as T.
    EXPECT_EQ(readDnaSequence("GAAUTCnRy"), Read(DnaSequence{"GAATTCNRY", false}));
    EXPECT_EQ(readDnaSequence("\n>pUC19 part \u00E9\r\nGAAT\r\nTC\r\n"),
              Read(DnaSequence{"GAATTC", false}));
    // More than one FASTA record is refused, with the count of records in the refusal.
    EXPECT_EQ(readDnaSequence(">one\nGAAT\n>two\nTC\n>three\nA\n"),
              Read(SequenceRefusal{"", 0, 3}));
    const char* genBank = "LOCUS       pX   12 bp    DNA     %s SYN 01-JAN-2026\n"
                          "DEFINITION  A test; GATC in words is not read.\n"
                          "ORIGIN\n        1 gaattcgcta gg\n//\n";
    // The LOCUS line's topology word sets circular, and only the bases after ORIGIN are read, so
    // "GATC" in the DEFINITION text is ignored.
    for (const char* topology : {"circular", "linear"}) {
        char text[256];
        std::snprintf(text, sizeof text, genBank, topology);
        EXPECT_EQ(readDnaSequence(text),
                  Read(DnaSequence{"GAATTCGCTAGG", std::string_view(topology) == "circular"}));
    }
    // In EMBL text the ID line gives the topology and the bases follow SQ.
    EXPECT_EQ(
        readDnaSequence("ID   pX; SV 1; circular; DNA; SYN; 8 BP.\nDE   GATC words\n"
                        "SQ   Sequence 8 BP; 2 A; 2 C; 2 G; 2 T;\n"
                        "     gaattcgc                                                 8\n//\n"),
        Read(DnaSequence{"GAATTCGC", true}));

    EXPECT_EQ(readDnaSequence("GA-TC"), Read(SequenceRefusal{"-", 3}));
    // Positions count characters from 1 across the whole text, header included, so "É" is
    // character 6 though UTF-8 puts it at byte 7.
    EXPECT_EQ(readDnaSequence(">\u00E9\nGA\u00C9"), Read(SequenceRefusal{"\u00C9", 6}));
    // Text with no bases is refused with an empty refusal.
    EXPECT_EQ(readDnaSequence(" 12 \n"), Read(SequenceRefusal{}));
    EXPECT_EQ(describe(SequenceRefusal{"-", 3}),
              "Not a DNA sequence: \u201C-\u201D at character 3; a sequence holds A, C, G, T and "
              "the IUPAC letters, with blanks, digits and line ends skipped");
    EXPECT_EQ(describe(SequenceRefusal{"", 0, 3}),
              "The file holds 3 sequences; give a file of one sequence");
}

} // namespace
} // namespace cleavora
