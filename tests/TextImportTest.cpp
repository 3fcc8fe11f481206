/*
 * Tests how imported text turns into lines, records and view-model state. `createLines` splits
 * content at line feeds into a `LineList` of views into that content. `createEMBLRecords` groups
 * those lines into tagged records. `REBaseViewModel` ties the steps together: it takes a chooser
 * result, asks the scripted file services for access, reads the text, removes a byte order mark,
 * and stores content, lines, enzymes and a status line. The `Import` fixture records what the
 * model prints and how often it notifies, so each test can check that a failed import leaves the
 * earlier state untouched.
 */
#include "TextImport.h"
#include "REBaseViewModel.h"
#include "ScriptedFileServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <unistd.h>
#include <vector>

namespace cleavora {
namespace {

using testing::ScriptedFileServices;

// Records as text: each record in brackets, its lines "tag=contents" joined by "|".
std::string describe(const std::vector<EMBLRecord>& records) {
    // Brackets mark the record boundaries, so an empty record still shows up as "[]" and stays
    // distinct from having no record.
    std::string text;
    for (const auto& record : records) {
        text += '[';
        for (std::size_t i = 0; i < record.lines.size(); ++i) {
            if (i > 0)
                text += '|';
            text += record.lines[i].tag + '=' + record.lines[i].contents;
        }
        text += ']';
    }
    return text;
}

// Copies the views into strings so that gtest compares and prints the text itself.
std::vector<std::string> asStrings(const LineList& lines) {
    return {lines.begin(), lines.end()};
}

// The lines of `text` by the plainest reading of the rule.
std::vector<std::string> split(std::string_view text) {
    // Serves as the reference split. It cuts at each LF, drops one CR that sits right before that
    // LF, and skips pieces that end up empty.
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t feed = text.find('\n'); feed != std::string_view::npos;
         start = feed + 1, feed = text.find('\n', start)) {
        std::string line(text.substr(start, feed - start));
        // Only a single CR before the LF is removed. For example, "A\r\r\n" gives "A\r".
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty())
            lines.push_back(line);
    }
    // A trailing piece with no LF is kept exactly as it is, CRs included. For example, "\n\r"
    // gives "\r".
    if (start < text.size())
        lines.emplace_back(text.substr(start));
    return lines;
}

TEST(CreateLines, CutsAtLineFeedsAndDropsEmptyPieces) {
    static const struct {
        std::string content;
        std::vector<std::string> lines;
    } cases[] = {
        {"", {}},
        {"\n\n\n", {}},
        {"ID   A", {"ID   A"}},
        {"ID   A\nET   R2\n", {"ID   A", "ET   R2"}},
        {"\n\nID   A\n\n\nET   R2", {"ID   A", "ET   R2"}},
        {"  \n", {"  "}},
        // A carriage return before a line feed ends the line with it.
        {"ID   A\r\nET   R2\r\n", {"ID   A", "ET   R2"}},
        {"\r\n\r\nID\r\n", {"ID"}},
        {"ID   A\r\r\nET", {"ID   A\r", "ET"}},
        // A lone carriage return separates nothing.
        {"ID   A\rET   R2\r", {"ID   A\rET   R2\r"}},
        {"\r", {"\r"}},
        {"\n\r", {"\r"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.content));
        EXPECT_EQ(asStrings(createLines(c.content)), c.lines);
    }
}

