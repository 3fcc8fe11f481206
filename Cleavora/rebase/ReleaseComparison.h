#pragma once

// What changed between two releases, from the commercial enzymes' point of view: which enzymes
// came to be sold or ceased to be, what each supplier added and dropped, which suppliers came,
// went or changed their names, and which enzymes' sites, cuts or type changed. Every list is
// sorted by name (the supplier lists by code).

#include "rebase/Records.h"
#include "rebase/ReleaseFacts.h"

#include <functional>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace cleavora {

// One release as compared: its imported enzyme list (the supplier table first) and, optionally,
// the supplier codes the comparison is limited to.
struct ComparedRelease {
    const std::vector<REEnzyme>* list = nullptr;
    // The chosen suppliers by code; std::nullopt for all of them.
    std::optional<std::set<std::string>> chosenCodes;
    // Whether the release holds an entry of `name`, sold or not; without it, whether its list
    // holds one. Only sets ask.
    std::function<bool(std::string_view name)> hasEntry;
};

// An enzyme set to check: a name and the enzyme names it lists.
struct ComparedSet {
    std::string name;
    std::vector<std::string> enzymeNames;
};

struct SupplierChanges {
    std::string code;
    std::string name; // in the newer release, or the older one's for a supplier that went
    std::vector<std::string> added;
    std::vector<std::string> dropped;
    friend bool operator==(const SupplierChanges&, const SupplierChanges&) = default;
};

struct SupplierRename {
    std::string code;
    std::string oldName;
    std::string newName;
    friend bool operator==(const SupplierRename&, const SupplierRename&) = default;
};

// An enzyme's sites with their cuts, and its type, in the enzyme table's notation.
struct EnzymeChange {
    std::string enzyme;
    std::string oldForm;
    std::string newForm;
    friend bool operator==(const EnzymeChange&, const EnzymeChange&) = default;
};

struct SetChanges {
    std::string name;
    std::vector<std::string> missing;      // no entry of the name in the newer release
    std::vector<std::string> noLongerSold; // sold before, by no supplier now
    // For each chosen supplier of the older release (each of its suppliers without a choice),
    // the set's enzymes it sold there and does not sell in the newer one.
    std::vector<SupplierChanges> noLongerSoldBy;
    std::vector<EnzymeChange> changed;
    friend bool operator==(const SetChanges&, const SetChanges&) = default;
};

struct ReleaseChanges {
    std::vector<std::string> newlySold;
    std::vector<std::string> noLongerSold;
    // Every supplier code of both releases, with the enzymes it added and dropped.
    std::vector<SupplierChanges> suppliers;
    std::vector<VendorKey> suppliersCame;
    std::vector<VendorKey> suppliersWent;
    std::vector<SupplierRename> suppliersRenamed;
    std::vector<EnzymeChange> changed;
    std::vector<SetChanges> sets;
    friend bool operator==(const ReleaseChanges&, const ReleaseChanges&) = default;
};

// Compares `newer` with `older`, limited in each to its chosen suppliers: a supplier code counts
// where either release chose it. Linear in the lists' size.
[[nodiscard]] ReleaseChanges compareReleases(const ComparedRelease& older,
                                             const ComparedRelease& newer,
                                             std::span<const ComparedSet> sets = {});

// Whether `first` is the newer of two releases to compare: its header date is later than
// `second`'s. Without both dates, or with equal ones, the order given stands.
[[nodiscard]] bool isNewerRelease(const ReleaseFacts& first, const ReleaseFacts& second);

// Whether two releases to compare carry the same release number, which a comparison warns of.
[[nodiscard]] bool haveSameReleaseNumber(const ReleaseFacts& older, const ReleaseFacts& newer);

} // namespace cleavora
