/*
 * Supports offering an update to a newer release. It reads which supplier files are unchecked and
 * which enzyme sets the export model holds, compares two enzyme lists while checking those sets in
 * the newer one, and composes the offer's alert from the changes found. compareLists takes the
 * output of comparedSets, and updateOffer turns the resulting ReleaseChanges into lines of report
 * text.
 */
#include "ReleaseUpdate.h"

#include "Locations.h"
#include "rebase/EntryNames.h"

#include <QStringList>

#include <algorithm>
#include <unordered_set>

namespace cleavora {

namespace {

// A set counts as changed when any of its lists has an entry. A noLongerSoldBy supplier whose
// dropped list is empty does not count.
bool setChanged(const SetChanges& set) {
    return !set.missing.empty() || !set.noLongerSold.empty() || !set.changed.empty() ||
           std::any_of(set.noLongerSoldBy.begin(), set.noLongerSoldBy.end(),
                       [](const SupplierChanges& supplier) { return !supplier.dropped.empty(); });
}

} // namespace

std::set<std::string> uncheckedSupplierCodes(const SupplierFilesModel& files) {
    const FileChoice choice = files.choice();
    std::set<std::string> codes;
    // Positions in files() are the rows the choice is checked against. Only supplier files that
    // are not chosen add their code, and the std::set keeps each code once.
    for (std::size_t file = 0; file < files.files().size(); ++file)
        if (files.files()[file].kind == ExportFile::Kind::supplier && !isChosen(choice, file))
            codes.insert(files.files()[file].code);
    return codes;
}

std::vector<ComparedSet> comparedSets(const SupplierFilesModel& files) {
    std::vector<ComparedSet> sets;
    // Each set keeps its name and its own list of enzyme names.
    for (const EnzymeSet& set : files.sets())
        sets.push_back({set.name, set.enzymeNames});
    return sets;
}

ReleaseChanges compareLists(const std::vector<REEnzyme>& older, const std::vector<REEnzyme>& newer,
                            const LineList& newerLines, const std::vector<ComparedSet>& sets) {
    // The newer release gets an entry check only when there are sets to check, so entry names are
    // read from its lines only then. The lambda refers to `names`, which lives until
    // compareReleases returns.
    ComparedRelease after{&newer, {}, {}};
    std::unordered_set<std::string> names;
    if (!sets.empty()) {
        names = entryNames(newerLines);
        after.hasEntry = [&names](std::string_view name) {
            return names.contains(std::string(name));
        };
    }
    return compareReleases({&older, {}, {}}, after, sets);
}

Alert updateOffer(const ReleaseChanges& changes, const ReleaseFacts& newer, const QString& folder,
                  bool leaveOutModifiedDNA) {
    // The first line names the folder and the newer release's number. Then come one line per
    // renamed supplier, one line listing every changed set (two changed sets still give one line),
    // and the modified-DNA line, in that order.
    QStringList lines{reportText(
        {.code = ReportCode::updateInto, .file = folder.toStdString(), .release = newer.number})};
    for (const SupplierRename& rename : changes.suppliersRenamed)
        lines.append(reportText({.code = ReportCode::updateSupplierRenamed,
                                 .supplierCode = rename.code,
                                 .names = {rename.oldName, rename.newName}}));
    std::vector<std::string> changedSets;
    for (const SetChanges& set : changes.sets)
        if (setChanged(set))
            changedSets.push_back(set.name);
    if (!changedSets.empty())
        lines.append(
            reportText({.code = ReportCode::updateSetsChanged, .names = std::move(changedSets)}));
    if (leaveOutModifiedDNA)
        lines.append(reportText({.code = ReportCode::updateLeavesOutModifiedDNA}));
    return {Alert::Kind::Information,
            reportText({.code = ReportCode::updateOffered, .release = newer.number}),
            lines.join(QLatin1Char('\n')),
            {},
            {}};
}

} // namespace cleavora