// Every text of up to eight bytes drawn from "a", "\r" and "\n", against a plain split: the list
// keeps where lines start and finds where they end, so every arrangement of line ends counts.
TEST(CreateLines, AgreesWithAPlainSplitOnEveryShortTextOfLineEnds) {
    std::string text;
    std::size_t texts = 0;
    // The lambda takes itself as a parameter so it can recurse. Each call pushes a byte, recurses
    // and pops it, so `text` always holds exactly the current path of the depth-first walk.
    const auto visit = [&](const auto& self, std::size_t length) -> void {
        ++texts;
        ASSERT_EQ(asStrings(createLines(text)), split(text)) << ::testing::PrintToString(text);
        if (length == 8)
            return;
        for (const char byte : {'a', '\r', '\n'}) {
            text.push_back(byte);
            self(self, length + 1);
            text.pop_back();
        }
    };
    visit(visit, 0);
    // The sum 3^0 + … + 3^8 equals (3^9 − 1) / 2 = 9841, one check for each text of each length
    // from 0 to 8.
    EXPECT_EQ(texts, 9841U); // 3^0 + 3^1 + ... + 3^8
}

// Long texts are searched many bytes at a time: line ends at every place in and across those
// blocks, in texts of every length up to a few blocks.
TEST(CreateLines, AgreesWithAPlainSplitOnLongTexts) {
    // A linear congruential generator with a fixed seed gives the same texts on every run. The
    // shift drops the low bits, which cycle quickly in a generator with a power-of-two modulus.
    std::uint32_t state = 1;
    const auto next = [&state] {
        state = state * 1664525U + 1013904223U;
        return state >> 8;
    };
    for (std::size_t length = 0; length <= 300; ++length) {
        for (int variant = 0; variant < 20; ++variant) {
            std::string text;
            for (std::size_t i = 0; i < length; ++i) {
                // One draw in sixteen gives LF and one gives CR, so most bytes are 'a'. The loops
                // cover 301 lengths with 20 texts each, 6020 texts in all.
                const std::uint32_t draw = next() % 16;
                text.push_back(draw == 0 ? '\n' : draw == 1 ? '\r' : 'a');
            }
            ASSERT_EQ(asStrings(createLines(text)), split(text)) << ::testing::PrintToString(text);
        }
    }
}

// Checks that a `LineList` has random-access iterators, works with ranges algorithms and has a
// size. Equality compares the line text, and a default list is empty.
TEST(CreateLines, TheListReadsLikeAnArrayOfSlices) {
    const std::string content = "ID   A\nET   R2\r\nCC   x\n";
    const LineList lines = createLines(content);
    ASSERT_EQ(lines.size(), 3U);
    EXPECT_EQ(std::ranges::distance(lines.begin(), lines.end()), 3);
    EXPECT_EQ(lines.begin()[2], "CC   x");
    EXPECT_EQ(*(lines.end() - 2), "ET   R2");
    EXPECT_EQ(std::ranges::find(lines, "ET   R2") - lines.begin(), 1);

    const std::string copy = content;
    // `copy` lives in different storage, yet its list compares equal. This shows that equality
    // goes by contents, not by pointers.
    EXPECT_EQ(createLines(copy), lines);
    EXPECT_FALSE(createLines("ID   A\nET   R2\n") == lines);
    EXPECT_TRUE(LineList{}.empty());
}

TEST(CreateLines, LinesAreSlicesOfTheContent) {
    const std::string content = "CC   x\r\nID   y\n";
    const auto lines = createLines(content);
    ASSERT_EQ(lines.size(), 2U);
    // The slices point into `content` itself. The second line begins after the eight bytes of "CC
    // x\r\n".
    EXPECT_EQ(lines[0].data(), content.data());
    EXPECT_EQ(lines[1].data(), content.data() + 8);
}

// Only one mark at the very start is removed. A two-byte prefix of the mark, a mark later in the
// text, or a second mark all stay.
TEST(ByteOrderMark, OnlyALeadingMarkIsRemoved) {
    EXPECT_EQ(withoutByteOrderMark("\xEF\xBB\xBFID   A"), "ID   A");
    EXPECT_EQ(withoutByteOrderMark("\xEF\xBB\xBF"), "");
    EXPECT_EQ(withoutByteOrderMark("ID\xEF\xBB\xBF"), "ID\xEF\xBB\xBF");
    EXPECT_EQ(withoutByteOrderMark("\xEF\xBB"), "\xEF\xBB");
    EXPECT_EQ(withoutByteOrderMark("\xEF\xBB\xBF\xEF\xBB\xBF"), "\xEF\xBB\xBF");
}

