// Hostile and broken input through the real import and export: files that are not text, lines
// and tables far beyond anything REBASE ships, numbers at the edges of their fields, and names that
// try to leave the output folder. Each has a defined outcome; none may crash, hang, take
// unbounded memory or write outside the output folder.

#include "REBaseViewModel.h"
#include "rebase/EMBLReading.h"
#include "renz/RenzReader.h"

#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <unistd.h>
#include <utility>
#include <variant>
#include <vector>

namespace cleavora {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using Result = ExportOutcome::Result;

using testing::TemporaryFolder;

// istreambuf_iterator reads raw bytes with no whitespace skipping, and binary mode prevents
// newline translation, so the bytes match the file exactly.
Bytes readBytes(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

// Every path below `root`, relative to it.
std::set<std::string> tree(const fs::path& root) {
    std::set<std::string> paths;
    // Folders are listed as well as files, so an extra empty folder also shows up in the set.
    for (const auto& entry : fs::recursive_directory_iterator(root))
        paths.insert(fs::relative(entry.path(), root).string());
    return paths;
}

// A file the reader rejects fails the test but returns no entries. The test then goes on, and its
// later size checks fail instead of indexing past the end.
std::vector<RenzEntry> decode(const Bytes& bytes) {
    auto result = readRenzData(bytes);
    if (const auto* error = std::get_if<RenzReadError>(&result)) {
        ADD_FAILURE() << "unreadable RENZ file at " << error->offset << ": " << describe(*error);
        return {};
    }
    return std::get<std::vector<RenzEntry>>(std::move(result));
}

std::vector<std::string> namesOf(const std::vector<RenzEntry>& entries) {
    std::vector<std::string> names;
    for (const RenzEntry& entry : entries)
        names.push_back(entry.name);
    return names;
}

// The peak resident memory of this process since the last reset, in bytes.
void resetPeakMemory() {
    // On Linux, writing 5 to clear_refs resets the peak resident size that VmHWM reports, so the
    // next reading covers only what runs after this call.
    std::ofstream("/proc/self/clear_refs") << "5";
}
std::size_t peakMemory() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmHWM:"))
            return std::stoull(line.substr(6)) * 1024;
    return 0;
}

// A header naming two suppliers and one enzyme sold by B; the import gives two records, as the
// first test asserts.
const std::string validDatabase = "CC   REBASE version 500\n"
                                  "CC   B=Beta Labs (1/20)\n"
                                  "CC   N=New Labs\n"
                                  "//\n"
                                  "ID   EcoRI\n"
                                  "ET   R2\n"
                                  "OS   Escherichia coli RY13\n"
                                  "PT   EcoRI\n"
                                  "RS   GAATTC, 1;\n"
                                  "CR   BN.\n"
                                  "//\n";

// Imports from real files and exports into a real folder, printing into a list.
class BadInput : public ::testing::Test {
protected:
    // The report callback captures printed_ and reports_ by reference. They are declared before
    // model_, so they already exist when model_ is constructed.
    BadInput() : model_(servicesKeeping(printed_, reports_)) {}

    static ViewModelServices servicesKeeping(std::vector<std::string>& lines,
                                             std::vector<Report>& reports) {
        ViewModelServices services;
        // Each report is kept both rendered and whole, so a test can compare the exact text or
        // inspect single fields.
        services.report = [&lines, &reports](const Report& report) {
            lines.push_back(renderReport(report));
            reports.push_back(report);
        };
        return services;
    }

