#pragma once

#include "rebase/Records.h"
#include "report/Report.h"

#include <span>
#include <string>
#include <string_view>

namespace cleavora {

// The tags an entry is read by; any other tag is ignored.
enum class EMBLTag {
    identification, // "ID": the acronym
    accession,      // "AC"
    type,           // "ET"
    organism,       // "OS"
    prototype,      // "PT"
    vendors,        // "CR": the supplier codes
    methylation,    // "MS": the methylation site
    comment,        // "CC": a supplier of the header's table, or the release
    sites,          // "RS": recognition sites and cut positions
    endOfRecord,    // "//"
    other,
};

// Tags are compared as whole texts; no character outside ASCII is canonically equal to one of
// these, so comparing bytes is exact.
[[nodiscard]] constexpr EMBLTag tagOf(std::string_view tag) noexcept {
    constexpr auto twoBytes = [](char first, char second) {
        return static_cast<unsigned char>(first) << 8 | static_cast<unsigned char>(second);
    };
    if (tag.size() != 2)
        return EMBLTag::other;
    switch (twoBytes(tag[0], tag[1])) {
    case twoBytes('I', 'D'):
        return EMBLTag::identification;
    case twoBytes('A', 'C'):
        return EMBLTag::accession;
    case twoBytes('E', 'T'):
        return EMBLTag::type;
    case twoBytes('O', 'S'):
        return EMBLTag::organism;
    case twoBytes('P', 'T'):
        return EMBLTag::prototype;
    case twoBytes('C', 'R'):
        return EMBLTag::vendors;
    case twoBytes('M', 'S'):
        return EMBLTag::methylation;
    case twoBytes('C', 'C'):
        return EMBLTag::comment;
    case twoBytes('R', 'S'):
        return EMBLTag::sites;
    case twoBytes('/', '/'):
        return EMBLTag::endOfRecord;
    default:
        return EMBLTag::other;
    }
}

// Turns one entry into an enzyme. Malformed lines lose their information quietly; a "//" line
// inside the record reports "End of record" and the walk goes on. The last line of a tag gives the
// field of that tag.
[[nodiscard]] REEnzyme parseEMBLRecord(std::span<const EMBLLineView> lines,
                                       const ReportSink& report = printReport);
[[nodiscard]] REEnzyme parseEMBLRecord(const EMBLRecord& record,
                                       const ReportSink& report = printReport);

// What parseEMBLRecord would give for an entry's acronym, type, prototype and supplier codes,
// read without parsing the other lines. Whether the entry holds a line that parseEMBLRecord does
// more with: a "CC" line, which may define a supplier, or a "//" line, which reports.
struct EMBLRecordNames {
    std::string_view acronym;
    std::string_view type;
    std::string_view prototype;
    std::string_view vendors;
    bool hasCommentOrEnd = false;
};
[[nodiscard]] EMBLRecordNames readRecordNames(std::span<const EMBLLineView> lines) noexcept;

// Upper-cases an IUPAC nucleotide text, complements every character ("?" for anything outside the
// table) and reverses the order of the characters.
[[nodiscard]] std::string reverseComplement(std::string_view dnaSequence);

namespace plain {
// reverseComplement without its shortcut for ASCII text.
[[nodiscard]] std::string reverseComplement(std::string_view dnaSequence);
} // namespace plain

} // namespace cleavora
