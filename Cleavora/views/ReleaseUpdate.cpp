#include "ReleaseUpdate.h"

#include "Locations.h"
#include "rebase/EntryNames.h"

#include <QObject>
#include <QStringList>

#include <algorithm>
#include <unordered_set>

namespace cleavora {

namespace {

bool setChanged(const SetChanges& set) {
    return !set.missing.empty() || !set.noLongerSold.empty() || !set.changed.empty() ||
           std::any_of(set.noLongerSoldBy.begin(), set.noLongerSoldBy.end(),
                       [](const SupplierChanges& supplier) { return !supplier.dropped.empty(); });
}

} // namespace

std::set<std::string> uncheckedSupplierCodes(const SupplierFilesModel& files) {
    const FileChoice choice = files.choice();
    std::set<std::string> codes;
    for (std::size_t file = 0; file < files.files().size(); ++file)
        if (files.files()[file].kind == ExportFile::Kind::supplier && !isChosen(choice, file))
            codes.insert(files.files()[file].code);
    return codes;
}

std::vector<ComparedSet> comparedSets(const SupplierFilesModel& files) {
    std::vector<ComparedSet> sets;
    for (const EnzymeSet& set : files.sets())
        sets.push_back({set.name, set.enzymeNames});
    return sets;
}

ReleaseChanges compareLists(const std::vector<REEnzyme>& older, const std::vector<REEnzyme>& newer,
                            const LineList& newerLines, const std::vector<ComparedSet>& sets) {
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
    const QString number = fromUtf8(newer.number);
    QStringList lines{
        folder.isEmpty()
            ? QObject::tr(
                  "Export release %1 into a folder \u201cRestriction Enzymes %1\u201d, with the "
                  "choices of the last export?")
                  .arg(number)
            : QObject::tr(
                  "Export release %1 into \u201cRestriction Enzymes %1\u201d in %2, with the "
                  "choices of the last export?")
                  .arg(number, folder)};
    for (const SupplierRename& rename : changes.suppliersRenamed)
        lines.append(
            QObject::tr("Supplier %1 \u201c%2\u201d is now \u201c%3\u201d; its file keeps its "
                        "check, by its "
                        "code.")
                .arg(fromUtf8(rename.code), fromUtf8(rename.oldName), fromUtf8(rename.newName)));
    QStringList changedSets;
    for (const SetChanges& set : changes.sets)
        if (setChanged(set))
            changedSets.append(fromUtf8(set.name));
    if (!changedSets.isEmpty())
        lines.append(QObject::tr("The enzymes of these sets changed: %1.")
                         .arg(changedSets.join(QStringLiteral(", "))));
    if (leaveOutModifiedDNA)
        lines.append(QObject::tr("Enzymes that need modified DNA stay left out."));
    return {Alert::Kind::Information,
            QObject::tr("Update to release %1").arg(number),
            lines.join(QLatin1Char('\n')),
            {},
            {}};
}

} // namespace cleavora