    fs::path writeInput(const std::string& bytes) {
        // The counter gives every input its own file, so a later import never overwrites an
        // earlier one.
        const fs::path file = scratch_.path() / ("input-" + std::to_string(++inputs_) + ".txt");
        std::ofstream(file, std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return file;
    }

    ImportOutcome import(const std::string& bytes) {
        return model_.readREBaseFile(writeInput(bytes));
    }

    // Exports into a fresh picked folder; returns the output folder's files by name.
    std::map<std::string, Bytes> exportFiles(ExportOutcome* outcome = nullptr) {
        // A new picked folder for each export, so files from earlier exports never mix into the
        // result.
        const fs::path picked = scratch_.path() / ("picked-" + std::to_string(++exports_));
        fs::create_directories(picked);
        const ExportOutcome done = model_.exportRENZFiles(picked);
        if (outcome)
            *outcome = done;
        std::map<std::string, Bytes> files;
        // One output folder with files directly inside it, nothing else.
        for (const std::string& inside : tree(picked)) {
            const fs::path entry = picked / inside;
            const fs::path relative(inside);
            // Depth counts path components. The output folder itself has depth 1 and its files
            // depth 2; anything deeper, or a depth-1 entry that is not a folder, fails the
            // expectation.
            const auto depth = std::distance(relative.begin(), relative.end());
            EXPECT_TRUE(depth == 1 ? fs::is_directory(entry)
                                   : depth == 2 && fs::is_regular_file(entry))
                << inside;
            if (depth == 2)
                files[entry.filename().string()] = readBytes(entry);
        }
        return files;
    }

    // The reports of `code` made so far.
    std::vector<Report> reportsOf(ReportCode code) const {
        std::vector<Report> found;
        std::ranges::copy_if(reports_, std::back_inserter(found),
                             [code](const Report& report) { return report.code == code; });
        return found;
    }

    bool skipped(const std::string& enzyme) const {
        return std::ranges::any_of(reportsOf(ReportCode::enzymeSkipped),
                                   [&](const Report& report) { return report.enzyme == enzyme; });
    }

    TemporaryFolder scratch_;
    std::vector<std::string> printed_;
    std::vector<Report> reports_;
    REBaseViewModel model_;
    int inputs_ = 0;
    int exports_ = 0;
};

TEST_F(BadInput, FilesThatAreNotUtf8AreRefusedAndChangeNothing) {
    // The binary case is built with an explicit length of 19 so its zero bytes are not cut off at
    // the first one.
    static const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"a binary file", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe\x80", 19)},
        {"invalid UTF-8 at the start", "\xC3(" + validDatabase},
        {"invalid UTF-8 in the middle",
         validDatabase.substr(0, 40) + "\xFF" + validDatabase.substr(40)},
        {"invalid UTF-8 at the end", validDatabase + "\xE2\x82"},
        {"an overlong form", validDatabase + "CC   \xC0\xAF\n"},
        {"a surrogate", validDatabase + "CC   \xED\xA0\x80\n"},
        {"a code point beyond U+10FFFF", validDatabase + "CC   \xF4\x90\x80\x80\n"},
    };
    // A good import comes first, so each refusal can be shown to leave the previous content,
    // lines, record count and status as they were.
    ASSERT_TRUE(import(validDatabase).succeeded);
    const std::string content(model_.content());
    const LineList lines = model_.lines();
    const std::size_t enzymes = model_.reEnzymes().size();
    const std::string status = model_.status();
    ASSERT_EQ(enzymes, 2u);

