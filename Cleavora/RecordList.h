#pragma once

#include "Records.h"
#include "Report.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace cleavora {

// Parses every record and returns the enzyme list: entries kept for their supplier table first,
// then the enzymes of an accepted type whose supplier text has at least two characters, each
// with its isoschizomers filled in.
[[nodiscard]] std::vector<REEnzyme> parseEMBLRecords(const std::vector<EMBLRecord>& records,
                                                     const ReportSink& report = printLine);

// The two passes of parseEMBLRecords apart, for an import that hands over one record at a time:
// calling sortOutRecord for every record in order, then completeEnzymeList, gives the list that
// parseEMBLRecords gives for the same records.
struct WorkingEnzymeList {
    // One entry of the working list: the names that isoschizomer lists are made of, and where the
    // whole enzyme is when it can be part of the result. The others, most of a release, keep no
    // more than their names.
    struct Entry {
        std::string acronym;
        std::string prototype;
        bool kept = false;      // sold by two or more suppliers
        std::size_t enzyme = 0; // its index in `enzymes` when filed with it (see Filing)
    };
    // Entries whose prototypes are canonically equal share a piece, so a piece holds whole
    // isoschizomer groups and is completed on its own. A large list is filed into pieces small
    // enough that the tables completing each stay in the processor's caches.
    struct Piece {
        // The piece's part of the working list: `front` from its last element to its first, then
        // `back`.
        std::vector<Entry> front;
        std::vector<Entry> back;
    };
    // How the entry of an enzyme was filed, by the enzyme's index: an entry is filed with its
    // enzyme when it is kept or defines suppliers.
    struct Filing {
        bool front = false;
        bool kept = false;
        bool supplierTable = false;
    };

    // A list in as many pieces as about `expectedEntries` entries (of an accepted type, or with a
    // supplier table) need; more entries make its pieces larger, fewer smaller.
    explicit WorkingEnzymeList(std::size_t expectedEntries = 0);

    // The piece that entries of this prototype go to.
    [[nodiscard]] Piece& pieceFor(std::string_view prototype);

    std::vector<Piece> pieces;
    std::vector<REEnzyme> enzymes;
    std::vector<Filing> filings; // by enzyme
};

// Parses the record and files the enzyme by its type and supplier table.
void sortOutRecord(WorkingEnzymeList& working, const EMBLRecord& record,
                   const ReportSink& report = printLine);

// Files the record of these lines as sortOutRecord would and returns true, when the lines alone
// settle it: it has no "CC" line (which could define suppliers) and no "//" line (which reports),
// and its type is not accepted, or it is accepted and sold by fewer than two suppliers, so that
// only its names are kept. Returns false, filing nothing, for a record that must be parsed. Most
// records of a release are settled here without a copy of their lines.
[[nodiscard]] bool sortOutWithoutParsing(WorkingEnzymeList& working,
                                         std::span<const EMBLLineView> lines);

// What the first pass reads of a record that no line calls on to parse: as in parseEMBLRecord,
// the last line of a tag gives its field.
struct RecordNames {
    std::string_view acronym;
    std::string_view type;
    std::string_view prototype;
    std::string_view vendors;
    bool needsParsing = false; // a "CC" line may define suppliers, a "//" line reports
};

// Takes in one line of a record, in order; `contents` is called for the trimmed contents only
// when the tag is one whose contents are read.
template <typename Contents>
void addToRecordNames(RecordNames& names, std::string_view tag, Contents&& contents) {
    if (names.needsParsing || tag.size() != 2) {
        return;
    }
    const auto is = [tag](char first, char second) { return tag[0] == first && tag[1] == second; };
    if (is('C', 'C') || is('/', '/')) {
        names.needsParsing = true;
    } else if (is('I', 'D')) {
        names.acronym = contents();
    } else if (is('E', 'T')) {
        names.type = contents();
    } else if (is('P', 'T')) {
        names.prototype = contents();
    } else if (is('C', 'R')) {
        names.vendors = contents();
    }
}

// sortOutWithoutParsing for a record known by its names.
[[nodiscard]] bool sortOutWithoutParsing(WorkingEnzymeList& working, const RecordNames& names);

// Keeps the enzymes sold by two or more suppliers, fills in their isoschizomers and puts the
// entries kept for their supplier table first.
[[nodiscard]] std::vector<REEnzyme> completeEnzymeList(WorkingEnzymeList working);

// Whether `type` is one of "R2", "IE", "RM2", "R2*" and "R3".
[[nodiscard]] bool isAcceptedEnzymeType(std::string_view type);

} // namespace cleavora
