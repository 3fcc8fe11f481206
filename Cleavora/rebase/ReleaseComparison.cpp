/*
 * Compares two releases of an enzyme list. Each release is wrapped in a Catalogue that groups its
 * sold entries by name and records, for each name, which supplier codes in the release's header
 * table sell it. compareReleases then asks both catalogues for newly sold and no longer sold
 * names, supplier changes, names whose site notation or type changed, and the changes within each
 * given set of names. When a release has chosen codes, only suppliers it chose count; when it has
 * none, every supplier counts. Each list of results is sorted by name or by code.
 */
#include "rebase/ReleaseComparison.h"

#include "rebase/EnzymeList.h"
#include "rebase/EnzymesByName.h"
#include "rebase/Notation.h"
#include "text/UnicodeText.h"

#include <algorithm>
#include <map>

namespace cleavora {

namespace {

// One release's enzymes by name, with what the comparison asks of each.
class Catalogue {
public:
    explicit Catalogue(const ComparedRelease& release)
        : release_(release), sold_(soldEnzymes(*release.list)), names_(sold_) {
        // The supplier table is taken from the list's first entry; an empty list gives no table
        // and no codes.
        if (!release.list->empty())
            table_ = release.list->front().vendorKeys;
        // Each name gets one string of codes, one character per supplier. A code is appended once
        // even when several entries of the name are sold by that supplier, and codes appear in
        // table order.
        codes_.resize(names_.size());
        for (std::size_t index = 0; index < names_.size(); ++index)
            for (const REEnzyme* entry : entriesNamed(names_, sold_, index))
                for (const VendorKey& key : table_)
                    if (isSoldBy(*entry, key.companyCode) &&
                        codes_[index].find(key.companyCode) == std::string::npos)
                        codes_[index] += key.companyCode;
    }