    for (const auto& bad : cases) {
        SCOPED_TRACE(bad.what);
        // Cleared for each case, so exactly one printed line is expected: the rendered failure.
        printed_.clear();
        const ImportOutcome outcome = import(bad.bytes);
        EXPECT_FALSE(outcome.succeeded);
        ASSERT_TRUE(outcome.failure);
        EXPECT_EQ(outcome.failure->code, ReportCode::readFailed);
        EXPECT_EQ(printed_, std::vector<std::string>{renderReport(*outcome.failure)});
        EXPECT_EQ(model_.content(), content);
        EXPECT_EQ(model_.lines(), lines);
        EXPECT_EQ(model_.reEnzymes().size(), enzymes);
        EXPECT_EQ(model_.status(), status);
    }
}

TEST_F(BadInput, NulBytesInsideLinesAreCharactersLikeAnyOther) {
    using namespace std::string_literals;
    // The s suffix makes a std::string of the full literal, keeping the zero bytes that a plain C
    // string would stop at.
    const std::string text = "CC   REBASE version 501\n"
                             "CC   B=Be\0ta Labs\n"
                             "//\n"
                             "ID   Eco\0RI\n"
                             "ET   R2\n"
                             "RS   GAA\0TTC, 1;\n"
                             "CR   BN\0.\n"
                             "//\n"s;
    ASSERT_TRUE(import(text).succeeded);
    ASSERT_EQ(model_.reEnzymes().size(), 2u);
    EXPECT_EQ(model_.reEnzymes()[1].acronym, "Eco\0RI"s);

    // Only B's file and the combined file appear, and both hold the same entry. The zero byte in
    // B's name becomes an underscore in the file name.
    const auto files = exportFiles();
    ASSERT_EQ(files.size(), 2u);
    ASSERT_TRUE(files.contains("Be_ta Labs.renz"));
    const Bytes& file = files.at("All Commercial Enzymes.renz");
    EXPECT_EQ(file, files.at("Be_ta Labs.renz"));
    const auto entries = decode(file);
    ASSERT_EQ(entries.size(), 1u);
    // The name field holds the whole name; a reader that stops at the first zero byte sees "Eco".
    EXPECT_EQ(std::string(file.begin() + 6, file.begin() + 12), "Eco\0RI"s);
    EXPECT_EQ(entries[0].name, "Eco");
    EXPECT_EQ(entries[0].site, "GAA\0TTC"s);
    EXPECT_EQ(entries[0].searchCodes, (std::vector<std::uint8_t>{4, 1, 1, 8, 8, 2}));
}

TEST_F(BadInput, HundredMegabytesWithoutALineFeedIsOneLineAndNoRecord) {
    ASSERT_TRUE(import(validDatabase).succeeded);
    // 100 MiB of the text "ID   " followed by A's, with no line feed. The string is freed before
    // the import, so its memory does not count toward the peak measured below.
    std::string huge = "ID   ";
    huge.resize(100 * 1024 * 1024, 'A');
    const fs::path file = writeInput(huge);
    huge.clear();
    huge.shrink_to_fit();

    // The peak is reset right before the import, so the 1 GiB bound covers the import alone, about
    // ten times the input size.
    resetPeakMemory();
    const auto start = std::chrono::steady_clock::now();
    const ImportOutcome outcome = model_.readREBaseFile(file);
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start);

    EXPECT_TRUE(outcome.succeeded);
    EXPECT_EQ(model_.content().size(), 100u * 1024 * 1024);
    EXPECT_EQ(model_.lines().size(), 1u);
    EXPECT_EQ(model_.reEnzymes().size(), 2u) << "an entry no line closes yields no record";
    EXPECT_EQ(model_.status(), "File contains 1 lines and 2 enzyme records");
    EXPECT_LT(seconds.count(), 10.0);
    EXPECT_LT(peakMemory(), std::size_t{1} << 30);
}

