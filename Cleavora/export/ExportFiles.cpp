/*
 * Works out which files an export writes and which enzymes go in each. exportFiles lays out the
 * file list: one file per supplier, then the commercial file, then one per set. Its positions are
 * what FileChoice, chooseFiles and suppliersNamedBy refer to. fileEnzymes picks each file's
 * enzymes, either by supplier code through selectEnzymes or by name through selectSetEnzymes.
 * fileEnzymeCounts adds to that which enzymes the RENZ format refuses. A SupplierCharacters built
 * from the same enzyme list must accompany every selection, because it is read by index.
 */
#include "export/ExportFiles.h"

#include "export/EnzymeSets.h"
#include "export/FileNames.h"
#include "rebase/EnzymeList.h"
#include "renz/BinaryEnzyme.h"
#include "text/NameMatching.h"
#include "text/UnicodeText.h"

#include <algorithm>

namespace cleavora {

namespace {

bool isSupplier(const ExportFile& file) {
    return file.kind == ExportFile::Kind::supplier;
}

// The supplier files whose code or name, as `key` makes it, equals `wanted`.
template <typename Key>
std::vector<std::size_t> filesWhere(const std::vector<ExportFile>& files, Key key,
                                    const std::string& wanted) {
    std::vector<std::size_t> found;
    for (std::size_t file = 0; file < files.size(); ++file)
        if (isSupplier(files[file]) && key(files[file]) == wanted)
            found.push_back(file);
    return found;
}

// Whether all of `found` share one code (or one name, as `key` makes it).
template <typename Key>
bool namesOne(const std::vector<ExportFile>& files, const std::vector<std::size_t>& found,
              Key key) {
    return !found.empty() && std::all_of(found.begin(), found.end(), [&](std::size_t file) {
        return key(files[file]) == key(files[found.front()]);
    });
}

// Codes are gathered in file order, and fileOfCode maps each code's position back to its file, so
// positionsNamed only ever sees supplier codes. A table that lists one code twice therefore yields
// both files.
std::optional<std::vector<std::size_t>> suppliersOfCode(const std::vector<ExportFile>& files,
                                                        std::string_view code) {
    std::vector<std::string> codes;
    std::vector<std::size_t> fileOfCode;
    for (std::size_t file = 0; file < files.size(); ++file) {
        if (isSupplier(files[file])) {
            codes.push_back(files[file].code);
            fileOfCode.push_back(file);
        }
    }
    // An empty result means the code names no supplier, which lets suppliersNamedBy go on to its
    // next reading.
    std::vector<std::size_t> found = positionsNamed(codes, code);
    if (found.empty())
        return std::nullopt;
    for (std::size_t& position : found)
        position = fileOfCode[position];
    return found;
}

// A single code with no comma is left to suppliersOfCode, so this reading only applies to real
// lists.
std::optional<std::vector<std::size_t>> suppliersOfCodes(const std::vector<ExportFile>& files,
                                                         std::string_view list) {
    if (list.find(',') == std::string_view::npos)
        return std::nullopt;
    std::vector<std::size_t> found;
    for (std::string_view code : splitAtCharacters(list, ",", true)) {
        auto ofCode = suppliersOfCode(files, trim(code));
        // One unknown code fails the whole list rather than dropping that code silently.
        if (!ofCode)
            return std::nullopt;
        found.insert(found.end(), ofCode->begin(), ofCode->end());
    }
    // Two codes may name the same file, as in "N, N", so the positions are sorted and each kept
    // once.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

// A whole caseless name wins over any prefix reading. Prefixes only count when every file they
// reach has one name. With suppliers "Alpha" and "Alpine", "alp" gives nullopt while "alph" gives
// Alpha's files. If Alpha is listed twice, "alph" gives both of its files.
std::optional<std::vector<std::size_t>> suppliersOfName(const std::vector<ExportFile>& files,
                                                        std::string_view name) {
    const std::string wanted = caselessForm(trim(name));
    // An empty or blank argument is refused here, because an empty prefix would match every
    // supplier.
    if (wanted.empty())
        return std::nullopt;
    const auto caselessName = [](const ExportFile& file) { return caselessForm(file.name); };
    if (auto whole = filesWhere(files, caselessName, wanted); !whole.empty())
        return whole;
    std::vector<std::size_t> starting;
    for (std::size_t file = 0; file < files.size(); ++file)
        if (isSupplier(files[file]) && caselessName(files[file]).starts_with(wanted))
            starting.push_back(file);
    if (namesOne(files, starting, caselessName))
        return starting;
    return std::nullopt;
}

} // namespace

// The empty list is checked first because the supplier table is read from the first enzyme.
std::vector<ExportFile> exportFiles(const std::vector<REEnzyme>& enzymes,
                                    const std::vector<EnzymeSet>& sets, std::size_t nameLimit) {
    if (enzymes.empty())
        return {};
    const std::string commercialFile = std::string(commercialName) + std::string(renzExtension);
    std::vector<ExportFile> files;
    TakenFileNames taken{nameLimit, {}, {}};
    // The commercial file's name is taken before any supplier's, so that no supplier can claim it.
    takeOwnFileName(taken, commercialFile);
    for (const VendorKey& key : enzymes.front().vendorKeys) {
        FileNameChoice choice =
            takeFileName(taken, key.companyCode, key.companyName, renzExtension);
        files.push_back({key.companyCode, key.companyName, std::move(choice.name),
                         std::move(choice.keptApartFrom), std::move(choice.shortenedFrom)});
    }
    files.push_back({std::string(commercialCode), std::string(commercialName), commercialFile,
                     std::nullopt, std::nullopt, ExportFile::Kind::commercial});
    // Set names are taken only after every supplier and the commercial file have theirs, so a set
    // gets whatever name is still free.
    for (const EnzymeSet& set : sets) {
        FileNameChoice choice = takeSetFileName(taken, set.name, renzExtension);
        files.push_back({{},
                         set.name,
                         std::move(choice.name),
                         std::move(choice.keptApartFrom),
                         std::move(choice.shortenedFrom),
                         ExportFile::Kind::set,
                         set.enzymeNames});
    }
    return files;
}

SupplierCharacters supplierCharacters(const std::vector<REEnzyme>& enzymes) {
    SupplierCharacters characters;
    characters.ofEnzyme.reserve(enzymes.size());
    for (const REEnzyme& enzyme : enzymes)
        characters.ofEnzyme.push_back(asciiCharacterSet(enzyme.vendors));
    return characters;
}

bool needsModifiedDNA(const REEnzyme& enzyme) {
    return enzyme.type == "R2*";
}

bool isLeftOut(const EnzymeFilter& filter, const REEnzyme& enzyme) {
    return filter.leaveOutModifiedDNA && needsModifiedDNA(enzyme);
}

std::vector<std::size_t> selectEnzymes(const std::vector<REEnzyme>& enzymes,
                                       const SupplierCharacters& characters, std::string_view code,
                                       const EnzymeFilter& filter) {
    // The bit test works only when both the code and the enzyme's supplier text reduce to ASCII.
    // Any other case goes through containsCharacter, so the result does not depend on which path
    // was taken.
    const bool commercial = textEquals(code, commercialCode);
    const std::optional<char> asciiCode = asciiEquivalentCharacter(code);
    std::vector<std::size_t> selection;
    for (std::size_t index = 0; index < enzymes.size(); ++index) {
        const std::string& vendors = enzymes[index].vendors;
        const auto& set = characters.ofEnzyme[index];
        const bool holdsCode = asciiCode && set ? set->test(static_cast<unsigned char>(*asciiCode))
                                                : containsCharacter(vendors, code);
        // The commercial file takes every enzyme that any supplier sells, in addition to those
        // whose text holds the commercial code itself.
        if ((holdsCode || (commercial && isSoldByAnySupplier(vendors))) &&
            !isLeftOut(filter, enzymes[index]))
            selection.push_back(index);
    }
    return selection;
}

std::vector<std::size_t> withoutLeftOut(const std::vector<REEnzyme>& enzymes,
                                        std::vector<std::size_t> selection,
                                        const EnzymeFilter& filter) {
    std::erase_if(selection, [&](std::size_t index) { return isLeftOut(filter, enzymes[index]); });
    return selection;
}

std::vector<std::size_t> fileEnzymes(const std::vector<REEnzyme>& enzymes,
                                     const SupplierCharacters& characters, const ExportFile& file,
                                     const EnzymeFilter& filter) {
    if (file.kind == ExportFile::Kind::set)
        return withoutLeftOut(enzymes, selectSetEnzymes(enzymes, file.enzymeNames).enzymes, filter);
    return selectEnzymes(enzymes, characters, file.code, filter);
}

std::vector<std::size_t> fileEnzymeCounts(const std::vector<REEnzyme>& enzymes,
                                          const std::vector<ExportFile>& files,
                                          const EnzymeFilter& filter) {
    const SupplierCharacters characters = supplierCharacters(enzymes);
    // Holdability is cached per enzyme across all files, because one enzyme usually appears in
    // many supplier files and the commercial file. An empty optional means the enzyme has not been
    // checked yet.
    std::vector<std::optional<bool>> holdable(enzymes.size());
    std::vector<std::size_t> counts;
    counts.reserve(files.size());
    for (const ExportFile& file : files) {
        std::size_t count = 0;
        for (std::size_t index : fileEnzymes(enzymes, characters, file, filter)) {
            if (!holdable[index])
                holdable[index] = !renzRefusal(enzymes[index]);
            count += *holdable[index] ? 1 : 0;
        }
        counts.push_back(count);
    }
    return counts;
}

bool isChosen(const FileChoice& choice, std::size_t file) {
    // Positions past the end of skipped count as chosen. This is why a default FileChoice with an
    // empty skipped writes every file.
    return file >= choice.skipped.size() || !choice.skipped[file];
}

bool skipsAny(const FileChoice& choice, std::size_t fileCount) {
    for (std::size_t file = 0; file < fileCount; ++file)
        if (!isChosen(choice, file))
            return true;
    return false;
}

FileChoice chooseFiles(const std::vector<ExportFile>& files, const std::vector<std::size_t>& kept,
                       bool allCommercial) {
    FileChoice choice;
    // Everything starts skipped, so only kept positions get written; out-of-range positions in
    // kept are ignored.
    choice.skipped.assign(files.size(), true);
    for (std::size_t file : kept)
        if (file < files.size())
            choice.skipped[file] = false;
    // The commercial file follows allCommercial alone, even when kept lists its position. Set
    // files are written only when kept lists them.
    for (std::size_t file = 0; file < files.size(); ++file)
        if (files[file].kind == ExportFile::Kind::commercial)
            choice.skipped[file] = !allCommercial;
    return choice;
}

std::optional<std::vector<std::size_t>> suppliersNamedBy(const std::vector<ExportFile>& files,
                                                         std::string_view argument) {
    // The readings are tried in order: a single code, then a comma list, then a name. "N" is
    // therefore read as a code before it could match the start of a supplier's name.
    if (auto ofCode = suppliersOfCode(files, argument))
        return ofCode;
    if (auto ofCodes = suppliersOfCodes(files, argument))
        return ofCodes;
    return suppliersOfName(files, argument);
}

} // namespace cleavora
