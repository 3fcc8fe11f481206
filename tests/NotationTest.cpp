#include "rebase/Notation.h"
#include "FolderContents.h"
#include "RebaseReleases.h"
#include "rebase/EMBLReading.h"
#include "rebase/EnzymeList.h"
#include "rebase/Overhang.h"
#include "rebase/RecordList.h"
#include "rebase/RecordParser.h"
#include "renz/RenzReader.h"
#include "renz/RenzWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace cleavora {
namespace {

namespace fs = std::filesystem;

const fs::path release303 = testing::rebaseRelease("bairoch.303");

// Every entry of release 303 by name, the enzymes the import drops included.
const std::map<std::string, std::vector<REEnzyme>>& entriesOf303() {
    static const auto entries = [] {
        std::map<std::string, std::vector<REEnzyme>> byName;
        const std::string text = testing::contentsOf(release303);
        for (const EMBLRecord& record : createEMBLRecords(createLines(text))) {
            REEnzyme entry = parseEMBLRecord(record);
            byName[entry.acronym].push_back(std::move(entry));
        }
        return byName;
    }();
    return entries;
}

std::vector<const REEnzyme*> pointersTo(const std::vector<REEnzyme>& entries) {
    std::vector<const REEnzyme*> pointers;
    for (const REEnzyme& entry : entries)
        pointers.push_back(&entry);
    return pointers;
}

// The overhang code of every entry the RENZ data of `entry` holds, read back from the bytes.
std::vector<int> writtenOverhangs(const REEnzyme& entry) {
    const auto read = readRenzData(createBinaryData({createBinaryEnzyme(entry)}));
    std::vector<int> overhangs;
    for (const RenzEntry& written : std::get<std::vector<RenzEntry>>(read))
        overhangs.push_back(hundredOffsetValue(written.keys[3]));
    return overhangs;
}

struct KnownEnzyme {
    const char* name;
    const char* notation;
    const char* overhang;
    int renzOverhang; // as the RENZ key block codes it, for a known cut
};

void PrintTo(const KnownEnzyme& enzyme, std::ostream* out) {
    *out << enzyme.name;
}

// REBASE's own notation of these enzymes, and the overhangs biologists know them by.
const KnownEnzyme knownEnzymes[] = {
    {"EcoRI", "G^AATTC", "5\u2032 4 nt", 4},
    {"KpnI", "GGTAC^C", "3\u2032 4 nt", -4},
    {"SmaI", "CCC^GGG", "blunt", 0},
    {"MboI", "^GATC", "5\u2032 4 nt", 4},
    {"BsaI", "GGTCTC(1/5)", "5\u2032 4 nt", 4},
    {"SapI", "GCTCTTC(1/4)", "5\u2032 3 nt", 3},
    {"BsrI", "ACTGG(1/-1)", "3\u2032 2 nt", -2},
    {"BbvCI", "CC^TCAGC", "5\u2032 3 nt", 3},
    {"MmeI", "TCCRAC(20/18)", "3\u2032 2 nt", -2},
    {"BcgI", "(10/12)CGANNNNNNTGC(12/10)", "3\u2032 2 nt", -2},
    {"BaeI", "(10/15)ACNNNNGTAYC(12/7)", "3\u2032 5 nt", -5},
    {"BplI", "(8/13)GAGNNNNNCTC(13/8)", "3\u2032 5 nt", -5},
    {"FalI", "(8/13)AAGNNNNNCTT(13/8)", "3\u2032 5 nt", -5},
    // Not sold, so not imported: the cuts are not known.
    {"AacLI", "GGATCC(?)", "unknown", 0},
    {"Aam10684II", "ACCGAG(?/?)", "unknown", 0},
};

class Notation : public ::testing::TestWithParam<KnownEnzyme> {
protected:
    void SetUp() override { CLEAVORA_GTEST_NEEDS_RELEASE(release303); }
};

TEST_P(Notation, OfRelease303AsREBASEWritesIt) {
    const KnownEnzyme& known = GetParam();
    const auto found = entriesOf303().find(known.name);
    ASSERT_NE(found, entriesOf303().end());
    const std::vector<const REEnzyme*> entries = pointersTo(found->second);

    EXPECT_EQ(siteNotation(entries), known.notation);
    EXPECT_EQ(overhangText(entries), known.overhang);
    for (const REEnzyme* entry : entries) {
        if (!overhangKnown(*entry))
            continue;
        for (int written : writtenOverhangs(*entry))
            EXPECT_EQ(written, known.renzOverhang);
    }
}

INSTANTIATE_TEST_SUITE_P(Release303, Notation, ::testing::ValuesIn(knownEnzymes));

// Every imported enzyme of the release: the overhang shown is the one its RENZ entries hold.
TEST(Overhang, OfEveryEnzymeOfRelease303IsTheOneItsRenzBytesHold) {
    CLEAVORA_GTEST_NEEDS_RELEASE(release303);
    const std::string text = testing::contentsOf(release303);
    const auto enzymes = importText(text, printReport).enzymes;
    ASSERT_TRUE(enzymes.has_value());
    std::size_t checked = 0;
    for (const REEnzyme& entry : soldEnzymes(*enzymes)) {
        if (!overhangKnown(entry))
            continue;
        const std::string shown = overhangText(entry);
        for (int written : writtenOverhangs(entry)) {
            const std::string expected = written == 0
                                             ? "blunt"
                                             : (written > 0 ? "5\u2032 " : "3\u2032 ") +
                                                   std::to_string(std::abs(written)) + " nt";
            EXPECT_EQ(shown, expected) << entry.acronym;
        }
        ++checked;
    }
    EXPECT_EQ(checked, 640u);
}

REEnzyme entry(std::string name, std::vector<RESequence> sites) {
    REEnzyme enzyme;
    enzyme.acronym = std::move(name);
    enzyme.sequences = std::move(sites);
    return enzyme;
}

RESequence site(std::string text, std::int16_t cut, bool cutKnown = true) {
    const bool symmetric = reverseComplement(text) == text;
    return {text, cut, text != "?", cutKnown, symmetric};
}

TEST(Notation, OfOddEntries) {
    struct Case {
        REEnzyme entry;
        const char* notation;
        const char* overhang;
    };
    const Case cases[] = {
        {entry("NoSite", {}), "", "unknown"},
        {entry("Unknown", {site("?", 0, false)}), "?", "unknown"},
        // One site that reads differently on the bottom strand, and no second: no bottom cut.
        {entry("Half", {site("GACGT", 2)}), "GACGT(-3/?)", "unknown"},
        {entry("TopOnly", {site("ACCGAG", 7), site("CTCGGT", 0, false)}), "ACCGAG(1/?)", "unknown"},
        {entry("Ahead", {site("GACGT", -3), site("ACGTC", 10)}), "(3/5)GACGT", "3\u2032 2 nt"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(siteNotation(c.entry), c.notation) << c.entry.acronym;
        EXPECT_EQ(overhangText(c.entry), c.overhang) << c.entry.acronym;
    }
}

// Two entries of one name whose sites are not each other's reverse complement stay apart.
// BplI as release 303 gives it: two entries, each with two palindromic sites that cut on opposite
// sides. The second site's own cut is the second cut, not a copy of the first.
TEST(Notation, TwoSitedPalindromicEnzymeCutsOnBothSides) {
    const std::string text = "ID   BplI\n"
                             "ET   R2\n"
                             "AC   RB02732;\n"
                             "OS   Bacillus pumilus\n"
                             "PT   BplI\n"
                             "RS   GAGNNNNNCTC, 24; GAGNNNNNCTC, -8;\n"
                             "CR   B.\n"
                             "//\n";
    const auto records = createEMBLRecords(createLines(text + text));
    ASSERT_EQ(records.size(), 2u);
    const std::vector<REEnzyme> entries{parseEMBLRecord(records[0]), parseEMBLRecord(records[1])};

    EXPECT_EQ(siteNotation(pointersTo(entries)), "(8/13)GAGNNNNNCTC(13/8)");
    EXPECT_EQ(overhangText(pointersTo(entries)), "3\u2032 5 nt");

    const auto read = readRenzData(createBinaryData({createBinaryEnzyme(entries[0])}));
    const auto& written = std::get<std::vector<RenzEntry>>(read);
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(written[0].keys[1], 23);
    EXPECT_EQ(written[1].keys[1], 109);
    EXPECT_EQ(written[0].keys[3], 105);
    EXPECT_EQ(written[1].keys[3], 105);
}

TEST(Notation, OfTwoUnrelatedEntriesJoinsThem) {
    const REEnzyme first = entry("Two", {site("GAATTC", 1)});
    const REEnzyme second = entry("Two", {site("GGATCC", 1)});
    const std::vector<const REEnzyme*> both{&first, &second};

    EXPECT_EQ(siteNotation(both), "G^AATTC, G^GATCC");
    EXPECT_EQ(overhangText(both), "5\u2032 4 nt");
}

} // namespace
} // namespace cleavora