TEST_F(BadInput, TextsBeyondTheFormatsLimitsAreCutOrRefused) {
    // A name and an organism of a million bytes each, both far beyond their fields in the output.
    const std::string longName(1'000'000, 'E');
    const std::string longOrganism(1'000'000, 'o');
    std::string accented;
    // 200 two-byte characters: 400 bytes, but 200 characters.
    for (int i = 0; i < 200; ++i)
        accented += "\xC3\xA9"; // é
    const std::string text = "CC   REBASE version 502\n"
                             "CC   B=Beta Labs\n"
                             "//\n"
                             "ID   " +
                             longName +
                             "\n"
                             "ET   R2\n"
                             "OS   " +
                             longOrganism +
                             "\n"
                             "PT   LongI\n"
                             "RS   GAATTC, 1;\n"
                             "CR   BN.\n"
                             "//\n"
                             "ID   " +
                             accented +
                             "\n"
                             "ET   R2\n"
                             "PT   AccentedI\n"
                             "RS   GAATTC, 1;\n"
                             "CR   BN.\n"
                             "//\n"
                             "ID   Site255I\n"
                             "ET   R2\n"
                             "PT   Site255I\n"
                             "RS   " +
                             std::string(255, 'N') +
                             ", 100;\n"
                             "CR   BN.\n"
                             "//\n"
                             "ID   Site256I\n"
                             "ET   R2\n"
                             "PT   Site256I\n"
                             "RS   " +
                             std::string(256, 'N') +
                             ", 100;\n"
                             "CR   BN.\n"
                             "//\n";
    // Five records: the header plus four enzymes.
    ASSERT_TRUE(import(text).succeeded);
    ASSERT_EQ(model_.reEnzymes().size(), 5u);
    EXPECT_EQ(model_.reEnzymes()[1].acronym, longName);

    ExportOutcome outcome;
    const auto files = exportFiles(&outcome);
    EXPECT_EQ(outcome.result, Result::Completed);
    // The 256-base site is kept out of the files with a skip report, while the 255-base site is
    // written with 255 in key byte 6.
    EXPECT_TRUE(skipped("Site256I"));
    const auto entries = decode(files.at("All Commercial Enzymes.renz"));
    ASSERT_EQ(entries.size(), 3u);
    // The name is cut to 128 bytes, and the comment, "Organism: " followed by the organism, to
    // 32767 bytes, the largest signed 16-bit length.
    EXPECT_EQ(entries[0].name, longName.substr(0, 128));
    EXPECT_EQ(entries[0].comment, ("Organism: " + longOrganism).substr(0, 32767));
    // The accented name comes out as plain e's, cut to 128 characters from the 200 it had.
    EXPECT_EQ(entries[1].name, std::string(128, 'e'));
    EXPECT_EQ(entries[2].name, "Site255I");
    EXPECT_EQ(entries[2].site, std::string(255, 'N'));
    EXPECT_EQ(entries[2].keys[6], 255);
}

TEST_F(BadInput, AMillionSuppliersInTheHeader) {
    // A million header lines of suppliers that sell nothing, plus B, which gives 1,000,001
    // supplier keys.
    std::string text = "CC   REBASE version 503\n";
    for (int i = 0; i < 1'000'000; ++i)
        text += "CC   Q=Quiet Supplier " + std::to_string(i) + "\n";
    text += "CC   B=Beta Labs\n"
            "//\n"
            "ID   EcoRI\n"
            "ET   R2\n"
            "RS   GAATTC, 1;\n"
            "CR   BN.\n"
            "//\n";
    // The clock spans both the import and the export.
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(import(text).succeeded);
    ASSERT_EQ(model_.reEnzymes().size(), 2u);
    EXPECT_EQ(model_.reEnzymes()[0].vendorKeys.size(), 1'000'001u);

    ExportOutcome outcome;
    const auto files = exportFiles(&outcome);
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start);
    EXPECT_EQ(outcome.result, Result::Completed);
    std::set<std::string> names;
    for (const auto& [name, bytes] : files)
        names.insert(name);
    // The quiet suppliers sell nothing, so only B's file and the combined file are written.
    EXPECT_EQ(names, (std::set<std::string>{"Beta Labs.renz", "All Commercial Enzymes.renz"}));
    // A step quadratic in the suppliers would take hours here; the bound leaves room for sanitizer
    // builds on a busy machine.
    EXPECT_LT(seconds.count(), 120.0);
}

