// The import the window and the command line run, against the composition of the named
// operations, on texts that stress the rules of lines, entries and the enzyme list.

#include "ImportComparison.h"
#include "REBaseViewModel.h"
#include "ScriptedFileServices.h"
#include "rebase/EMBLReading.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace cleavora {
namespace {

using namespace std::string_literals;

// readREBaseFile of `text` on a fresh model; the difference from the named operations, if any.
std::optional<std::string> differenceOnImport(const std::string& text) {
    // Serves text whatever path is asked for, so the model never touches the disk.
    auto files = std::make_shared<testing::ScriptedFileServices>();
    files->servedText = text;
    std::vector<std::string> printed;
    REBaseViewModel model(ViewModelServices{
        .files = files,
        .report = [&printed](const Report& report) { printed.push_back(renderReport(report)); },
        .mainThread = nullptr});
    if (!model.readREBaseFile("/nowhere/rebase.txt").succeeded)
        return "the import failed";
    return fuzzing::differenceFromNamedOperations(model, printed);
}

// A header entry: a version line and two supplier lines, closed by //.
const std::string header = "CC   REBASE version 303\nCC   B=Thermo (10/22)\nCC   N=NEB\n//\n";

struct AwkwardText {
    const char* name;
    std::string text;
};

// Each text stresses one rule of lines, entries or the enzyme list; both tests below run over all
// of them. The NUL case uses the s suffix so the string keeps its embedded zero byte and what
// follows it.
const AwkwardText awkwardTexts[] = {
    {"empty", ""},
    {"line feeds only", "\n\n\n"},
    {"one entry without //", "ID   A\nET   R2\nCR   BN\n"},
    {"a header and entries",
     header + "ID   A\nET   R2\nPT   A\nCR   BN\n//\nID   B\nET   R2\nPT   A\nCR   N\n//\n"},
    {"CR LF line ends",
     "CC   REBASE version 1\r\nCC   B=X\r\n//\r\nID   A\r\nET   R2\r\nCR   BB\r\n//\r\n"},
    {"lone carriage returns", "ID   A\rET   R2\r\n//\nID   B\r\r\nET   R2\nCR   BN\r\n//"},
    {"a byte-order mark", "\xEF\xBB\xBFID   A\nET   R2\nCR   BN\n//\n"},
    {"no final line feed", header + "ID   A\nET   R2\nCR   BN\n//"},
    {"consecutive // lines", "//\n//\nID   A\n//\n//\n"},
    {"ID lines close entries", "ID   A\nET   R2\nCR   BN\nID   B\nET   R2\nCR   BN\n//\n"},
    {"one-character lines", "x\nID   A\n \nET   R2\nCR   BN\n//\n"},
    {"short lines", "CC\nCCx\nCC x\nID\nIDx\nET R2\n//\nID A\nET   R2\nCR   BN\n//\n"},
    {"a // line of more characters", "ID   A\nET   R2\nCR   BN\n//   trailing\n"},
    {"a // line inside the entry reports",
     "ID   A\nET   M2\n// \nCR   BN\n//\nID   B\nET   R2\n//x\nCR   BN\n//\n"},
    {"shifted and lower-case tags", " ID   A\nid   B\nET   R2\nCR   BN\n//\n"},
    {"a mark on the tag", "ID   A\nID\xCC\x81  B\nE\xCC\x81T  R2\nET   R2\nCR   BN\n//\n"},
    {"a two-byte tag and one-character lines of two bytes",
     "\xC3\x89T  R2\n\xC3\xA9\nID   A\nET   R2\nCR   BN\n//\n"},
    {"Unicode blanks around contents",
     "ID\xC2\xA0\xE2\x80\x83"
     "A\xE3\x80\x80\nET \t R2\t\nOS   Caf\xC3\xA9  \nCR   BN\n//\n"},
    {"supplier tables in enzyme entries",
     "ID   T1\nET   M\nCC   A=Alpha\nCR   .\n//\nID   E1\nET   R2\nCR   AB\n//\n"
     "ID   T2\nET   R2\nCC   C=Gamma\nCR   C\n//\nID   T3\nET   M\nCC   D=Delta\nCR   "
     "AD\n//\n"},
    {"repeated field lines: the last counts",
     "ID   A\nET   M2\nID   B\nET   R2\nPT   X\nPT   Y\nCR   NB\nCR   .\n//\n"
     "ID   C\nET   R2\nET   M2\nCR   BN\n//\nID   D\nET   R2\nPT   Y\nCR   .\nCR   BN\n//\n"},
    {"isoschizomers: same acronym, empty names, canonically equal prototypes",
     header + "ID   X\nET   R2\nPT   P\nCR   BN\n//\nID   X\nET   R2\nPT   P\nCR   BN\n//\n"
              "ID   Y\nET   R2\nPT   P\nCR   BN\n//\nID\nET   R2\nPT   P\nCR   BN\n//\n"
              "ID   K\nET   R2\nPT   Caf\xC3\xA9\nCR   BN\n//\n"
              "ID   \xE2\x84\xAApn\nET   R2\nPT   Cafe\xCC\x81\nCR   BN\n//\n"
              "ID   Q\nET   R3\nCR   BN\n//\nID   R\nET   IE\nCR   B\n//\n"},
    {"types and supplier counts",
     header + "ID   A\nET   r2\nCR   BN\n//\nID   B\nET   R2*\nCR   BN\n//\n"
              "ID   C\nET   RM2\nCR   e\xCC\x81\n//\nID   D\nET   R2\nCR   \xE2\x84\xAA"
              "B\n//\n"
              "ID   E\nET   R2 \nCR   BN\n//\nID   F\nET   R2\xCC\x81\nCR   BN\n//\n"},
    {"sites and versions",
     "CC   REBASE version  212\nCC   B==Example\nCC   B=(10/24) X\nCC   1=Y\nCC   B=\n//\n"
     "ID   A\nET   R2\nRS   GGATG, 9; CATCC, -5;\nRS   ?, ?;\nRS   ACGT, 40000;\nCR   "
     "BN\n//\n"},
    {"NUL bytes and control characters", "ID   A\0B\nET   R2\nCR   B\x01N\n//\n"s},
    {"a header after the entries", "ID   A\nET   R2\nCR   BN\n//\nCC   B=Late\n//\n"},
};

TEST(ImportPaths, AgreeOnAwkwardTexts) {
    for (const auto& c : awkwardTexts) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(differenceOnImport(c.text), std::nullopt);
    }
}

