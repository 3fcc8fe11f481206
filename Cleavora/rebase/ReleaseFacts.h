#pragma once

// A release's own facts, as one value: what its header states (number, date, the file it names,
// the supplier table) and how much it holds. Import makes it beside the enzyme list, so that
// nothing reads them again from the list's first entry or the kept lines.

#include "rebase/Records.h"

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cleavora {

struct ReleaseFacts {
    // The release number as the header gives it, leading zeros kept ("303", "010"); "" for none.
    std::string number;
    std::optional<std::chrono::year_month_day> date;
    // The file the header's version line names ("bairoch.303"), "" when it names none.
    std::string fileName;
    // The supplier table, in the header's order; names without REBASE's "(m/yy)".
    std::vector<VendorKey> suppliers;
    std::size_t records = 0; // enzyme records of the file (entries opened by an "ID" line)
    std::size_t entries = 0; // enzyme entries kept: those sold
    std::size_t enzymes = 0; // names among them, as biologists count enzymes
    // Whether the text's last line is "//", closing its last entry.
    bool lastEntryClosed = false;

    friend bool operator==(const ReleaseFacts&, const ReleaseFacts&) = default;
};

// What the leading comment block of a text states, gathered a line at a time.
class ReleaseHeaderReader {
public:
    // Takes the next line of the text, as createLines cuts it.
    void take(std::string_view line);

    [[nodiscard]] const std::optional<std::chrono::year_month_day>& date() const { return date_; }
    [[nodiscard]] const std::string& fileName() const { return fileName_; }
    [[nodiscard]] bool lastLineClosesEntry() const { return lastLineClosesEntry_; }

private:
    bool inHeader_ = true;
    bool sawVersion_ = false;
    std::optional<std::chrono::year_month_day> date_;
    std::string fileName_;
    bool lastLineClosesEntry_ = false;
};

// The facts of an imported enzyme list `list` (its first entry holds the supplier table), read
// from a text of `records` entries whose header `header` read.
[[nodiscard]] ReleaseFacts releaseFacts(const std::vector<REEnzyme>& list,
                                        const ReleaseHeaderReader& header, std::size_t records);

} // namespace cleavora
