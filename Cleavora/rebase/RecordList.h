#pragma once

// From the entries of a file to the enzyme list an import keeps: the entries kept for their
// supplier table (the header entry) first, then the enzymes of an accepted type sold by at least
// one supplier, each with its isoschizomers.

#include "rebase/IsoschizomerIndex.h"
#include "rebase/Records.h"
#include "report/Report.h"

#include <span>
#include <string_view>
#include <vector>

namespace cleavora {

// Parses every record and returns the enzyme list.
[[nodiscard]] std::vector<REEnzyme> parseEMBLRecords(const std::vector<EMBLRecord>& records,
                                                     const ReportSink& report = printReport);

// Builds the enzyme list of parseEMBLRecords from the entries handed to it one at a time, in file
// order, so that an import never holds every entry at once.
//
// The list is made from a working list: entries of an accepted type are appended to it, entries
// of another type that carry a supplier table are put at its front, all others are dropped. The
// result is the working list's entries sold by any supplier, in its order, each with the
// names of the entries of its prototype less those of its own name; ahead of them, the other
// entries with a supplier table, each put at the front of the result in the working list's order.
class EnzymeListBuilder {
public:
    // Makes room for about `count` entries of an accepted type.
    void reserve(std::size_t count);

    // Takes in the next entry.
    void add(REEnzyme enzyme);
    // Takes in the next entry from its lines, as add(parseEMBLRecord(lines, report)) would; it is
    // parsed only when its names leave its place in the list open, which spares the parse of most
    // entries of a release.
    void add(std::span<const EMBLLineView> lines, const ReportSink& report);

    // Whether any entry was taken in, kept or not.
    [[nodiscard]] bool tookAny() const { return tookAny_; }

    [[nodiscard]] std::vector<REEnzyme> finish() &&;

private:
    // Where an entry taken in stands, and whether it is sold (kept for the list) or kept only for
    // its supplier table.
    struct Place {
        IsoschizomerIndex::Member member;
        bool sold = false;
    };
    // Entries taken in, in file order, with their places. The back's enzymes become the result,
    // so that the many enzymes of a large list are not moved once more.
    struct Entries {
        std::vector<REEnzyme> enzymes;
        std::vector<Place> places;
    };

    IsoschizomerIndex index_;
    Entries front_; // entries put at the front of the working list
    Entries back_;  // entries appended to it
    bool tookAny_ = false;
};

// Whether `type` is one of "R2", "IE", "RM2", "R2*" and "R3".
[[nodiscard]] bool isAcceptedEnzymeType(std::string_view type);

} // namespace cleavora