// Lines before the first ID line form a header record. An ID line or "//" closes the pending
// record, and a record still open at the end is dropped. The tag is the first two characters. In a
// line of at least four characters, the contents are everything from the third character on,
// trimmed. An ID line keeps whatever follows its tag. A one-character line closes a pending
// record, or is skipped when no record is pending.
TEST(CreateEMBLRecords, GroupsLinesIntoEntries) {
    static const struct {
        const char* name;
        std::vector<std::string_view> lines;
        std::string records;
    } cases[] = {
        {"no lines", {}, ""},
        {"header closed by the first ID, entry by //",
         {"CC   REBASE version 303", "CC   B=Thermo (10/22)", "ID   EcoRI", "ET   R2", "//"},
         "[CC=REBASE version 303|CC=B=Thermo (10/22)][ID=EcoRI|ET=R2]"},
        {"without //, the last entry is dropped",
         {"ID   A", "ET   R2", "ID   B", "ET   R2"},
         "[ID=A|ET=R2]"},
        {"// closes also an empty entry", {"ID   A", "//", "//", "ID   B", "//"}, "[ID=A][][ID=B]"},
        {"a leading // gives an empty record", {"//"}, "[]"},
        {"short lines keep their tag, contents need 4 characters",
         {"CC", "CCx", "CC x", "ET R2", "//"},
         "[CC=|CC=|CC=x|ET=R2]"},
        {"an ID line keeps what follows its tag", {"IDx", "//", "ID", "//"}, "[ID=x][ID=]"},
        {"contents are trimmed",
         {"OS   Escherichia coli RY13   ", "//"},
         "[OS=Escherichia coli RY13]"},
        {"tabs, other blanks and line ends are trimmed too",
         {"OS \t Caf\u00E9\u00A0", "RS   \u00A0GAATTC;\r", "//"},
         "[OS=Caf\u00E9|RS=GAATTC;]"},
        {"a leading blank shifts the tag", {" ID   A", "ID   B", "//"}, "[ I=D   A][ID=B]"},
        {"tags are case-sensitive", {"id   A", "ID   B", "//"}, "[id=A][ID=B]"},
        {"// needs only its two characters", {"ID   A", "//   trailing", "ET   R2"}, "[ID=A]"},
        {"a one-character line closes the entry",
         {"ID   A", " ", "ET   R2", "//"},
         "[ID=A][ET=R2]"},
        {"a one-character line with nothing pending is skipped", {"x", "ID   A", "//"}, "[ID=A]"},
        {"a carriage return counts as a character", {"C\r", "CC\r", "//"}, "[C\r=|CC=]"},
        {"later entries with fewer and shorter lines",
         {"ID   Long1", "OS   An organism name of many characters", "RS   GAATTC, 1;", "//",
          "ID   B", "OS   Short", "//", "//", "ID   C", "//"},
         "[ID=Long1|OS=An organism name of many characters|RS=GAATTC, 1;][ID=B|OS=Short][][ID=C]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(describe(createEMBLRecords(c.lines)), c.records);
    }
}

TEST(CreateEMBLRecords, CountsCharactersNotBytes) {
    static const struct {
        const char* name;
        std::vector<std::string_view> lines;
        std::string records;
    } cases[] = {
        // "e" and a combining acute accent are one character: the line has 3.
        {"3 characters in 5 bytes", {"CCe\u0301", "//"}, "[CC=]"},
        {"4 characters", {"CC e\u0301", "//"}, "[CC=e\u0301]"},
        // The accent joins the D: the tag is not "ID".
        {"a mark on the tag", {"ID   A", "ID\u0301  B", "//"}, "[ID=A|ID\u0301=B]"},
        {"a two-byte character in the tag", {"\u00C9T  R2", "//"}, "[\u00C9T=R2]"},
        {"a one-character line of two bytes",
         {"ID   A", "\u00E9", "ET   R2", "//"},
         "[ID=A][ET=R2]"},
        {"Unicode white space is trimmed", {"OS\u00A0\u2003Name\u3000", "//"}, "[OS=Name]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(describe(createEMBLRecords(c.lines)), c.records);
    }
}

TEST(ImportStatus, ReadsTheCounts) {
    // The wording is the same for every count: 1 also reads "1 lines".
    EXPECT_EQ(importStatus(0, 0), "File contains 0 lines and 0 enzyme records");
    EXPECT_EQ(importStatus(1, 1), "File contains 1 lines and 1 enzyme records");
    EXPECT_EQ(importStatus(221063, 641), "File contains 221063 lines and 641 enzyme records");
}

// A view model over scripted file services, with its printed lines and notifications recorded.
class Import : public ::testing::Test {
protected:
    // Every change notification bumps the counter, so tests can check how many changes an import
    // announced.
    Import() {
        static_cast<void>(model.subscribe([this] { ++notifications; }));
    }

    // The services are shared with the model. Tests set what the model will be served, or refused,
    // and afterwards read the start, stop and operation counts.
    std::shared_ptr<ScriptedFileServices> files = std::make_shared<ScriptedFileServices>();
    std::vector<std::string> printed;
    // Members are built in declaration order. `files` and `printed` come before `model`, so they
    // already exist when the model's initializer takes `files` and captures `printed`.
    REBaseViewModel model{ViewModelServices{
        .files = files,
        .report = [this](const Report& report) { printed.push_back(renderReport(report)); },
        .mainThread = nullptr}};
    int notifications = 0;
    const Location location{"/nowhere/rebase.txt"};

    // Puts the model in a known state that a failing import must leave alone.
    void importEarlier() {
        // Sets content, lines, three default enzymes and a status. The notification count is then
        // reset, so the zero that `expectEarlierState` checks counts only what the import itself
        // notified.
        model.setContent("CC   earlier");
        model.createLines();
        model.setREEnzymes({REEnzyme{}, REEnzyme{}, REEnzyme{}});
        model.setStatus("earlier status");
        notifications = 0;
    }

    void expectEarlierState() {
        EXPECT_EQ(model.content(), "CC   earlier");
        EXPECT_EQ(asStrings(model.lines()), std::vector<std::string>{"CC   earlier"});
        EXPECT_EQ(model.reEnzymes().size(), 3U);
        EXPECT_EQ(model.status(), "earlier status");
        EXPECT_EQ(notifications, 0);
    }
};

TEST_F(Import, AChooserErrorIsPrintedAndChangesNothing) {
    importEarlier();
    // A chooser error fails before any access is asked for, so `startCalls` stays 0. The reason is
    // printed after a fixed prefix.
    const auto outcome = model.handleImportResult(FileError{"The operation was cancelled."});
    EXPECT_FALSE(outcome.succeeded);
    ASSERT_TRUE(outcome.failure);
    EXPECT_EQ(outcome.failure->code, ReportCode::importChooserFailed);
    EXPECT_EQ(printed,
              std::vector<std::string>{"Failed to import file: The operation was cancelled."});
    EXPECT_EQ(files->startCalls, 0);
    expectEarlierState();
}

TEST_F(Import, RefusedAccessDoesNothingAtAll) {
    importEarlier();
    files->grantAccess = false;
    files->servedText = "ID   A\n//\n";
    // When access is refused, the import neither succeeds nor reports a failure, and nothing is
    // printed. Access was never granted, so nothing is stopped, and no file operation runs.
    const auto outcome = model.handleImportResult(location);
    EXPECT_FALSE(outcome.succeeded);
    EXPECT_FALSE(outcome.failure);
    EXPECT_TRUE(printed.empty());
    EXPECT_EQ(files->startCalls, 1);
    EXPECT_EQ(files->stopCalls, 0);
    EXPECT_EQ(files->operations, 0);
    expectEarlierState();
}

TEST_F(Import, AReadFailureIsPrintedAndEndsAccess) {
    importEarlier();
    files->readFailure = "The file couldn\u2019t be opened.";
    // The read fails after access was started. Access is still stopped exactly once, and the
    // failure is printed.
    const auto outcome = model.readREBaseFile(location);
    EXPECT_FALSE(outcome.succeeded);
    ASSERT_TRUE(outcome.failure);
    EXPECT_EQ(outcome.failure->code, ReportCode::readFailed);
    EXPECT_EQ(printed,
              std::vector<std::string>{"Failed to read file: The file couldn\u2019t be opened."});
    EXPECT_EQ(files->startCalls, 1);
    EXPECT_EQ(files->stopCalls, 1);
    expectEarlierState();
}

TEST_F(Import, TextThatIsNotUtf8IsAReadFailure) {
    // The folder name includes the process id, so that runs in separate processes do not share the
    // folder.
    const auto folder =
        std::filesystem::temp_directory_path() / ("cleavora-import-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto file = folder / "latin1.txt";
    // These bytes are written raw and do not form valid UTF-8.
    std::ofstream(file, std::ios::binary) << "ID   Caf\xE9I\n//\n";
    importEarlier();

    const auto outcome = model.handleImportResult(file);
    // The folder is removed before any ASSERT can return early, so it is never left behind.
    std::filesystem::remove_all(folder);
    EXPECT_FALSE(outcome.succeeded);
    ASSERT_TRUE(outcome.failure);
    EXPECT_EQ(outcome.failure->code, ReportCode::readFailed);
    EXPECT_FALSE(outcome.failure->reason.empty());
    EXPECT_EQ(printed, std::vector<std::string>{renderReport(*outcome.failure)});
    EXPECT_EQ(files->stopCalls, 1);
    expectEarlierState();
}

TEST_F(Import, ATextWithoutRecordsKeepsTheEnzymes) {
    importEarlier();
    files->servedText = "CC   only a header\nCC   and no end\n";
    // There is no "//", so no record is completed and the three earlier enzymes stay. Content and
    // lines are still replaced, and the status pairs the new 2 lines with the old 3 enzymes.
    const auto outcome = model.readREBaseFile(location);
    EXPECT_TRUE(outcome.succeeded);
    EXPECT_FALSE(outcome.foundEntries);
    EXPECT_TRUE(printed.empty());
    EXPECT_EQ(model.content(), *files->servedText);
    EXPECT_EQ(model.lines().size(), 2U);
    EXPECT_EQ(model.reEnzymes().size(), 3U);
    EXPECT_EQ(model.status(), "File contains 2 lines and 3 enzyme records");
    EXPECT_EQ(notifications, 2); // content and lines
    EXPECT_EQ(files->startCalls, 1);
    EXPECT_EQ(files->stopCalls, 1);
}

TEST_F(Import, AnEmptyFileOnAFreshModelReportsZeroes) {
    files->servedText = "";
    EXPECT_TRUE(model.readREBaseFile(location).succeeded);
    EXPECT_EQ(model.content(), "");
    EXPECT_TRUE(model.lines().empty());
    EXPECT_EQ(model.status(), "File contains 0 lines and 0 enzyme records");
}

TEST_F(Import, ARecordReplacesTheEnzymesWithTheParsedList) {
    importEarlier();
    files->servedText = "CC   B=Supplier (1/23)\nID   AbcI\nET   R2\nCR   BB\n//\n";
    // A completed record replaces the enzyme list. The status counts the five lines of the served
    // text.
    const auto outcome = model.readREBaseFile(location);
    EXPECT_TRUE(outcome.succeeded);
    EXPECT_TRUE(outcome.foundEntries);
    EXPECT_EQ(notifications, 4); // content, lines, enzymes, release
    ASSERT_FALSE(model.reEnzymes().empty());
    EXPECT_EQ(model.reEnzymes().back().acronym, "AbcI");
    EXPECT_EQ(model.status(), importStatus(5, model.reEnzymes().size()));
    EXPECT_EQ(files->stopCalls, 1);
}

TEST_F(Import, AByteOrderMarkIsNotPartOfTheContent) {
    files->servedText = "\xEF\xBB\xBF"
                        "ID   A\n//\n";
    // The mark is removed before the content is stored, so neither the content nor the parsed
    // records see it.
    EXPECT_TRUE(model.readREBaseFile(location).succeeded);
    EXPECT_EQ(model.content(), "ID   A\n//\n");
    EXPECT_EQ(describe(model.createEMBLRecords()), "[ID=A]");
}

TEST(ImportLineEnds, ACrLfFileImportsLikeItsLfForm) {
    const std::string lf = "CC   REBASE version 303\nCC   B=Supplier (1/23)\n\n"
                           "ID   AbcI\nET   R2\nOS   Some organism  \nCR   BB\n//\n";
    std::string crlf;
    // Each LF becomes CRLF, while every other byte stays as it is.
    for (const char c : lf)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);

    auto import = [](const std::string& text) {
        auto files = std::make_shared<ScriptedFileServices>();
        files->servedText = text;
        auto model = std::make_unique<REBaseViewModel>(
            ViewModelServices{.files = files, .report = printReport, .mainThread = nullptr});
        static_cast<void>(model->readREBaseFile("/nowhere/rebase.txt"));
        return model;
    };
    const auto fromLf = import(lf);
    const auto fromCrLf = import(crlf);
    // The content keeps its CRs, yet the lines, records and status match the LF form. There are 7
    // lines because the blank one is dropped from the 8 line ends.
    EXPECT_EQ(fromCrLf->content(), crlf);
    EXPECT_EQ(asStrings(fromCrLf->lines()), asStrings(fromLf->lines()));
    EXPECT_EQ(describe(fromCrLf->createEMBLRecords()), describe(fromLf->createEMBLRecords()));
    EXPECT_EQ(fromCrLf->status(), fromLf->status());
    EXPECT_EQ(fromLf->lines().size(), 7U);
}

TEST(ImportWithoutLines, CountsTheLinesAndKeepsTheSameList) {
    const std::string text = "CC   REBASE version 303\r\nCC   B=Supplier (1/23)\r\n\r\n"
                             "ID   AbcI\r\nET   R2\r\nCR   B.\r\n//\r\nID   DefI\r\n";
    // `keepLines` chooses whether the model stores the line list or only counts the lines.
    auto import = [&text](bool keepLines) {
        auto files = std::make_shared<ScriptedFileServices>();
        files->servedText = text;
        auto model = std::make_unique<REBaseViewModel>(ViewModelServices{
            .files = files, .report = printReport, .mainThread = nullptr, .keepLines = keepLines});
        static_cast<void>(model->readREBaseFile("/nowhere/rebase.txt"));
        return model;
    };
    const auto kept = import(true);
    const auto counted = import(false);
    // The blank line is skipped, leaving 7 lines. DefI has no closing "//", so it is dropped, and
    // the last enzyme is AbcI in both models.
    EXPECT_EQ(counted->status(), "File contains 7 lines and 2 enzyme records");
    EXPECT_EQ(counted->status(), kept->status());
    EXPECT_TRUE(counted->lines().empty());
    EXPECT_EQ(counted->reEnzymes().size(), kept->reEnzymes().size());
    EXPECT_EQ(counted->reEnzymes().back().acronym, "AbcI");
}

} // namespace
} // namespace cleavora
