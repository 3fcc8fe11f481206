#include "REBaseViewModel.h"

namespace cleavora {

ExportOutcome REBaseViewModel::handleExportResult(const ChooserOutcome&) { return {}; }
ExportOutcome REBaseViewModel::exportRENZFiles(const Location&) { return {}; }
bool REBaseViewModel::exportVendorFile(const Location&, std::string_view, std::string_view) {
    return true;
}
bool REBaseViewModel::writeRENZFile(const std::vector<REEnzyme>&, const Location&) { return true; }

} // namespace cleavora
