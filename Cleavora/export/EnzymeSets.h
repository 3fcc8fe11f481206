#pragma once

// Enzyme sets: a lab's own list of enzymes, kept as a plain text file of enzyme names, one a line,
// and written as a RENZ file of its own beside the supplier files.

#include "rebase/Records.h"
#include "report/Report.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace cleavora {

inline constexpr std::string_view enzymeSetCommentStart = "#";

// One set: its name (from its file's name) and the names it lists, in order.
struct EnzymeSet {
    std::string name;
    std::vector<std::string> enzymeNames;

    friend bool operator==(const EnzymeSet&, const EnzymeSet&) = default;
};

// The names a set file lists: each line trimmed; blank lines and lines starting with "#" left out.
[[nodiscard]] std::vector<std::string> enzymeSetNames(std::string_view text);

// The set's name for a file name (its last path component): the name without its last extension
// ("Freezer.txt" is "Freezer"); a name that is all extension (".txt") stays whole.
[[nodiscard]] std::string enzymeSetName(std::string_view fileName);

// The text of a set file for `names`: a comment line, then one name a line.
[[nodiscard]] std::string enzymeSetText(const std::vector<std::string>& names);

// How a listed name met the release.
struct SetNameMatch {
    enum class Kind {
        exact,    // an enzyme has this very name
        caseOnly, // an enzyme has this name in another case: `spelling`
        unknown,  // none has: `closest` are the names nearest to it, if any
    };
    std::string listed;
    Kind kind = Kind::exact;
    std::string spelling;
    std::vector<std::string> closest;
};

// The enzymes of `enzymes` that the set names, by index, in list order and each once: every entry
// of a named enzyme (an enzyme given as two entries gives both), none of the entries kept only for
// their supplier table. Names are matched exactly first, then ignoring case. `matches` tells, for
// each listed name that was not an exact match (each name once), how it met the release.
struct SetSelection {
    std::vector<std::size_t> enzymes;
    std::vector<SetNameMatch> matches;
    // How many unknown names the closest names were looked for, and how many more are unknown
    // and listed without: only the first unknownNamesLookedFor are looked for.
    std::size_t unknownLookedFor = 0;
    std::size_t unknownNotLookedFor = 0;
};
inline constexpr std::size_t unknownNamesLookedFor = 100;
[[nodiscard]] SetSelection selectSetEnzymes(const std::vector<REEnzyme>& enzymes,
                                            const std::vector<std::string>& names);

// The warning about a name of the set `setName` that was not an exact match.
[[nodiscard]] Report setNameReport(std::string_view setName, const SetNameMatch& match);
// The line that says how many unknown names of the set were not looked for closest names; for a
// selection with any.
[[nodiscard]] Report unknownNotLookedForReport(std::string_view setName,
                                               const SetSelection& selection);

} // namespace cleavora
