#pragma once

// The plain value records that carry an imported REBASE database through the system. Texts are
// UTF-8; their lengths and positions count characters (extended grapheme clusters), see
// UnicodeText.h.

#include "rebase/Isoschizomers.h"
#include "text/UnicodeText.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace cleavora {

// Equality of the records compares bytes, field by field: it tells whether two paths built the same
// values, not whether their texts are canonically equivalent.

// One tagged line of an entry: the first two characters of the file line and the rest, trimmed.
struct EMBLLine {
    std::string tag;
    std::string contents;

    friend bool operator==(const EMBLLine&, const EMBLLine&) = default;
};

// An EMBLLine as slices of the text its line was cut from, before anything is copied. The contents
// are trimmed when read, so that a line nobody reads is never trimmed.
struct EMBLLineView {
    std::string_view tag;
    std::string_view untrimmedContents;

    [[nodiscard]] std::string_view contents() const { return trim(untrimmedContents); }
};

// One entry of the file, without the "//" line that closed it.
struct EMBLRecord {
    std::vector<EMBLLine> lines;

    friend bool operator==(const EMBLRecord&, const EMBLRecord&) = default;
};

// One supplier of the header's supplier table.
struct VendorKey {
    std::string companyName;
    std::string companyCode; // exactly one character

    friend bool operator==(const VendorKey&, const VendorKey&) = default;
};

// One recognition site of an enzyme with its cut position.
struct RESequence {
    std::string recognitionSite;
    std::int16_t cutSite = 0;
    bool recognitionSiteKnown = false;
    bool cutSiteKnown = false;
    bool isSymetric = false;

    friend bool operator==(const RESequence&, const RESequence&) = default;
};

// One parsed entry; the header entry carries the supplier table and the release instead.
struct REEnzyme {
    std::string acronym;
    std::string accession;
    std::string type;
    std::string organism;
    std::string comment;
    std::vector<RESequence> sequences;
    std::string vendors;
    std::string prototype;
    Isoschizomers isos;
    std::vector<VendorKey> vendorKeys;
    std::string rebaseVersion;
    // The methylation site ("MS": which bases of the site the system's methylase modifies), for
    // showing; nothing converted reads it.
    std::string methylation;

    friend bool operator==(const REEnzyme&, const REEnzyme&) = default;
};

} // namespace cleavora