// A supplier name the file system cannot take whole, with ".renz", gets the longest start that
// fits, and a line says so.
TEST_F(BadInput, ASupplierNameTooLongForTheFileSystemIsShortenedToFit) {
    // A name of 10,000 bytes, far above what a file name can hold.
    const std::string longName(10'000, 'L');
    ASSERT_TRUE(import("CC   REBASE version 504\n"
                       "CC   L=" +
                       longName +
                       "\n"
                       "CC   B=Beta Labs\n"
                       "//\n"
                       "ID   EcoRI\n"
                       "ET   R2\n"
                       "RS   GAATTC, 1;\n"
                       "CR   BL.\n"
                       "//\n")
                    .succeeded);
    ASSERT_EQ(model_.reEnzymes().at(0).vendorKeys.at(0).companyName, longName);

    ExportOutcome outcome;
    const auto files = exportFiles(&outcome);
    EXPECT_EQ(outcome.result, Result::Completed);
    // 250 bytes of name plus ".renz" makes 255 bytes, the usual length limit for a file name on
    // Linux.
    const std::string shortened = std::string(250, 'L') + ".renz";
    std::set<std::string> names;
    for (const auto& [name, bytes] : files)
        names.insert(name);
    EXPECT_EQ(names,
              (std::set<std::string>{shortened, "Beta Labs.renz", "All Commercial Enzymes.renz"}));
    const std::vector<Report> shortenedNames = reportsOf(ReportCode::fileNameShortened);
    ASSERT_EQ(shortenedNames.size(), 1u);
    // The report carries both the wanted name and the name actually used, along with the supplier
    // and its code.
    EXPECT_EQ(shortenedNames[0].wantedFile, longName + ".renz");
    EXPECT_EQ(shortenedNames[0].supplier, longName);
    EXPECT_EQ(shortenedNames[0].supplierCode, "L");
    EXPECT_EQ(shortenedNames[0].file, shortened);
}

// Supplier codes are characters: a lone spacing mark is a letter, a lone non-spacing mark and an
// emoji are not, and a letter with an accent is one character that is not the bare letter.
TEST_F(BadInput, SupplierCodesThatAreMarksOrEmoji) {
    ASSERT_TRUE(import("CC   REBASE version 505\n"
                       "CC   B=Beta Labs\n"
                       "CC   \xE0\xA4\x83=Visarga Labs\n"   // U+0903, a spacing mark
                       "CC   \xCC\x81=Acute Labs\n"         // U+0301, a non-spacing mark
                       "CC   \xF0\x9F\x98\x80=Smile Labs\n" // U+1F600
                       "CC   B\xCC\x81=Accent Labs\n"       // B and U+0301
                       "CC   \xC3\x89=E Acute Labs\n"       // U+00C9
                       "//\n"
                       "ID   OneI\nET   R2\nRS   GAATTC, 1;\nCR   \xE0\xA4\x83"
                       "B.\n//\n"
                       "ID   TwoI\nET   R2\nRS   GAATTC, 1;\nCR   B\xCC\x81N.\n//\n"
                       "ID   ThreeI\nET   R2\nRS   GAATTC, 1;\nCR   E\xCC\x81N.\n//\n"
                       "ID   FourI\nET   R2\nRS   GAATTC, 1;\nCR   \xF0\x9F\x98\x80N.\n//\n"
                       "ID   FiveI\nET   R2\nRS   GAATTC, 1;\nCR   \xCC\x81N\n//\n"
                       "ID   SixI\nET   R2\nRS   GAATTC, 1;\nCR   B\xE0\xA4\x83\n//\n")
                    .succeeded);
    std::vector<std::string> codes;
    for (const VendorKey& key : model_.reEnzymes().at(0).vendorKeys)
        codes.push_back(key.companyCode);
    // Only four codes are accepted; the lone combining acute and the emoji are left out.
    EXPECT_EQ(codes, (std::vector<std::string>{"B", "\xE0\xA4\x83", "B\xCC\x81", "\xC3\x89"}));
    EXPECT_EQ(model_.reEnzymes().size(), 6u) << "SixI has one supplier character";

    const auto files = exportFiles();
    std::map<std::string, std::vector<std::string>> contents;
    for (const auto& [name, bytes] : files)
        contents[name] = namesOf(decode(bytes));
    // ThreeI lists E followed by a combining acute and lands in the file of the supplier whose
    // code is the precomposed É. FourI and FiveI match no supplier and appear only in the combined
    // file.
    EXPECT_EQ(contents,
              (std::map<std::string, std::vector<std::string>>{
                  {"Beta Labs.renz", {"OneI"}},
                  {"Visarga Labs.renz", {"OneI"}},
                  {"Accent Labs.renz", {"TwoI"}},
                  {"E Acute Labs.renz", {"ThreeI"}},
                  {"All Commercial Enzymes.renz", {"OneI", "TwoI", "ThreeI", "FourI", "FiveI"}},
              }));
}

// Cut numbers are signed 16-bit; what does not fit reads as 0. A cut whose key byte cannot hold
// it keeps the enzyme out of the files.
TEST_F(BadInput, CutNumbersAtAndBeyondTheSixteenBitLimits) {
    // Each row holds the cut text, the value it must parse to, whether the enzyme is written, and,
    // if so, the expected key byte 1. OverI, UnderI and HugeI read as 0 and are written. MaxI,
    // PlusMaxI, MinI, Cut101I and CutMinus154I fit in 16 bits but are skipped.
    static const struct {
        const char* name;
        const char* cut;
        std::int16_t cutSite;
        bool written;
        std::uint8_t cutKey;
    } cases[] = {
        {"MaxI", "32767", 32767, false, 0},     {"PlusMaxI", "+32767", 32767, false, 0},
        {"OverI", "32768", 0, true, 101},       {"MinI", "-32768", -32768, false, 0},
        {"UnderI", "-32769", 0, true, 101},     {"HugeI", "99999999999999999999", 0, true, 101},
        {"Cut100I", "100", 100, true, 99},      {"Cut101I", "101", 101, false, 0},
        {"CutMinus90I", "-90", -90, true, 191}, {"CutMinus154I", "-154", -154, false, 0},
    };
    std::string text = "CC   REBASE version 506\nCC   B=Beta Labs\n//\n";
    for (const auto& c : cases)
        text +=
            std::string("ID   ") + c.name + "\nET   R2\nRS   GGATG, " + c.cut + ";\nCR   BN.\n//\n";
    ASSERT_TRUE(import(text).succeeded);
    ASSERT_EQ(model_.reEnzymes().size(), std::size(cases) + 1);

    const auto files = exportFiles();
    const auto entries = decode(files.at("All Commercial Enzymes.renz"));
    // The iterator advances only for written cases, since skipped enzymes leave no entry; the
    // check after the loop rules out extra entries.
    auto entry = entries.begin();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.name);
        const REEnzyme& enzyme = model_.reEnzymes()[i + 1];
        ASSERT_EQ(enzyme.sequences.size(), 1u);
        EXPECT_EQ(enzyme.sequences[0].cutSite, c.cutSite);
        EXPECT_TRUE(enzyme.sequences[0].cutSiteKnown);
        EXPECT_EQ(skipped(c.name), !c.written);
        if (!c.written)
            continue;
        ASSERT_NE(entry, entries.end());
        EXPECT_EQ(entry->name, c.name);
        EXPECT_EQ(entry->keys[1], c.cutKey);
        ++entry;
    }
    EXPECT_EQ(entry, entries.end());
}

