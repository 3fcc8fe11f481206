/*
 * Checks the enzyme-list helpers a reader sees. soldEnzymes drops the supplier-table entries at
 * the head of a list. supplierNames turns vendor codes into table names. isoschizomerCount counts
 * an entry's isoschizomers, and describeSites renders an entry's sites. Every entry is built by
 * the entry helper from an acronym, a vendor-code string and isoschizomer names.
 */
#include "rebase/EnzymeList.h"

#include <gtest/gtest.h>

namespace cleavora {
namespace {

// Sets only the acronym, the vendor codes and the isoschizomers; every other field keeps its
// default value.
REEnzyme entry(std::string acronym, std::string vendors, std::vector<std::string> isos = {}) {
    REEnzyme enzyme;
    enzyme.acronym = std::move(acronym);
    enzyme.vendors = std::move(vendors);
    enzyme.isos = Isoschizomers::of(std::move(isos));
    return enzyme;
}

TEST(EnzymeList, SoldEnzymesLeaveOutTheLeadingSupplierTables) {
    REEnzyme header = entry("", "");
    header.vendorKeys = {{"Alpha Labs", "B"}};
    REEnzyme secondTable = entry("Table", "B");
    secondTable.vendorKeys = {{"Beta Labs", "N"}};

    // The two entries that carry vendorKeys come first and are both dropped, even though the
    // second has an acronym and a vendor code. Only E1 and E2 remain, in list order.
    const std::vector<REEnzyme> list{header, secondTable, entry("E1", "BN"), entry("E2", "NK")};
    const auto sold = soldEnzymes(list);
    ASSERT_EQ(sold.size(), 2u);
    EXPECT_EQ(sold.front().acronym, "E1");
    EXPECT_TRUE(soldEnzymes({}).empty());
    EXPECT_EQ(soldEnzymes({entry("E1", "BN")}).size(), 1u);
}

TEST(EnzymeList, WhatAReaderIsShownOfAnEnzyme) {
    const std::vector<VendorKey> table{{"Alpha Labs", "B"}, {"Beta Labs", "N"}, {"Kappa", "K"}};
    // KELVIN SIGN is canonically "K".
    const REEnzyme kelvin = entry("E", "N\u212aQ");
    // The Kelvin sign counts as the code K, and the unknown code Q names no supplier. The result
    // therefore lists the N and K suppliers in table order, not in the order of the code string.
    EXPECT_EQ(supplierNames(std::vector{&kelvin}, table),
              (std::vector<std::string>{"Beta Labs", "Kappa"}));
    const REEnzyme unsold = entry("E", "");
    EXPECT_TRUE(supplierNames(std::vector{&unsold}, table).empty());
    // An enzyme of two entries is sold by the sellers of either, each named once, in table order.
    const REEnzyme first = entry("E", "KN");
    const REEnzyme second = entry("E", "BN");
    EXPECT_EQ(supplierNames(std::vector{&first, &second}, table),
              (std::vector<std::string>{"Alpha Labs", "Beta Labs", "Kappa"}));

    EXPECT_EQ(isoschizomerCount(entry("E", "BN")), 0u);
    EXPECT_EQ(isoschizomerCount(entry("E", "BN", {"AbcI"})), 1u);
    EXPECT_EQ(isoschizomerCount(entry("E", "BN", {"AbcI", "DefI", "GhiI"})), 3u);

    EXPECT_EQ(describeSites({}), "no site");
    // Sites are joined with a comma and a space. The first site shows its cut 7. The second, with
    // -5 and its second flag false, shows its cut as a question mark.
    EXPECT_EQ(describeSites({{"GGTCTC", 7, true, true, false}, {"GAGACC", -5, true, false, false}}),
              "GGTCTC cut 7, GAGACC cut ?");
}

} // namespace
} // namespace cleavora
