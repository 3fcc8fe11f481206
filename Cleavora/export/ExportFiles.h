#pragma once

// Which files an export writes and which enzymes each one holds: one file per supplier of the
// header's supplier table, in table order, then "All Commercial Enzymes". The export, the window's
// summary and the command line's choice of files all go by these.

#include "export/EnzymeSets.h"
#include "export/FileNames.h"
#include "rebase/Records.h"

#include <bitset>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cleavora {

inline constexpr std::string_view commercialCode = "*";
inline constexpr std::string_view commercialName = "All Commercial Enzymes";

inline constexpr std::string_view renzExtension = ".renz";

// One file an export may write: a supplier's, the commercial file or an enzyme set's; the supplier
// code that selects its enzymes, its name, and the name of the file.
struct ExportFile {
    enum class Kind { supplier, commercial, set };
    std::string code;
    std::string name;
    std::string fileName;
    // The file name that cleaning made of `name`, when another file has it.
    std::optional<std::string> keptApartFrom;
    // The file name that cleaning made of `name`, when it was too long for the file system.
    std::optional<std::string> shortenedFrom;
    Kind kind = Kind::supplier;
    // A set's enzyme names.
    std::vector<std::string> enzymeNames = {};
};

// The files of an export of `enzymes`: one per supplier of the first element's table, in order
// and with duplicates, then the commercial file, then one per set of `sets`. Empty for an empty
// list. Each is named after its supplier or set (takeFileName, takeSetFileName), in at most
// `nameLimit` bytes: two suppliers of the same name share their file, suppliers of names that only
// clean alike, or differ only in case or Unicode form, get files of their own, no supplier takes
// the commercial file's, and a set takes no name taken before it.
[[nodiscard]] std::vector<ExportFile> exportFiles(const std::vector<REEnzyme>& enzymes,
                                                  const std::vector<EnzymeSet>& sets = {},
                                                  std::size_t nameLimit = defaultNameLimit);

// The supplier texts of an enzyme list, read once so that selecting the enzymes of each file
// tests a bit where it would search the text: for each enzyme, the characters of its supplier
// text when the text is all ASCII, as it nearly always is.
struct SupplierCharacters {
    std::vector<std::optional<std::bitset<0x80>>> ofEnzyme;
};
[[nodiscard]] SupplierCharacters supplierCharacters(const std::vector<REEnzyme>& enzymes);

// Whether the enzyme cuts only DNA with modified bases, which REBASE marks with an asterisk after
// its type ("R2*"): in a map of plain DNA it would mark sites it does not cut.
[[nodiscard]] bool needsModifiedDNA(const REEnzyme& enzyme);

// Which enzymes an export leaves out of every file.
struct EnzymeFilter {
    bool leaveOutModifiedDNA = false;
};
[[nodiscard]] bool isLeftOut(const EnzymeFilter& filter, const REEnzyme& enzyme);

// The enzymes of the file of `code`, by index into `enzymes`, in list order: those whose supplier
// text holds the code, and for the commercial code also every enzyme sold by any supplier; none
// that `filter` leaves out. `characters` must come from the same list.
[[nodiscard]] std::vector<std::size_t> selectEnzymes(const std::vector<REEnzyme>& enzymes,
                                                     const SupplierCharacters& characters,
                                                     std::string_view code,
                                                     const EnzymeFilter& filter = {});

// `selection` without the enzymes `filter` leaves out.
[[nodiscard]] std::vector<std::size_t> withoutLeftOut(const std::vector<REEnzyme>& enzymes,
                                                      std::vector<std::size_t> selection,
                                                      const EnzymeFilter& filter);

// The enzymes of `file`, by index into `enzymes`, in list order: selectEnzymes of its code, or
// the enzymes a set names; none that `filter` leaves out.
[[nodiscard]] std::vector<std::size_t> fileEnzymes(const std::vector<REEnzyme>& enzymes,
                                                   const SupplierCharacters& characters,
                                                   const ExportFile& file,
                                                   const EnzymeFilter& filter = {});

// How many enzymes each of `files` will hold: those selected for it that the RENZ format can hold.
[[nodiscard]] std::vector<std::size_t> fileEnzymeCounts(const std::vector<REEnzyme>& enzymes,
                                                        const std::vector<ExportFile>& files,
                                                        const EnzymeFilter& filter = {});

// Which of the files of exportFiles() an export leaves out, by position, which enzymes it leaves
// out of them, and the sets it writes after the supplier files; the default writes every supplier
// file whole and no set.
struct FileChoice {
    std::vector<bool> skipped;
    EnzymeFilter filter;
    std::vector<EnzymeSet> sets;
};
[[nodiscard]] bool isChosen(const FileChoice& choice, std::size_t file);
// Whether the choice leaves out any of `fileCount` files.
[[nodiscard]] bool skipsAny(const FileChoice& choice, std::size_t fileCount);

// The choice that keeps the files at the positions `kept` and the commercial file when
// `allCommercial`, and leaves out every other.
[[nodiscard]] FileChoice chooseFiles(const std::vector<ExportFile>& files,
                                     const std::vector<std::size_t>& kept, bool allCommercial);

// The supplier files that `argument` names, by position in `files`, trying in turn: a supplier code
// exactly; a code ignoring case, when that names one code; a comma-separated list of codes, each
// taken so; a supplier's name ignoring case; the start of a name, ignoring case, when that names
// one supplier. Every file of a supplier code or name is among them (a table may list one twice).
// std::nullopt when `argument` names no supplier so.
[[nodiscard]] std::optional<std::vector<std::size_t>>
suppliersNamedBy(const std::vector<ExportFile>& files, std::string_view argument);

} // namespace cleavora