    [[nodiscard]] std::size_t size() const { return names_.size(); }
    [[nodiscard]] const std::string& name(std::size_t index) const {
        // A name is shown by the acronym of the first entry in its group.
        return sold_[names_.entriesOf(index).front()].acronym;
    }
    [[nodiscard]] std::optional<std::size_t> find(std::string_view name) const {
        return names_.find(name);
    }
    [[nodiscard]] const std::vector<VendorKey>& table() const { return table_; }
    [[nodiscard]] const VendorKey* supplier(std::string_view code) const {
        const auto found = std::find_if(table_.begin(), table_.end(), [code](const auto& key) {
            return key.companyCode == code;
        });
        return found == table_.end() ? nullptr : &*found;
    }
    [[nodiscard]] bool isChosen(std::string_view code) const {
        // Without a choice every code counts as chosen.
        return !release_.chosenCodes || release_.chosenCodes->contains(std::string(code));
    }
    [[nodiscard]] bool soldBy(std::size_t index, std::string_view code) const {
        // Codes are single characters, so this tests whether the name's code string contains the
        // code.
        return codes_[index].find(code) != std::string::npos;
    }
    // Sold by a chosen supplier; without a choice, sold at all.
    [[nodiscard]] bool soldByChosen(std::size_t index) const {
        if (!release_.chosenCodes)
            return true;
        return std::any_of(codes_[index].begin(), codes_[index].end(),
                           [this](char code) { return isChosen(std::string_view(&code, 1)); });
    }
    [[nodiscard]] bool hasEntry(std::string_view name) const {
        // A callback given with the release can recognise entries that are not sold. Without it,
        // only sold names count as having an entry.
        return release_.hasEntry ? release_.hasEntry(name) : find(name).has_value();
    }
    [[nodiscard]] std::string form(std::size_t index) const {
        const std::vector<const REEnzyme*> entries = entriesNamed(names_, sold_, index);
        // Because the type is part of the form, a change of type alone counts as a changed form,
        // even when the sites stay the same.
        return siteNotation(entries) + " " + entries.front()->type;
    }

private:
    const ComparedRelease& release_;
    std::span<const REEnzyme> sold_;
    EnzymesByName names_;
    std::vector<VendorKey> table_;
    std::vector<std::string> codes_; // the codes of the table that sell each name
};

void sortByName(std::vector<std::string>& names) {
    std::sort(names.begin(), names.end());
}

template <typename Item, typename Key> void sortBy(std::vector<Item>& items, Key key) {
    std::sort(items.begin(), items.end(),
              [&key](const Item& one, const Item& other) { return key(one) < key(other); });
}

// The names of `from` that `sold` holds and `in` does not sell in the same way.
template <typename Sold>
std::vector<std::string> soldOnlyIn(const Catalogue& from, const Catalogue& in, Sold sold) {
    std::vector<std::string> names;
    for (std::size_t index = 0; index < from.size(); ++index) {
        if (!sold(from, index))
            continue;
        const auto other = in.find(from.name(index));
        // A name counts when the other release lacks it, or has it but does not sell it under the
        // same test.
        if (!other || !sold(in, *other))
            names.push_back(from.name(index));
    }
    sortByName(names);
    return names;
}

void compareSuppliers(const Catalogue& older, const Catalogue& newer, ReleaseChanges& changes) {
    for (const VendorKey& key : newer.table()) {
        const VendorKey* before = older.supplier(key.companyCode);
        // A supplier present in both releases is compared if either release chose it.
        const bool chosen = newer.isChosen(key.companyCode) || older.isChosen(key.companyCode);
        if (before == nullptr) {
            if (newer.isChosen(key.companyCode))
                changes.suppliersCame.push_back(key);
            continue;
        }
        if (!chosen)
            continue;
        if (before->companyName != key.companyName)
            changes.suppliersRenamed.push_back(
                {key.companyCode, before->companyName, key.companyName});
        const auto soldByCode = [&code = key.companyCode](const Catalogue& release,
                                                          std::size_t index) {
            return release.soldBy(index, code);
        };
        // The first list holds the names that only the newer release sells under this code; the
        // second holds those that only the older release sells under it.
        changes.suppliers.push_back({key.companyCode, key.companyName,
                                     soldOnlyIn(newer, older, soldByCode),
                                     soldOnlyIn(older, newer, soldByCode)});
    }
    // Codes that exist only in the older table are reported as gone, provided the older release
    // chose them.
    for (const VendorKey& key : older.table())
        if (newer.supplier(key.companyCode) == nullptr && older.isChosen(key.companyCode))
            changes.suppliersWent.push_back(key);
    const auto code = [](const auto& item) -> const std::string& { return item.code; };
    const auto companyCode = [](const VendorKey& key) -> const std::string& {
        return key.companyCode;
    };
    // Each list is sorted by code, so the output does not follow the order of the supplier tables.
    sortBy(changes.suppliers, code);
    sortBy(changes.suppliersRenamed, code);
    sortBy(changes.suppliersCame, companyCode);
    sortBy(changes.suppliersWent, companyCode);
}

// The enzymes sold (by chosen suppliers) in both whose form changed, of `names` or of all.
std::vector<EnzymeChange> changedForms(const Catalogue& older, const Catalogue& newer,
                                       const std::vector<std::string>* names = nullptr) {
    std::vector<EnzymeChange> changed;
    const auto compare = [&](std::size_t index) {
        if (!newer.soldByChosen(index))
            return;
        const auto before = older.find(newer.name(index));
        if (!before || !older.soldByChosen(*before))
            return;
        std::string oldForm = older.form(*before);
        std::string newForm = newer.form(index);
        if (oldForm != newForm)
            changed.push_back({newer.name(index), std::move(oldForm), std::move(newForm)});
    };
    // With a list of names, only those names are compared, and names the newer release does not
    // sell are skipped. Otherwise every sold name of the newer release is compared.
    if (names != nullptr) {
        for (const std::string& name : *names)
            if (const auto index = newer.find(name))
                compare(*index);
    } else {
        for (std::size_t index = 0; index < newer.size(); ++index)
            compare(index);
    }
    sortBy(changed, [](const EnzymeChange& change) -> const std::string& { return change.enzyme; });
    return changed;
}

SetChanges compareSet(const Catalogue& older, const Catalogue& newer, const ComparedSet& set) {
    SetChanges changes{set.name, {}, {}, {}, changedForms(older, newer, &set.enzymeNames)};
    // Keyed by code, so the per-supplier drops come out in code order.
    std::map<std::string, SupplierChanges> bySupplier;
    for (const std::string& name : set.enzymeNames) {
        // A name with no entry at all in the newer release is reported only as missing and is not
        // checked any further.
        if (!newer.hasEntry(name)) {
            changes.missing.push_back(name);
            continue;
        }
        const auto before = older.find(name);
        // Names the older release did not sell cannot have been dropped, so they are skipped.
        if (!before)
            continue;
        const auto now = newer.find(name);
        if (!now)
            changes.noLongerSold.push_back(name);
        for (const VendorKey& key : older.table()) {
            if (!older.isChosen(key.companyCode) || !older.soldBy(*before, key.companyCode))
                continue;
            // A chosen supplier that sold the name before counts as having dropped it, whether the
            // newer release sells the name under other codes or not at all.
            if (now && newer.soldBy(*now, key.companyCode))
                continue;
            SupplierChanges& supplier = bySupplier[key.companyCode];
            supplier.code = key.companyCode;
            supplier.name = key.companyName;
            supplier.dropped.push_back(name);
        }
    }
    sortByName(changes.missing);
    sortByName(changes.noLongerSold);
    for (auto& [code, supplier] : bySupplier) {
        sortByName(supplier.dropped);
        changes.noLongerSoldBy.push_back(std::move(supplier));
    }
    return changes;
}

} // namespace

ReleaseChanges compareReleases(const ComparedRelease& older, const ComparedRelease& newer,
                               std::span<const ComparedSet> sets) {
    const Catalogue before(older);
    const Catalogue after(newer);
    ReleaseChanges changes;
    const auto soldByChosen = [](const Catalogue& release, std::size_t index) {
        return release.soldByChosen(index);
    };
    // Both directions use the same test, sold by a chosen supplier of the release being asked.
    changes.newlySold = soldOnlyIn(after, before, soldByChosen);
    changes.noLongerSold = soldOnlyIn(before, after, soldByChosen);
    compareSuppliers(before, after, changes);
    changes.changed = changedForms(before, after);
    for (const ComparedSet& set : sets)
        changes.sets.push_back(compareSet(before, after, set));
    return changes;
}

bool isNewerRelease(const ReleaseFacts& first, const ReleaseFacts& second) {
    // Both dates must be present. If either is missing, the result is false, so neither release
    // counts as newer than the other.
    return first.date && second.date && *first.date > *second.date;
}

bool haveSameReleaseNumber(const ReleaseFacts& older, const ReleaseFacts& newer) {
    // Only the release numbers are compared; dates play no part here.
    return older.number == newer.number;
}

} // namespace cleavora
