// Arbitrary bytes, well-formed UTF-8 or not, as the text of a REBASE file that has passed the
// reader's check: what the import works on when another process rewrites a mapped input after it
// was read. The import and the export take whatever they get, and every file written reads back
// whole.

#include "FuzzCheck.h"
#include "MemoryFileServices.h"
#include "REBaseViewModel.h"
#include "RenzChecks.h"
#include "renz/RenzReader.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace cleavora;
    using namespace cleavora::fuzzing;

    const Location inputFile = "/input/rebase.txt";
    const Location pickedFolder = "/picked";
    auto files = std::make_shared<MemoryFileServices>(
        inputFile, std::string(reinterpret_cast<const char*>(data), size), pickedFolder);
    files->checksUtf8 = false;
    REBaseViewModel model(ViewModelServices{files, [](const Report&) {}, nullptr});

    FUZZ_CHECK(model.readREBaseFile(inputFile).succeeded);
    FUZZ_CHECK(model.content().size() <= size);
    for (const std::string_view line : model.lines())
        FUZZ_CHECK(!line.empty() && line.find('\n') == std::string_view::npos);
    if (model.reEnzymes().empty())
        return 0;

    const ExportOutcome exported = model.exportRENZFiles(pickedFolder);
    FUZZ_CHECK(exported.result == ExportOutcome::Result::Completed);
    FUZZ_CHECK(files->openAccesses == 0);
    for (const auto& [location, bytes] : files->files) {
        const auto read = readRenzData(bytes);
        FUZZ_CHECK(std::holds_alternative<std::vector<RenzEntry>>(read));
        checkFileLayout(bytes, std::get<std::vector<RenzEntry>>(read));
    }
    return 0;
}