TEST_F(BadInput, AnRSLineOfAHundredThousandSites) {
    std::string sites;
    // 100,000 sites alternating between two sequences and their cuts, all on one RS line.
    for (int i = 0; i < 100'000; ++i)
        sites += i % 2 == 0 ? "GGTCTC, 7; " : "GAGACC, -5; ";
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(import("CC   REBASE version 507\nCC   B=Beta Labs\n//\n"
                       "ID   ManyI\nET   R2\nRS   " +
                       sites + "\nCR   BN.\n//\n")
                    .succeeded);
    ASSERT_EQ(model_.reEnzymes().size(), 2u);
    EXPECT_EQ(model_.reEnzymes()[1].sequences.size(), 100'000u);

    const auto entries = decode(exportFiles().at("All Commercial Enzymes.renz"));
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start);
    // The export writes one entry for each distinct site, two in all, not one for each of the
    // 100,000 listed.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].site, "GGTCTC");
    EXPECT_EQ(entries[1].site, "GAGACC");
    EXPECT_LT(seconds.count(), 10.0);
}

// Supplier names and release texts become file and folder names: whatever they hold, the files
// land inside the output folder under their cleaned names.
TEST_F(BadInput, NamesThatLookLikePathsStayInsideTheOutputFolder) {
    // Each supplier name with the file name it must get. Slashes, backslashes, control bytes and
    // DEL become underscores, and ".renz" is appended, so "." and ".." become ordinary names.
    static const struct {
        std::string name;
        std::string fileName;
    } suppliers[] = {
        {"../../x", ".._.._x.renz"},
        {"/etc/passwd", "_etc_passwd.renz"},
        {"a\\b", "a_b.renz"},
        {".", "..renz"},
        {"..", "...renz"},
        {"line\nbreak", "line_break.renz"},
        {"tab\tand\rreturn", "tab_and_return.renz"},
        {std::string("nul\0bell\a", 9), "nul_bell_.renz"},
        {"\x7f", "_.renz"},
        {"", ".renz"},
    };
    // Each release text with the folder it must give: "Restriction Enzymes " followed by the text,
    // cleaned the same way.
    static const struct {
        std::string release;
        std::string folderName;
    } releases[] = {
        {"../../x", "Restriction Enzymes .._.._x"},
        {"/etc/passwd", "Restriction Enzymes _etc_passwd"},
        {"a\\b", "Restriction Enzymes a_b"},
        {".", "Restriction Enzymes ."},
        {"..", "Restriction Enzymes .."},
        {"\n", "Restriction Enzymes _"},
        {"", "Restriction Enzymes "},
    };
    // The records are set directly, without going through the parser. Every supplier has code B
    // and EcoRI lists B, so every supplier gets a file.
    REEnzyme header;
    for (const auto& supplier : suppliers)
        header.vendorKeys.push_back({supplier.name, "B"});
    REEnzyme enzyme;
    enzyme.acronym = "EcoRI";
    enzyme.type = "R2";
    enzyme.vendors = "BN";
    enzyme.sequences.push_back({"GAATTC", 1, true, true, true});

    for (const auto& release : releases) {
        SCOPED_TRACE("release \"" + release.release + "\"");
        header.rebaseVersion = release.release;
        model_.setREEnzymes({header, enzyme});
        const fs::path picked = scratch_.path() / "picked";
        // The picked folder is emptied each round, so the comparison sees only this round's
        // output.
        fs::remove_all(picked);
        fs::create_directories(picked);
        // The snapshot covers the whole scratch folder, so a file written outside the picked
        // folder would show up as an extra path.
        const std::set<std::string> before = tree(scratch_.path());

        EXPECT_EQ(model_.exportRENZFiles(picked).result, Result::Completed);

        std::set<std::string> expected = before;
        const fs::path folder = fs::path("picked") / release.folderName;
        expected.insert(folder.string());
        for (const auto& supplier : suppliers)
            expected.insert((folder / supplier.fileName).string());
        expected.insert((folder / "All Commercial Enzymes.renz").string());
        EXPECT_EQ(tree(scratch_.path()), expected);
    }
}

// The same names through the import: the parser hands them over as the file holds them.
TEST_F(BadInput, PathLikeNamesFromAnImportedFile) {
    // The "(1/20)" after C's name is not part of the file name. D's name "  (" gives ".renz", and
    // N's ".." gives "...renz".
    ASSERT_TRUE(import("CC   REBASE version ../../x\n"
                       "CC   B=/etc/passwd\n"
                       "CC   N=..\n"
                       "CC   C=a\\b (1/20)\n"
                       "CC   D=  (\n"
                       "//\n"
                       "ID   EcoRI\nET   R2\nRS   GAATTC, 1;\nCR   BNCD.\n//\n")
                    .succeeded);
    const fs::path picked = scratch_.path() / "picked";
    fs::create_directories(picked);
    const std::set<std::string> before = tree(scratch_.path());

    EXPECT_EQ(model_.exportRENZFiles(picked).result, Result::Completed);

    std::set<std::string> expected = before;
    const fs::path folder = fs::path("picked") / "Restriction Enzymes .._.._x";
    expected.insert(folder.string());
    for (const char* name :
         {"_etc_passwd.renz", "...renz", "a_b.renz", ".renz", "All Commercial Enzymes.renz"})
        expected.insert((folder / name).string());
    EXPECT_EQ(tree(scratch_.path()), expected);
}

} // namespace
} // namespace cleavora