struct Imported {
    std::size_t lineCount = 0;
    std::optional<std::vector<REEnzyme>> enzymes;
    std::vector<std::string> printed;
    // The defaulted equality compares line count, the enzymes or their absence, and every printed
    // report in order.
    friend bool operator==(const Imported&, const Imported&) = default;
};

// The import of `text` in pieces of `size` bytes, or whole.
Imported importOf(std::string_view text, std::optional<std::size_t> size) {
    Imported result;
    const ReportSink collect = [&result](const Report& report) {
        result.printed.push_back(renderReport(report));
    };
    // With a size, the text goes through importInPieces in pieces of that many bytes; without one,
    // through importText as a whole.
    ImportedText imported =
        size ? fuzzing::importInPieces(text, *size, collect) : importText(text, collect, false);
    result.lineCount = imported.lineCount;
    result.enzymes = std::move(imported.enzymes);
    return result;
}

TEST(ImportPaths, PiecesOfAnySizeImportAsTheWholeText) {
    for (const auto& c : awkwardTexts) {
        SCOPED_TRACE(c.name);
        const Imported whole = importOf(c.text, std::nullopt);
        // Sizes run from 1 to one past the text's length, so the largest holds the whole text in
        // one piece; the empty text is tried with size 1 only.
        for (std::size_t size = 1; size <= c.text.size() + 1; ++size) {
            SCOPED_TRACE(size);
            // ASSERT_EQ ends the whole test at the first mismatch, so one broken rule reports a
            // single text and size.
            ASSERT_EQ(importOf(c.text, size), whole);
        }
    }
}

} // namespace
} // namespace cleavora
