/*
 * Runs the `diff` subcommand. It reads the optional set files, imports the old and new releases
 * each into a view model of its own, resolves the --supplier arguments in each release, and hands
 * both releases to compareReleases. The result is written either as tab-separated text sections or
 * as one JSON object, and every report goes to standard error. Entry names are gathered only for
 * the new release and only when sets were given, and the comparison reaches them through the new
 * release's hasEntry. A failed read or import returns 1, a supplier named in neither release is a
 * usage error, and any other run returns 0.
 */
#include "Commands.h"
#include "InputFiles.h"
#include "JsonText.h"
#include "ReportStreams.h"
#include "ResultOutput.h"
#include "Usage.h"

#include "REBaseViewModel.h"
#include "export/EnzymeSets.h"
#include "export/ExportFiles.h"
#include "rebase/EMBLReading.h"
#include "rebase/EntryNames.h"
#include "rebase/ReleaseComparison.h"
#include "rebase/ReleaseDate.h"

#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace cleavora::cli {

namespace {

using Json = nlohmann::ordered_json;

// One release as the command read it.
struct ReadRelease {
    std::string file;
    // The model stays at one address when a ReadRelease moves, so the pointers that diff later
    // takes to its enzyme list remain valid.
    std::unique_ptr<REBaseViewModel> model;
    // Every entry's name, sold or not, when a set asks.
    std::unordered_set<std::string> entryNames;
};

// Imports `file`, or reports why it cannot and returns std::nullopt.
std::optional<ReadRelease> readRelease(const std::string& file, bool withEntryNames,
                                       const ReportSink& report) {
    // The same entry-name flag also goes into the model's services.
    ReadRelease release{file,
                        std::make_unique<REBaseViewModel>(ViewModelServices{
                            inputFileServices(), report, nullptr, withEntryNames}),
                        {}};
    const ImportOutcome imported = release.model->handleImportResult(Location(file));
    if (!imported.succeeded)
        return std::nullopt;
    // An import that yields no enzymes counts as a failure too, with a report of its own.
    if (release.model->reEnzymes().empty()) {
        report({.code = ReportCode::noEnzymeRecords, .file = file});
        return std::nullopt;
    }
    // Only the new release is read with this flag set (see diff); the old one is read without it.
    if (withEntryNames)
        release.entryNames = entryNames(release.model->lines());
    return release;
}

// The codes the --supplier arguments name in `release`; std::nullopt without any. An argument
// that names no supplier of this release chooses nothing here.
std::optional<std::set<std::string>> chosenCodes(const std::vector<std::string>& suppliers,
                                                 const std::vector<REEnzyme>& list,
                                                 std::vector<bool>& named) {
    if (suppliers.empty())
        return std::nullopt;
    // An argument is matched only against the supplier files that an export of this release,
    // without sets, would make.
    const std::vector<ExportFile> files = exportFiles(list, {});
    std::set<std::string> codes;
    for (std::size_t argument = 0; argument < suppliers.size(); ++argument) {
        const auto found = suppliersNamedBy(files, suppliers[argument]);
        if (!found)
            continue;
        // `named` is shared by the calls for both releases, so each call marks the arguments it
        // resolves; a supplier that exists only in the new release is marked by the second call
        // and adds codes only there.
        named[argument] = true;
        for (const std::size_t file : *found)
            codes.insert(files[file].code);
    }
    // When arguments were given but none matched, this is an empty set rather than std::nullopt,
    // so the release is limited to no supplier instead of being left unlimited.
    return codes;
}

// The sets of the files given, or std::nullopt after reporting one that cannot be read.
std::optional<std::vector<ComparedSet>> readSets(const std::vector<std::string>& files,
                                                 const ReportSink& report) {
    const auto services = inputFileServices();
    std::vector<ComparedSet> sets;
    for (const std::string& file : files) {
        // The first unreadable file ends the loop, and the files after it are not tried.
        auto text = services->readText(Location(file));
        if (const auto* error = std::get_if<FileError>(&text)) {
            report({.code = ReportCode::setReadFailed, .reason = describe(*error)});
            return std::nullopt;
        }
        // Each set is named after the last component of its file's path, through enzymeSetName.
        sets.push_back({enzymeSetName(lastPathComponent(Location(file))),
                        enzymeSetNames(std::get<SharedText>(text))});
    }
    return sets;
}

std::string dateOf(const ReleaseFacts& facts) {
    // An unknown date prints as an empty column, so the Releases lines keep their number of tabs.
    return facts.date ? isoDate(*facts.date) : std::string();
}

// "# Title (count)", then one line per item.
template <typename Item, typename Line>
void writeSection(std::string& text, std::string_view title, const std::vector<Item>& items,
                  Line line) {
    // A title "Newly sold" with 3 items gives "# Newly sold (3)"; a section with no items still
    // prints its header, with (0).
    text += "# " + std::string(title) + " (" + std::to_string(items.size()) + ")\n";
    for (const Item& item : items)
        text += line(item) + '\n';
}

// The line formatter for sections whose items already are their lines.
std::string itself(const std::string& name) {
    return name;
}
std::string codeAndName(const VendorKey& key) {
    return key.companyCode + '\t' + key.companyName;
}
std::string renamed(const SupplierRename& rename) {
    return rename.code + '\t' + rename.oldName + '\t' + rename.newName;
}
std::string changedLine(const EnzymeChange& change) {
    return change.enzyme + '\t' + change.oldForm + '\t' + change.newForm;
}

// Each supplier's enzymes of `list` as "code<TAB>supplier<TAB>enzyme" lines.
std::vector<std::string> supplierLines(const std::vector<SupplierChanges>& suppliers,
                                       std::vector<std::string> SupplierChanges::*list) {
    // The pointer to member lets one loop list either `added` or `dropped`; a supplier with code
    // C, name N and dropped {A, B} gives the lines "C\tN\tA" and "C\tN\tB".
    std::vector<std::string> lines;
    for (const SupplierChanges& supplier : suppliers)
        for (const std::string& enzyme : supplier.*list)
            lines.push_back(supplier.code + '\t' + supplier.name + '\t' + enzyme);
    return lines;
}

std::string diffText(const ReadRelease& older, const ReadRelease& newer,
                     const ReleaseChanges& changes) {
    std::string text;
    // The set sections come first, and each of their titles starts with "Set NAME: ".
    for (const SetChanges& set : changes.sets) {
        const std::string title = "Set " + set.name + ": ";
        writeSection(text, title + "missing", set.missing, itself);
        writeSection(text, title + "no longer sold", set.noLongerSold, itself);
        writeSection(text, title + "no longer sold by",
                     supplierLines(set.noLongerSoldBy, &SupplierChanges::dropped), itself);
        writeSection(text, title + "changed", set.changed, changedLine);
    }
    // The Releases section runs writeSection over a two-item list, so its header always reads (2);
    // the lambda tells old from new by the release's address.
    const std::vector<const ReadRelease*> both{&older, &newer};
    writeSection(text, "Releases", both, [&older](const ReadRelease* release) {
        const ReleaseFacts& facts = release->model->release();
        return std::string(release == &older ? "old" : "new") + '\t' + facts.number + '\t' +
               dateOf(facts) + '\t' + release->file;
    });
    writeSection(text, "Newly sold", changes.newlySold, itself);
    writeSection(text, "No longer sold", changes.noLongerSold, itself);
    writeSection(text, "Added by suppliers",
                 supplierLines(changes.suppliers, &SupplierChanges::added), itself);
    writeSection(text, "Dropped by suppliers",
                 supplierLines(changes.suppliers, &SupplierChanges::dropped), itself);
    writeSection(text, "Suppliers came", changes.suppliersCame, codeAndName);
    writeSection(text, "Suppliers went", changes.suppliersWent, codeAndName);
    writeSection(text, "Suppliers renamed", changes.suppliersRenamed, renamed);
    writeSection(text, "Changed", changes.changed, changedLine);
    return text;
}

Json releaseJson(const ReadRelease& release) {
    const ReleaseFacts& facts = release.model->release();
    // A missing date is null here, where the text form leaves an empty column.
    return {{"file", release.file},
            {"release", facts.number},
            {"date", facts.date ? Json(isoDate(*facts.date)) : Json(nullptr)}};
}

Json suppliersJson(const std::vector<SupplierChanges>& suppliers) {
    Json list = Json::array();
    for (const SupplierChanges& supplier : suppliers)
        list.push_back({{"code", supplier.code},
                        {"name", supplier.name},
                        {"added", supplier.added},
                        {"dropped", supplier.dropped}});
    return list;
}

Json keysJson(const std::vector<VendorKey>& keys) {
    Json list = Json::array();
    for (const VendorKey& key : keys)
        list.push_back({{"code", key.companyCode}, {"name", key.companyName}});
    return list;
}

Json changesJson(const std::vector<EnzymeChange>& changes) {
    Json list = Json::array();
    for (const EnzymeChange& change : changes)
        list.push_back(
            {{"enzyme", change.enzyme}, {"old", change.oldForm}, {"new", change.newForm}});
    return list;
}

Json diffJson(const ReadRelease& older, const ReadRelease& newer, const ReleaseChanges& changes) {
    // Renames are built inline, since each one carries a code and two names rather than a list of
    // enzymes.
    Json renamedList = Json::array();
    for (const SupplierRename& rename : changes.suppliersRenamed)
        renamedList.push_back(
            {{"code", rename.code}, {"oldName", rename.oldName}, {"newName", rename.newName}});
    Json sets = Json::array();
    for (const SetChanges& set : changes.sets)
        sets.push_back({{"name", set.name},
                        {"missing", set.missing},
                        {"noLongerSold", set.noLongerSold},
                        {"noLongerSoldBy", suppliersJson(set.noLongerSoldBy)},
                        {"changed", changesJson(set.changed)}});
    // The members follow the order of the text sections, except that the sets come last here
    // instead of first.
    return {{"old", releaseJson(older)},
            {"new", releaseJson(newer)},
            {"newlySold", changes.newlySold},
            {"noLongerSold", changes.noLongerSold},
            {"suppliers", suppliersJson(changes.suppliers)},
            {"suppliersCame", keysJson(changes.suppliersCame)},
            {"suppliersWent", keysJson(changes.suppliersWent)},
            {"suppliersRenamed", renamedList},
            {"changed", changesJson(changes.changed)},
            {"sets", sets}};
}

int diff(const DiffOptions& options, ResultOutput& results) {
    const ReportSink report = reportSink(results, LineRouting::allToStandardError);
    // The sets are read before either release, so a bad set file fails without importing anything.
    const std::optional<std::vector<ComparedSet>> sets = readSets(options.sets, report);
    if (!sets)
        return 1;
    const std::optional<ReadRelease> older = readRelease(options.oldFile, false, report);
    if (!older)
        return 1;
    // Entry names are gathered only when there are sets to check against them.
    std::optional<ReadRelease> newer = readRelease(options.newFile, !sets->empty(), report);
    if (!newer)
        return 1;

    std::vector<bool> named(options.suppliers.size(), false);
    // Both calls share `named`, so the check after them can see an argument that neither release
    // knew.
    ComparedRelease before{&older->model->reEnzymes(),
                           chosenCodes(options.suppliers, older->model->reEnzymes(), named),
                           {}};
    ComparedRelease after{&newer->model->reEnzymes(),
                          chosenCodes(options.suppliers, newer->model->reEnzymes(), named),
                          {}};
    // This check runs only after both releases have been resolved, because an argument counts as
    // named when either release knows it.
    for (std::size_t argument = 0; argument < named.size(); ++argument)
        if (!named[argument])
            return reportUsageError("diff", {.code = ReportCode::usageSupplierInNeither,
                                             .supplier = options.suppliers[argument]});
    // hasEntry is set only when there are sets; its lambda keeps a reference into `newer`, which
    // lives until diff returns.
    if (!sets->empty())
        after.hasEntry = [&names = newer->entryNames](std::string_view name) {
            return names.contains(std::string(name));
        };
    // Equal release numbers only add a report; the comparison still runs and the status stays 0.
    if (haveSameReleaseNumber(older->model->release(), newer->model->release()))
        report({.code = ReportCode::sameReleaseNumber, .file = newer->model->release().number});

    const ReleaseChanges changes = compareReleases(before, after, *sets);
    if (options.json)
        results.writeLine(jsonText(diffJson(*older, *newer, changes)));
    else
        results.write(diffText(*older, *newer, changes));
    // The status is 0 whether or not the comparison found any changes.
    return 0;
}

} // namespace

int runDiff(const DiffOptions& options) {
    ResultOutput results;
    return results.finish(diff(options, results));
}

} // namespace cleavora::cli
