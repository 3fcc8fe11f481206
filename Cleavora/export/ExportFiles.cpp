#include "export/ExportFiles.h"

#include "export/FileNames.h"
#include "rebase/EnzymeList.h"
#include "renz/BinaryEnzyme.h"
#include "text/UnicodeText.h"

#include <algorithm>

namespace cleavora {

namespace {

// The commercial file comes last.
bool isCommercial(const std::vector<ExportFile>& files, std::size_t file) {
    return file + 1 == files.size();
}

bool isAmong(std::string_view code, const std::vector<std::string>& codes) {
    return std::any_of(codes.begin(), codes.end(),
                       [code](const std::string& other) { return textEquals(code, other); });
}

} // namespace

std::vector<ExportFile> exportFiles(const std::vector<REEnzyme>& enzymes, std::size_t nameLimit) {
    if (enzymes.empty())
        return {};
    const std::string commercialFile = std::string(commercialName) + std::string(renzExtension);
    std::vector<ExportFile> files;
    TakenFileNames taken{nameLimit, {}, {}};
    takeOwnFileName(taken, commercialFile);
    for (const VendorKey& key : enzymes.front().vendorKeys) {
        FileNameChoice choice =
            takeFileName(taken, key.companyCode, key.companyName, renzExtension);
        files.push_back({key.companyCode, key.companyName, std::move(choice.name),
                         std::move(choice.keptApartFrom), std::move(choice.shortenedFrom)});
    }
    files.push_back({std::string(commercialCode), std::string(commercialName), commercialFile,
                     std::nullopt, std::nullopt});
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
    const bool commercial = textEquals(code, commercialCode);
    const std::optional<char> asciiCode = asciiEquivalentCharacter(code);
    std::vector<std::size_t> selection;
    for (std::size_t index = 0; index < enzymes.size(); ++index) {
        const std::string& vendors = enzymes[index].vendors;
        const auto& set = characters.ofEnzyme[index];
        const bool holdsCode = asciiCode && set ? set->test(static_cast<unsigned char>(*asciiCode))
                                                : containsCharacter(vendors, code);
        if ((holdsCode || (commercial && isSoldByAnySupplier(vendors))) &&
            !isLeftOut(filter, enzymes[index]))
            selection.push_back(index);
    }
    return selection;
}

std::vector<std::size_t> fileEnzymeCounts(const std::vector<REEnzyme>& enzymes,
                                          const std::vector<ExportFile>& files,
                                          const EnzymeFilter& filter) {
    const SupplierCharacters characters = supplierCharacters(enzymes);
    std::vector<std::optional<bool>> holdable(enzymes.size());
    std::vector<std::size_t> counts;
    counts.reserve(files.size());
    for (const ExportFile& file : files) {
        std::size_t count = 0;
        for (std::size_t index : selectEnzymes(enzymes, characters, file.code, filter)) {
            if (!holdable[index])
                holdable[index] = !renzRefusal(enzymes[index]);
            count += *holdable[index] ? 1 : 0;
        }
        counts.push_back(count);
    }
    return counts;
}

bool isChosen(const FileChoice& choice, std::size_t file) {
    return file >= choice.skipped.size() || !choice.skipped[file];
}

FileChoice chooseSuppliers(const std::vector<ExportFile>& files,
                           const std::vector<std::string>& codes, bool allCommercial) {
    FileChoice choice;
    choice.skipped.reserve(files.size());
    for (std::size_t file = 0; file < files.size(); ++file) {
        if (isCommercial(files, file))
            choice.skipped.push_back(!allCommercial);
        else
            choice.skipped.push_back(!codes.empty() && !isAmong(files[file].code, codes));
    }
    return choice;
}

std::optional<std::string> unknownSupplierCode(const std::vector<ExportFile>& files,
                                               const std::vector<std::string>& codes) {
    for (const std::string& code : codes) {
        bool known = false;
        for (std::size_t file = 0; file < files.size() && !known; ++file)
            known = !isCommercial(files, file) && textEquals(files[file].code, code);
        if (!known)
            return code;
    }
    return std::nullopt;
}

} // namespace cleavora
