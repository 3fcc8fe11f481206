/*
 * Checks compareReleases on two small releases built from EMBL text, then checks the
 * release-ordering helpers. release writes a version line, a supplier table and one ID/ET/RS/CR
 * record per row, then imports the text with importText while ignoring reports. The older and
 * newer releases differ on purpose in suppliers, supplier letters, sold enzymes, sites and types.
 * Each comparison test reads the ReleaseChanges sections, in some tests narrowed to chosen
 * suppliers or to a named enzyme set.
 */
#include "rebase/ReleaseComparison.h"
#include "rebase/EMBLReading.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace cleavora {
namespace {

using Names = std::vector<std::string>;

// A release of the enzymes given as "name site type suppliers" rows, under a supplier table.
std::vector<REEnzyme> release(const std::string& table, const std::vector<Names>& enzymes) {
    // The version line and the supplier table come before every record. Each row adds the ";" and
    // "." that end its RS and CR lines, and "//" closes the record.
    std::string text = "CC   REBASE version 1   bairoch.001\n" + table + "\n";
    for (const Names& enzyme : enzymes)
        text += "ID   " + enzyme[0] + "\nET   " + enzyme[2] + "\nRS   " + enzyme[1] + ";\nCR   " +
                enzyme[3] + ".\n//\n";
    return *importText(text, [](const Report&) {}).enzymes;
}

const std::vector<REEnzyme> older =
    release("CC   A=Acme Enzymes (1/20)\nCC   B=Beta Labs (2/20)\nCC   G=Gone Inc. (3/20)\n",
            {{"EcoRI", "GAATTC, 1", "R2", "AB"},
             {"BamHI", "GGATCC, 1", "R2", "A"},
             {"DraI", "TTTAAA, 3", "R2", "G"},
             {"OldI", "ACGT, 2", "R2", "B"},
             {"HinI", "GANTC, 1", "R2", "B"}});
// Against older: EcoRI loses A, BamHI gains B, DraI moves from G to N, and OldI loses its only
// supplier. HinI's cut and type change, NewI is added, A keeps its name and B is renamed.
const std::vector<REEnzyme> newer =
    release("CC   A=Acme Enzymes (5/22)\nCC   B=Beta Laboratories (2/22)\nCC   N=New Co. (1/22)\n",
            {{"EcoRI", "GAATTC, 1", "R2", "B"},
             {"BamHI", "GGATCC, 1", "R2", "AB"},
             {"DraI", "TTTAAA, 3", "R2", "N"},
             {"OldI", "ACGT, 2", "R2", ""},
             {"HinI", "GANTC, 2", "R2*", "B"},
             {"NewI", "CCGG, 1", "R2", "N"}});

TEST(CompareReleases, EverySectionOfAHandmadePair) {
    // The empty braces leave the supplier choice and the entry check unset, so all suppliers and
    // entries count.
    const ReleaseChanges changes = compareReleases({&older, {}, {}}, {&newer, {}, {}});
    EXPECT_EQ(changes.newlySold, Names{"NewI"});
    EXPECT_EQ(changes.noLongerSold, Names{"OldI"});
    // Each supplier entry holds the names it added and then the names it dropped; for example, B
    // gains BamHI and drops OldI. G and N do not appear here; they appear as went and came.
    EXPECT_EQ(changes.suppliers,
              (std::vector<SupplierChanges>{{"A", "Acme Enzymes", {}, {"EcoRI"}},
                                            {"B", "Beta Laboratories", {"BamHI"}, {"OldI"}}}));
    EXPECT_EQ(changes.suppliersCame, (std::vector<VendorKey>{{"New Co.", "N"}}));
    EXPECT_EQ(changes.suppliersWent, (std::vector<VendorKey>{{"Gone Inc.", "G"}}));
    // The "(m/yy)" dates differ for A as well: only B's name changed.
    EXPECT_EQ(changes.suppliersRenamed,
              (std::vector<SupplierRename>{{"B", "Beta Labs", "Beta Laboratories"}}));
    // A change shows the site with a caret at the cut, followed by the type. HinI's cut moves from
    // 1 to 2, so G^ANTC becomes GA^NTC, and R2 becomes R2*.
    EXPECT_EQ(changes.changed, (std::vector<EnzymeChange>{{"HinI", "G^ANTC R2", "GA^NTC R2*"}}));
    EXPECT_TRUE(changes.sets.empty());
}

TEST(CompareReleases, IdenticalReleasesChangeNothing) {
    // Comparing a release with itself can still list suppliers, so the loop only requires their
    // added and dropped lists to be empty.
    const ReleaseChanges changes = compareReleases({&newer, {}, {}}, {&newer, {}, {}});
    EXPECT_TRUE(changes.newlySold.empty() && changes.noLongerSold.empty() &&
                changes.suppliersCame.empty() && changes.suppliersWent.empty() &&
                changes.suppliersRenamed.empty() && changes.changed.empty());
    for (const SupplierChanges& supplier : changes.suppliers)
        EXPECT_TRUE(supplier.added.empty() && supplier.dropped.empty()) << supplier.code;
}

TEST(CompareReleases, ChosenSuppliersLimitEverySection) {
    // Only A: EcoRI is no longer sold by it, BamHI still is, nothing else counts.
    const ReleaseChanges changes = compareReleases({&older, std::set<std::string>{"A"}, {}},
                                                   {&newer, std::set<std::string>{"A"}, {}});
    // OldI is not in noLongerSold here, because its only supplier was B, which is not chosen.
    EXPECT_EQ(changes.newlySold, Names{});
    EXPECT_EQ(changes.noLongerSold, Names{"EcoRI"});
    EXPECT_EQ(changes.suppliers,
              (std::vector<SupplierChanges>{{"A", "Acme Enzymes", {}, {"EcoRI"}}}));
    EXPECT_TRUE(changes.suppliersCame.empty());
    EXPECT_TRUE(changes.suppliersWent.empty());
    EXPECT_TRUE(changes.suppliersRenamed.empty());
    EXPECT_TRUE(changes.changed.empty());
}

TEST(CompareReleases, ASetHearsOfItsMissingUnsoldDroppedAndChangedEnzymes) {
    // The set names enzymes the newer release lacks, no longer sells, changed or lost a supplier
    // for. Each kind lands in its own SetChanges list.
    const std::vector<ComparedSet> sets{
        {"Freezer", {"OldI", "HinI", "EcoRI", "GoneI", "DraI", "BamHI"}}};
    // OldI has an entry in the newer release, unsold; GoneI has none.
    ComparedRelease after{&newer, {}, [](std::string_view name) { return name != "GoneI"; }};
    const ReleaseChanges changes = compareReleases({&older, {}, {}}, after, sets);
    ASSERT_EQ(changes.sets.size(), 1U);
    const SetChanges& set = changes.sets.front();
    EXPECT_EQ(set.name, "Freezer");
    EXPECT_EQ(set.missing, Names{"GoneI"});
    EXPECT_EQ(set.noLongerSold, Names{"OldI"});
    // Suppliers keep their older names here, so B is Beta Labs rather than Beta Laboratories. Each
    // supplier lists only the set's enzymes it dropped, and BamHI, which only gained a supplier,
    // appears nowhere.
    EXPECT_EQ(set.noLongerSoldBy,
              (std::vector<SupplierChanges>{{"A", "Acme Enzymes", {}, {"EcoRI"}},
                                            {"B", "Beta Labs", {}, {"OldI"}},
                                            {"G", "Gone Inc.", {}, {"DraI"}}}));
    EXPECT_EQ(set.changed, (std::vector<EnzymeChange>{{"HinI", "G^ANTC R2", "GA^NTC R2*"}}));
}

ReleaseFacts releaseOf(std::string number, std::optional<std::chrono::year_month_day> date) {
    ReleaseFacts facts;
    facts.number = std::move(number);
    facts.date = date;
    return facts;
}

TEST(CompareReleases, TheLaterHeaderDateIsTheNewerRelease) {
    using namespace std::chrono;
    const ReleaseFacts earlier = releaseOf("303", year(2023) / February / 25);
    const ReleaseFacts later = releaseOf("304", year(2023) / March / 1);
    EXPECT_TRUE(isNewerRelease(later, earlier));
    EXPECT_FALSE(isNewerRelease(earlier, later));
    // Equal or missing dates leave the order given.
    EXPECT_FALSE(isNewerRelease(earlier, earlier));
    // The release number is not consulted: an undated "302" does not count as older than "304".
    EXPECT_FALSE(isNewerRelease(later, releaseOf("302", std::nullopt)));
    EXPECT_FALSE(isNewerRelease(releaseOf("304", std::nullopt), earlier));
    // Only the numbers are compared here, so a dated 303 and an undated 303 match.
    EXPECT_TRUE(haveSameReleaseNumber(earlier, releaseOf("303", std::nullopt)));
    EXPECT_FALSE(haveSameReleaseNumber(earlier, later));
}

} // namespace
} // namespace cleavora
