// Arbitrary bytes as the content of a REBASE file, through the whole import, the binary conversion
// and serialisation of every supplier's selection, an export into memory and the RENZ reader. The
// import must agree with the composition of the named operations on the same content.

#include "FuzzCheck.h"
#include "ImportComparison.h"
#include "MemoryFileServices.h"
#include "REBaseViewModel.h"
#include "RenzChecks.h"
#include "TextImport.h"
#include "export/ExportFiles.h"
#include "export/FileNames.h"
#include "rebase/RecordList.h"
#include "renz/BinaryEnzyme.h"
#include "renz/RenzReader.h"
#include "renz/RenzWriter.h"
#include "text/UnicodeText.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace cleavora::fuzzing {
namespace {

const Location inputFile = "/input/rebase.txt";
const Location pickedFolder = "/picked";

std::vector<RenzEntry> decodeCompletely(std::span<const std::uint8_t> bytes) {
    auto result = readRenzData(bytes);
    if (const auto* error = std::get_if<RenzReadError>(&result)) {
        std::fprintf(stderr, "written file rejected at %zu: %s\n", error->offset,
                     describe(*error).c_str());
        FUZZ_CHECK(false);
    }
    auto entries = std::get<std::vector<RenzEntry>>(std::move(result));
    checkFileLayout(bytes, entries);
    return entries;
}

// The content with every line end taken out: what the lines together must hold.
std::string withoutLineEnds(std::string_view content) {
    std::string text;
    for (std::size_t i = 0; i < content.size(); ++i) {
        if (content[i] != '\n')
            text.push_back(content[i]);
        else if (i > 0 && content[i - 1] == '\r')
            text.pop_back();
    }
    return text;
}

void checkLines(std::string_view content, const LineList& lines) {
    const char* begin = content.data();
    const char* end = content.data() + content.size();
    const char* previousEnd = begin;
    std::string joined;
    for (std::string_view line : lines) {
        FUZZ_CHECK(!line.empty());
        FUZZ_CHECK(line.data() >= previousEnd && line.data() + line.size() <= end);
        FUZZ_CHECK(line.find('\n') == std::string_view::npos);
        FUZZ_CHECK(line.data() == begin || line.data()[-1] == '\n');
        const char* after = line.data() + line.size();
        FUZZ_CHECK(after == end || *after == '\n' ||
                   (*after == '\r' && after + 1 < end && after[1] == '\n'));
        previousEnd = after;
        joined.append(line);
    }
    FUZZ_CHECK(joined == withoutLineEnds(content));
}

// Supplier-table entries with fewer than two supplier characters first, then entries with two or
// more: enzymes of an accepted type, or entries kept for their supplier table.
void checkEnzymeList(const std::vector<REEnzyme>& enzymes) {
    std::size_t i = 0;
    while (i < enzymes.size() && characterCount(enzymes[i].vendors) < 2) {
        FUZZ_CHECK(!enzymes[i].vendorKeys.empty());
        ++i;
    }
    for (; i < enzymes.size(); ++i) {
        FUZZ_CHECK(isAcceptedEnzymeType(enzymes[i].type) || !enzymes[i].vendorKeys.empty());
        FUZZ_CHECK(characterCount(enzymes[i].vendors) >= 2);
    }
}

std::vector<REEnzyme> selection(const std::vector<REEnzyme>& enzymes, std::string_view code) {
    std::vector<REEnzyme> selected;
    for (const REEnzyme& enzyme : enzymes)
        if (containsCharacter(enzyme.vendors, code) ||
            (code == "*" && characterCount(enzyme.vendors) >= 2))
            selected.push_back(enzyme);
    return selected;
}

bool isAsciiText(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

void checkLimits(const BinaryREEnzyme& enzyme) {
    FUZZ_CHECK(enzyme.nameStr.size() <= maxNameBytes);
    FUZZ_CHECK(enzyme.commentStr.size() <= maxCommentCharacters);
    FUZZ_CHECK(enzyme.recognitionStr1.size() <= 32767 && enzyme.recognitionStr2.size() <= 32767);
    FUZZ_CHECK(enzyme.searchBin1.size() <= 32767 && enzyme.searchBin2.size() <= 32767);
    FUZZ_CHECK(isAsciiText(enzyme.nameStr) && isAsciiText(enzyme.commentStr));
    FUZZ_CHECK(isAsciiText(enzyme.recognitionStr1) && isAsciiText(enzyme.recognitionStr2));
}

std::string nameField(const std::string& name) {
    return name.substr(0, name.find('\0'));
}

// Serialises one selection and reads it back: the entries come out as written, in order.
// Returns the bytes, which are what the export must write for this selection.
std::vector<std::uint8_t> checkRoundTrip(const std::vector<REEnzyme>& selected) {
    std::vector<REEnzyme> writable;
    for (const REEnzyme& enzyme : selected)
        if (!renzRefusal(enzyme))
            writable.push_back(enzyme);
    const auto binaries = createBinaryEnzymes(writable);
    FUZZ_CHECK(binaries.size() == writable.size());
    auto bytes = createBinaryData(binaries);
    const auto entries = decodeCompletely(bytes);

    std::size_t next = 0;
    for (const BinaryREEnzyme& enzyme : binaries) {
        checkLimits(enzyme);
        FUZZ_CHECK(next < entries.size());
        const RenzEntry& first = entries[next++];
        FUZZ_CHECK(first.name == nameField(enzyme.nameStr));
        FUZZ_CHECK(first.keys == enzyme.keys1);
        FUZZ_CHECK(first.site == enzyme.recognitionStr1);
        FUZZ_CHECK(first.searchCodes == enzyme.searchBin1);
        FUZZ_CHECK(first.comment == enzyme.commentStr);
        if (enzyme.recognitionStr2.empty())
            continue;
        FUZZ_CHECK(next < entries.size());
        const RenzEntry& second = entries[next++];
        FUZZ_CHECK(second.name == first.name);
        FUZZ_CHECK(second.keys == enzyme.keys2);
        FUZZ_CHECK(second.site == enzyme.recognitionStr2);
        FUZZ_CHECK(second.searchCodes == enzyme.searchBin2);
        FUZZ_CHECK(second.comment.empty());
    }
    FUZZ_CHECK(next == entries.size());
    return bytes;
}

using FilesByName = std::map<std::string, std::vector<std::uint8_t>>;

// The files an export must leave: one per supplier with a selection, then the commercial file,
// named as exportFiles names them.
FilesByName expectedFiles(const std::vector<REEnzyme>& enzymes) {
    FilesByName files;
    for (const ExportFile& file : exportFiles(enzymes)) {
        const auto selected = selection(enzymes, file.code);
        if (!selected.empty())
            files[file.fileName] = checkRoundTrip(selected);
    }
    return files;
}

// Every file lands directly inside the output folder, holds what its selection serialises to and
// reads back whole; no other file is written.
void checkExport(const REBaseViewModel& model, const MemoryFileServices& files,
                 const FilesByName& expected) {
    FUZZ_CHECK(files.openAccesses == 0);
    FUZZ_CHECK(files.createdFolders.size() == 1);
    const Location& outputFolder = *files.createdFolders.begin();
    FUZZ_CHECK(model.exportedLocation() == path(outputFolder));
    FUZZ_CHECK(lastPathComponent(outputFolder) ==
               outputFolderName(model.reEnzymes().front().rebaseVersion, defaultNameLimit).name);
    FilesByName written;
    for (const auto& [location, bytes] : files.files) {
        FUZZ_CHECK(location.parent_path() == outputFolder);
        decodeCompletely(bytes);
        written[lastPathComponent(location)] = bytes;
    }
    FUZZ_CHECK(written == expected);
}

} // namespace
} // namespace cleavora::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace cleavora;
    using namespace cleavora::fuzzing;

    const std::string input(reinterpret_cast<const char*>(data), size);
    auto files = std::make_shared<MemoryFileServices>(inputFile, input, pickedFolder);
    std::vector<std::string> printed;
    REBaseViewModel model(ViewModelServices{
        files, [&printed](const Report& report) { printed.push_back(renderReport(report)); },
        nullptr});

    const ImportOutcome imported = model.readREBaseFile(inputFile);
    FUZZ_CHECK(files->openAccesses == 0);
    if (!isValidUtf8(input)) {
        FUZZ_CHECK(!imported.succeeded);
        FUZZ_CHECK(imported.failure && imported.failure->code == ReportCode::readFailed);
        FUZZ_CHECK(model.content().empty() && model.lines().empty());
        FUZZ_CHECK(model.reEnzymes().empty());
        FUZZ_CHECK(model.status() == initialStatus);
        return 0;
    }
    FUZZ_CHECK(imported.succeeded);
    FUZZ_CHECK(model.content() == input || model.content() == withoutByteOrderMark(input));
    checkLines(model.content(), model.lines());
    if (const auto difference = differenceFromNamedOperations(model, printed)) {
        std::fprintf(stderr, "the import and the named operations differ in %s\n",
                     difference->c_str());
        FUZZ_CHECK(false);
    }
    // Pieces of every size from one byte up, as the inputs vary.
    if (const auto difference = differenceInPieces(model, printed, 1 + size % 67)) {
        std::fprintf(stderr, "the import in pieces differs in %s\n", difference->c_str());
        FUZZ_CHECK(false);
    }
    checkEnzymeList(model.reEnzymes());
    FUZZ_CHECK(model.status() == importStatus(model.lines().size(), model.reEnzymes().size()));

    const ExportOutcome exported = model.exportRENZFiles(pickedFolder);
    if (model.reEnzymes().empty()) {
        // The window offers no export then; whatever the export does, it writes nothing.
        FUZZ_CHECK(files->files.empty() && files->openAccesses == 0);
        return 0;
    }
    FUZZ_CHECK(exported.result == ExportOutcome::Result::Completed);
    FUZZ_CHECK(exported.problems.empty());
    checkExport(model, *files, expectedFiles(model.reEnzymes()));
    return 0;
}
