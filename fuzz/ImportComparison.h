#pragma once

// The import as the window and the command line run it (readREBaseFile), against the composition
// of the named operations createLines -> createEMBLRecords -> parseEMBLRecords on the same
// content, and against the import of the content in pieces. They must agree on the lines, the
// records, the enzymes and every printed line.

#include "REBaseViewModel.h"
#include "rebase/EMBLReading.h"
#include "rebase/RecordList.h"
#include "rebase/Records.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace cleavora::fuzzing {

namespace comparison {

inline std::string escaped(std::string_view text) {
    std::string out = "\"";
    for (const char byte : text) {
        const auto code = static_cast<unsigned char>(byte);
        if (code < 0x20 || code == 0x7F || byte == '"' || byte == '\\') {
            static constexpr char hex[] = "0123456789ABCDEF";
            out += "\\x";
            out += hex[code >> 4];
            out += hex[code & 0xF];
        } else {
            out += byte;
        }
    }
    return out + '"';
}

inline std::string at(std::size_t index) {
    return " at " + std::to_string(index);
}

// The first field in which two enzymes differ, or an empty text.
inline std::string differingField(const REEnzyme& a, const REEnzyme& b) {
    const std::string isosA = a.isos.text();
    const std::string isosB = b.isos.text();
    const struct {
        const char* name;
        const std::string& a;
        const std::string& b;
    } texts[] = {{"acronym", a.acronym, b.acronym},
                 {"accession", a.accession, b.accession},
                 {"type", a.type, b.type},
                 {"organism", a.organism, b.organism},
                 {"comment", a.comment, b.comment},
                 {"vendors", a.vendors, b.vendors},
                 {"prototype", a.prototype, b.prototype},
                 {"isos", isosA, isosB},
                 {"rebaseVersion", a.rebaseVersion, b.rebaseVersion}};
    for (const auto& text : texts)
        if (text.a != text.b)
            return std::string(text.name) + " " + escaped(text.a) + " against " + escaped(text.b);
    if (a.sequences != b.sequences)
        return "sequences";
    if (a.vendorKeys != b.vendorKeys)
        return "vendorKeys";
    return {};
}

template <typename List, typename Describe>
std::optional<std::string> firstDifference(const char* what, const List& imported,
                                           const List& named, Describe&& describe) {
    if (imported.size() != named.size())
        return std::string(what) + ": " + std::to_string(imported.size()) + " against " +
               std::to_string(named.size());
    for (std::size_t i = 0; i < imported.size(); ++i)
        if (!(imported[i] == named[i]))
            return std::string(what) + at(i) + ": " + describe(imported[i], named[i]);
    return std::nullopt;
}

} // namespace comparison

// What the named operations give for the content `model` holds, against what its import left:
// the first difference in lines, records, enzymes or printed lines, described, or nothing when
// they agree. `printed` holds the lines the import printed. The model must have been fresh before
// that import, so that a text without records leaves it without enzymes.
inline std::optional<std::string>
differenceFromNamedOperations(const REBaseViewModel& model,
                              const std::vector<std::string>& printed) {
    using namespace comparison;
    const LineList lines = createLines(model.content());
    const std::vector<EMBLRecord> records = createEMBLRecords(lines);
    std::vector<std::string> namedPrinted;
    const std::vector<REEnzyme> enzymes =
        records.empty() ? std::vector<REEnzyme>{}
                        : parseEMBLRecords(records, [&namedPrinted](const Report& report) {
                              namedPrinted.push_back(renderReport(report));
                          });

    const auto lineText = [](std::string_view a, std::string_view b) {
        return escaped(a) + " against " + escaped(b);
    };
    const std::vector<std::string_view> importedLines(model.lines().begin(), model.lines().end());
    const std::vector<std::string_view> namedLines(lines.begin(), lines.end());
    if (auto difference = firstDifference("lines", importedLines, namedLines, lineText))
        return difference;
    const auto recordText = [](const EMBLRecord& a, const EMBLRecord& b) {
        return std::to_string(a.lines.size()) + " lines against " + std::to_string(b.lines.size());
    };
    if (auto difference =
            firstDifference("records", model.createEMBLRecords(), records, recordText))
        return difference;
    if (auto difference = firstDifference("enzymes", model.reEnzymes(), enzymes, differingField))
        return difference;
    const auto printedText = [](const std::string& a, const std::string& b) {
        return escaped(a) + " against " + escaped(b);
    };
    return firstDifference("printed lines", printed, namedPrinted, printedText);
}

// The import of `content` by TextImport, handed over in pieces of `pieceSize` bytes as the file
// layer hands them on: what one piece leaves untaken begins the next.
inline ImportedText importInPieces(std::string_view content, std::size_t pieceSize,
                                   const ReportSink& report) {
    TextImport import(report);
    std::string piece;
    for (std::size_t next = 0;;) {
        piece.append(content.substr(next, pieceSize));
        next += pieceSize;
        if (next >= content.size())
            break;
        piece.erase(0, import.take(piece));
    }
    return std::move(import).finish(piece);
}

// What importInPieces gives for the content `model` holds, against what the import left: the first
// difference in the line count, enzymes or printed lines, or nothing.
inline std::optional<std::string> differenceInPieces(const REBaseViewModel& model,
                                                     const std::vector<std::string>& printed,
                                                     std::size_t pieceSize) {
    using namespace comparison;
    std::vector<std::string> piecesPrinted;
    const ImportedText imported =
        importInPieces(model.content(), pieceSize, [&piecesPrinted](const Report& report) {
            piecesPrinted.push_back(renderReport(report));
        });
    if (imported.lineCount != model.lines().size())
        return "line count " + std::to_string(imported.lineCount) + " against " +
               std::to_string(model.lines().size());
    const std::vector<REEnzyme> none;
    if (auto difference = firstDifference("enzymes in pieces", imported.enzymes.value_or(none),
                                          model.reEnzymes(), differingField))
        return difference;
    const auto printedText = [](const std::string& a, const std::string& b) {
        return escaped(a) + " against " + escaped(b);
    };
    return firstDifference("printed lines in pieces", piecesPrinted, printed, printedText);
}

} // namespace cleavora::fuzzing
