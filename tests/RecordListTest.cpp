/*
 * Tests how EMBL records become the enzyme list: which types are accepted, which entries are kept
 * and where they stand, and the isoschizomer text each kept enzyme gets. Cases are written as
 * Entry values, turned into records by recordOf, and compared as pairs of acronym and isoschizomer
 * text. Two other routes check the real one. convertByScanning restates the two passes with a full
 * scan for each enzyme and is compared on random records. An EnzymeListBuilder fed line views must
 * give the same list and the same reports as parseEMBLRecords.
 */
#include "rebase/RecordList.h"

#include "rebase/RecordParser.h"
#include "text/UnicodeText.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

namespace cleavora {
namespace {

// One entry as the text import would group it; a non-empty supplier line adds a "CC" line.
struct Entry {
    std::string acronym;
    std::string type;
    std::string vendors;
    std::string prototype;
    std::string supplierLine;
};

EMBLRecord recordOf(const Entry& entry) {
    // Each field but supplierLine becomes one line, tagged ID, ET, CR and PT in this order, even
    // when the field is empty.
    EMBLRecord record{{{"ID", entry.acronym},
                       {"ET", entry.type},
                       {"CR", entry.vendors},
                       {"PT", entry.prototype}}};
    if (!entry.supplierLine.empty()) {
        record.lines.push_back({"CC", entry.supplierLine});
    }
    return record;
}

std::vector<EMBLRecord> recordsOf(const std::vector<Entry>& entries) {
    std::vector<EMBLRecord> records;
    for (const Entry& entry : entries) {
        records.push_back(recordOf(entry));
    }
    return records;
}

// All fields are empty except a supplier line, so it parses to an entry with an empty acronym and
// one vendor key; it shows as {"", ""} first in the expected lists.
const Entry header{"", "", "", "", "B=Example Supplier"};

using NamedIsos = std::vector<std::pair<std::string, std::string>>;

NamedIsos namesAndIsos(const std::vector<REEnzyme>& enzymes) {
    NamedIsos result;
    for (const REEnzyme& enzyme : enzymes) {
        result.emplace_back(enzyme.acronym, enzyme.isos.text());
    }
    return result;
}

// Uses parseEMBLRecords without a report callback of its own.
NamedIsos convert(const std::vector<Entry>& entries) {
    return namesAndIsos(parseEMBLRecords(recordsOf(entries)));
}

// Types must match letter for letter: case, a trailing space, a doubled star or a combining mark
// each make a type refused.
TEST(RecordList, AcceptedTypesAreExactTexts) {
    static const std::pair<std::string, bool> cases[] = {
        {"R2", true},  {"IE", true},    {"RM2", true},       {"R2*", true}, {"R3", true},
        {"r2", false}, {"R1", false},   {"R4", false},       {"", false},   {"R2 ", false},
        {"R", false},  {"R2**", false}, {"R2\u0301", false},
    };
    for (const auto& [type, accepted] : cases) {
        SCOPED_TRACE(type);
        EXPECT_EQ(isAcceptedEnzymeType(type), accepted);
    }
}

TEST(RecordList, EmptyOrHeaderOnlyInput) {
    // An empty record list, an empty record and a header with only a version all give an empty
    // list.
    EXPECT_TRUE(parseEMBLRecords({}).empty());
    EXPECT_TRUE(parseEMBLRecords({EMBLRecord{}}).empty());
    EXPECT_TRUE(parseEMBLRecords({EMBLRecord{{{"CC", "REBASE version 212"}}}}).empty());

    // With a supplier line, the header becomes one entry that carries the version and the company
    // name.
    const auto enzymes = parseEMBLRecords(
        {EMBLRecord{{{"CC", "REBASE version 212"}, {"CC", "B=Example Supplier"}}}});
    ASSERT_EQ(enzymes.size(), 1u);
    EXPECT_EQ(enzymes[0].rebaseVersion, "212");
    ASSERT_EQ(enzymes[0].vendorKeys.size(), 1u);
    EXPECT_EQ(enzymes[0].vendorKeys[0].companyName, "Example Supplier");
}

// "One" has one vendor and "None" none, so both are dropped. "Marked" has "e" with a combining
// accent, one character, so it is dropped too. "Kelvin" has two characters. Each prototype
// differs, so every isoschizomer text is empty.
TEST(RecordList, KeepsAcceptedTypesSoldByAtLeastTwoVendors) {
    const NamedIsos expected{{"", ""}, {"Two", ""}, {"IEKeep", ""}, {"Kelvin", ""}};
    EXPECT_EQ(convert({header,
                       {"Other", "R1", "AB", "p1", ""},
                       {"NoType", "", "AB", "p2", ""},
                       {"Lower", "r2", "AB", "p3", ""},
                       {"One", "R2", "A", "p4", ""},
                       {"None", "R2", "", "p5", ""},
                       {"Two", "R2", "AB", "p6", ""},
                       {"IEKeep", "IE", "XYZ", "p7", ""},
                       {"Marked", "R2", "e\u0301", "p8", ""},
                       {"Kelvin", "R2", "\u212aB", "p9", ""}}),
              expected);
}

TEST(RecordList, SupplierTableEntriesStandFirstInFileOrder) {
    // Table entries go to the front in the first pass and again in the second, unless they are
    // sold by two vendors; an accepted enzyme with a table but one vendor ends up among them.
    const NamedIsos expected{{"FewVendors", ""}, {"Table1", ""},  {"Table2", ""},
                             {"Vendor", ""},     {"Enzyme1", ""}, {"Enzyme2", ""}};
    // Traced through convertByScanning. After the first pass the working list is Vendor, Table2,
    // Table1, Enzyme1, FewVendors, Enzyme2: entries with a table but no accepted type go to the
    // front. In the second pass Vendor, Enzyme1 and Enzyme2 have two vendors and go to the back in
    // turn. Table2, Table1 and then FewVendors have fewer vendors but vendor keys, so each goes to
    // the front.
    EXPECT_EQ(convert({{"Table1", "", "", "a", "A=Alpha"},
                       {"Enzyme1", "R2", "AB", "b", ""},
                       {"Table2", "M", "A", "c", "B=Beta"},
                       {"FewVendors", "R2", "A", "d", "C=Gamma"},
                       {"Vendor", "M", "AB", "e", "D=Delta"},
                       {"Enzyme2", "R3", "CD", "f", ""}}),
              expected);
}

TEST(RecordList, EntriesOfOtherTypesAreReadAsTheParserReadsThem) {
    // The last "ET" line gives the type, and a "//" line reports even in an entry that is dropped.
    std::vector<std::string> printed;
    // "Last" ends on ET R2 and is kept. "First" ends on M2 and is dropped. "Dropped" has type M2
    // and no supplier line, so it is dropped as well, yet its "//" line gives the one report.
    const auto enzymes =
        parseEMBLRecords({EMBLRecord{{{"ID", "Last"}, {"ET", "M2"}, {"ET", "R2"}, {"CR", "AB"}}},
                          EMBLRecord{{{"ID", "First"}, {"ET", "R2"}, {"ET", "M2"}, {"CR", "AB"}}},
                          EMBLRecord{{{"ID", "Dropped"}, {"ET", "M2"}, {"//", ""}, {"CR", "AB"}}}},
                         [&](const Report& report) { printed.push_back(renderReport(report)); });
    EXPECT_EQ(namesAndIsos(enzymes), (NamedIsos{{"Last", ""}}));
    EXPECT_EQ(printed, std::vector<std::string>{"End of record"});
}

// A named case for SCOPED_TRACE: the entries converted and the pairs they must give.
struct IsosCase {
    std::string name;
    std::vector<Entry> entries;
    NamedIsos expected;
};

// Grouping runs over the working list of the first pass. Entries dropped later for too few
// vendors, and table entries, still appear in others' lists. "Other" of type R1 has no vendor
// keys, never enters the working list and is never named. When a list starts with an empty name it
// gets no comma; an empty name after the first does.
TEST(RecordList, IsoschizomersNameTheOtherEntriesOfThePrototype) {
    static const IsosCase cases[] = {
        {"prototype group in list order",
         {header,
          {"P", "R2", "AB", "P", ""},
          {"X", "R2", "AB", "P", ""},
          {"Y", "R2", "AB", "P", ""}},
         {{"", ""}, {"P", "X, Y"}, {"X", "P, Y"}, {"Y", "P, X"}}},
        {"unshared prototype",
         {header, {"Solo", "R2", "AB", "Solo", ""}, {"X", "R2", "AB", "P", ""}},
         {{"", ""}, {"Solo", ""}, {"X", ""}}},
        {"same acronym never names itself",
         {{"X", "R2", "AB", "P", ""}, {"X", "R2", "AB", "P", ""}, {"Y", "R2", "AB", "P", ""}},
         {{"X", "Y"}, {"X", "Y"}, {"Y", "X, X"}}},
        {"empty prototypes are equal and the header adds nothing",
         {header, {"A", "R2", "AB", "", ""}, {"B", "R2", "AB", "", ""}},
         {{"", ""}, {"A", "B"}, {"B", "A"}}},
        {"an empty name counts only after the first name",
         {{"A", "R2", "AB", "", ""}, {"", "R2", "AB", "", ""}, {"B", "R2", "AB", "", ""}},
         {{"A", "B"}, {"", "A, B"}, {"B", "A, "}}},
        {"dropped enzymes and table entries are still named",
         {{"Table", "", "", "P", "A=Alpha"},
          {"P", "R2", "AB", "P", ""},
          {"Dropped", "R2", "A", "P", ""},
          {"Other", "R1", "AB", "P", ""}},
         {{"Table", ""}, {"P", "Table, Dropped"}}},
        {"canonically equal prototypes and acronyms",
         {{"Kpn", "R2", "AB", "Caf\u00e9", ""},
          {"\u212apn", "R2", "AB", "Cafe\u0301", ""},
          {"Other", "R2", "AB", "Caf\u00e9", ""}},
         {{"Kpn", "Other"}, {"\u212apn", "Other"}, {"Other", "Kpn, \u212apn"}}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(convert(testCase.entries), testCase.expected);
    }
}

// The conversion written as the plain two passes, with a scan of the whole working list for
// every enzyme.
std::vector<REEnzyme> convertByScanning(const std::vector<EMBLRecord>& records) {
    std::vector<REEnzyme> working;
    for (const EMBLRecord& record : records) {
        REEnzyme enzyme = parseEMBLRecord(record);
        if (isAcceptedEnzymeType(enzyme.type)) {
            working.push_back(enzyme);
        } else if (!enzyme.vendorKeys.empty()) {
            // Each such entry goes to the front, so these entries end up in reverse order of
            // arrival.
            working.insert(working.begin(), enzyme);
        }
    }
    std::vector<REEnzyme> result;
    for (const REEnzyme& enzyme : working) {
        // The count is of characters, not bytes or code points: "e" with a combining accent counts
        // once.
        if (characterCount(enzyme.vendors) >= 2) {
            std::string joined;
            for (const REEnzyme& other : working) {
                // Both comparisons use textEquals, so canonically equal acronyms never name each
                // other and canonically equal prototypes share a group.
                if (!textEquals(other.acronym, enzyme.acronym) &&
                    textEquals(other.prototype, enzyme.prototype)) {
                    // While joined is still empty, an empty acronym adds nothing, and the next
                    // name then gets no comma.
                    joined += joined.empty() ? other.acronym : ", " + other.acronym;
                }
            }
            REEnzyme copy = enzyme;
            copy.isos = Isoschizomers::of({joined});
            result.push_back(copy);
        } else if (!enzyme.vendorKeys.empty()) {
            // Entries that are kept for their vendor keys alone go to the front without
            // isoschizomers.
            result.insert(result.begin(), enzyme);
        }
    }
    return result;
}

std::vector<EMBLRecord> randomRecords(unsigned seed, std::size_t count) {
    // Repeats in the pools weight the picks: three empty acronyms, and "R2" twice among the types.
    static const std::vector<std::string> acronyms = {
        "",         "",     "",       "EcoRI", "BamHI", "HindIII", "Kpn",
        "\u212apn", "PstI", "SmaI",   "XmaI",  "AluI",  "TaqI",    "NotI",
        "SacI",     "SalI", "Sau3AI", "MboI",  "DpnI",  "HaeIII"};
    static const std::vector<std::string> prototypes = {"",     "EcoRI",     "BamHI",
                                                        "SmaI", "Caf\u00e9", "Cafe\u0301"};
    static const std::vector<std::string> types = {"R2", "R2", "IE", "RM2", "R2*",
                                                   "R3", "R1", "",   "r2"};
    static const std::vector<std::string> vendors = {"", "A", "AB", "ABC", "e\u0301", "\u212aB"};
    std::mt19937 random(seed);
    // Returns a reference into the static pools, which stays valid after the call.
    const auto pick = [&random](const std::vector<std::string>& texts) -> const std::string& {
        return texts[std::uniform_int_distribution<std::size_t>(0, texts.size() - 1)(random)];
    };
    std::vector<EMBLRecord> records;
    for (std::size_t i = 0; i < count; ++i) {
        Entry entry{pick(acronyms), pick(types), pick(vendors), pick(prototypes), ""};
        // About one entry in ten gets a supplier line, numbered by position so each one differs.
        if (std::uniform_int_distribution<int>(0, 9)(random) == 0) {
            entry.supplierLine = "S=Supplier " + std::to_string(i);
        }
        records.push_back(recordOf(entry));
    }
    return records;
}

// The views refer to the record's strings, so the record must outlive them; at 997 the record
// lives through the call to add.
std::vector<EMBLLineView> viewsOf(const EMBLRecord& record) {
    std::vector<EMBLLineView> views;
    for (const EMBLLine& line : record.lines) {
        views.push_back({line.tag, line.contents});
    }
    return views;
}

// The list built from the records' lines, as the import builds it: most entries are settled by
// their names alone, without a parse.
std::vector<REEnzyme> convertFromLines(const std::vector<EMBLRecord>& records) {
    EnzymeListBuilder builder;
    for (const EMBLRecord& record : records) {
        builder.add(viewsOf(record), [](const Report&) {});
    }
    // finish is called on an rvalue, so the builder cannot be used again.
    return std::move(builder).finish();
}

// Canonically equal prototypes (among them "Caf\u00e9" and "Cafe\u0301") and acronyms must meet
// in one group, wherever they stand in the list.
TEST(RecordList, IsoschizomersMatchAScanOfTheWholeList) {
    for (const unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE(::testing::Message() << "seed " << seed);
        const auto records = randomRecords(seed, 400);
        const auto expected = convertByScanning(records);
        const auto actual = parseEMBLRecords(records);
        // Stops the seed here on a size mismatch, so the loop below never indexes past either
        // list.
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(actual[i].acronym, expected[i].acronym);
            EXPECT_EQ(actual[i].vendors, expected[i].vendors);
            EXPECT_EQ(actual[i].prototype, expected[i].prototype);
            EXPECT_EQ(actual[i].vendorKeys.size(), expected[i].vendorKeys.size());
            EXPECT_EQ(actual[i].isos.text(), expected[i].isos.text());
        }
        // Compares whole enzymes, which is stricter than the field checks above.
        EXPECT_EQ(convertFromLines(records), actual);
    }
}

// Each case stands between a supplier table and kept enzymes of every prototype it may name, so
// that the case's names, where they land and what it reports all show in the list.
TEST(RecordList, ReadingTheNamesOfAnEntryGivesWhatParsingItGives) {
    static const struct {
        const char* name;
        EMBLRecord record;
    } cases[] = {
        {"a type that is not accepted", {{{"ID", "M.A"}, {"ET", "M2"}, {"CR", "."}, {"PT", "B"}}}},
        {"no type", {{{"ID", "A"}, {"PT", "B"}}}},
        {"accepted, one supplier", {{{"ID", "A"}, {"ET", "R2"}, {"CR", "N"}, {"PT", "B"}}}},
        {"accepted, no supplier line", {{{"ID", "A"}, {"ET", "R3"}}}},
        {"the last of repeated lines counts",
         {{{"ID", "A"},
           {"ET", "M2"},
           {"ID", "B"},
           {"ET", "R2"},
           {"PT", "X"},
           {"PT", "Y"},
           {"CR", "NB"},
           {"CR", "."}}}},
        {"the last type is not accepted", {{{"ID", "A"}, {"ET", "R2"}, {"ET", "M2"}}}},
        {"types are exact texts", {{{"ID", "A"}, {"ET", "r2"}, {"CR", "NB"}}}},
        {"one character in two code points", {{{"ID", "A"}, {"ET", "R2"}, {"CR", "e\u0301"}}}},
        {"a mark on the tag makes another tag",
         {{{"ID", "A"}, {"ET", "R2"}, {"E\u0301T", "M2"}, {"C\u0301C", "B=Supplier"}}}},
        {"sold by two suppliers", {{{"ID", "A"}, {"ET", "R2"}, {"CR", "NB"}, {"PT", "B"}}}},
        {"two characters in three code points", {{{"ID", "A"}, {"ET", "R2"}, {"CR", "e\u0301N"}}}},
        {"a comment line", {{{"ID", "A"}, {"ET", "M2"}, {"CC", "B=Supplier"}}}},
        {"a comment line, sold", {{{"ID", "A"}, {"ET", "M2"}, {"CR", "NB"}, {"CC", "B=S"}}}},
        {"an end of record line", {{{"ID", "A"}, {"ET", "R2"}, {"//", ""}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The header comes first and the case second, followed by kept enzymes "K", "KB" and "KY",
        // whose prototypes are "", "B" and "Y". Any name the case gives to those prototypes then
        // shows in their lists.
        std::vector<EMBLRecord> records = {recordOf(header), c.record};
        for (const char* prototype : {"", "B", "Y"}) {
            records.push_back(recordOf({std::string("K") + prototype, "R2", "NB", prototype, ""}));
        }
        std::vector<std::string> parsedReports;
        const auto parsed = parseEMBLRecords(
            records, [&](const Report& report) { parsedReports.push_back(renderReport(report)); });
        EnzymeListBuilder builder;
        std::vector<std::string> readReports;
        for (const EMBLRecord& record : records) {
            builder.add(viewsOf(record),
                        [&](const Report& report) { readReports.push_back(renderReport(report)); });
        }
        // The builder must give the same enzymes as the parse, and the same reports in the same
        // order.
        EXPECT_EQ(std::move(builder).finish(), parsed);
        EXPECT_EQ(readReports, parsedReports);
    }
}

} // namespace
} // namespace cleavora
