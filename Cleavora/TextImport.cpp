#include "TextImport.h"

#include "REBaseViewModel.h"

namespace cleavora {

std::vector<std::string_view> createLines(std::string_view) { return {}; }
std::vector<EMBLRecord> createEMBLRecords(std::span<const std::string_view>) { return {}; }
std::string_view withoutByteOrderMark(std::string_view text) noexcept { return text; }
std::string importStatus(std::size_t lineCount, std::size_t enzymeCount) {
    return "File contains " + std::to_string(lineCount) + " lines and " +
           std::to_string(enzymeCount) + " enzyme records";
}

ImportOutcome REBaseViewModel::handleImportResult(const ChooserOutcome&) { return {}; }
ImportOutcome REBaseViewModel::readREBaseFile(const Location&) { return {}; }
void REBaseViewModel::createLines() {}
std::vector<EMBLRecord> REBaseViewModel::createEMBLRecords() const { return {}; }

} // namespace cleavora
