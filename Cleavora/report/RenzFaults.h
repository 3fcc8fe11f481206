#pragma once

// Why bytes are not a RENZ file, and why an enzyme cannot be written to one, as values; describe()
// words them.

#include <cstddef>
#include <string>

namespace cleavora {

// A field of a RENZ entry, or of the file's header.
enum class RenzField {
    header,
    entryName,
    keyBlock,
    siteLength,
    site,
    searchCodesLength,
    searchCodes,
    reservedField,
    commentLength,
    comment,
    reservedFields,
};

// Where and why the reading of a RENZ file stopped.
struct RenzReadError {
    enum class Kind {
        shortHeader,    // the file ends inside the header
        notVers,        // the file does not start with "VERS"
        unknownVersion, // the format version is not 0x01 0x10
        fieldCutShort,  // `field` needs `needed` bytes, and `left` are left
        negativeLength, // the length field `field` has its sign bit set
        pastEnd,        // `field`, `needed` bytes long by its length field, runs past the end
    };
    Kind kind = Kind::shortHeader;
    RenzField field = RenzField::header;
    std::size_t needed = 0;
    std::size_t left = 0;
    std::size_t offset = 0; // where the problem is, always inside the input or at its end

    friend bool operator==(const RenzReadError&, const RenzReadError&) = default;
};

// Why the RENZ format cannot hold an enzyme.
struct RenzRefusal {
    enum class Kind {
        noSite,      // the enzyme has no recognition site
        siteTooLong, // site `which` (1 or 2) has `value` characters, more than `largest`
        outOfRange,  // `code` is `value`, outside `smallest`..`largest`
    };
    enum class Code { firstCut, overhang, secondCut };
    Kind kind = Kind::noSite;
    int which = 1;
    Code code = Code::firstCut;
    long long value = 0;
    long long smallest = 0;
    long long largest = 0;

    friend bool operator==(const RenzRefusal&, const RenzRefusal&) = default;
};

[[nodiscard]] std::string describe(const RenzReadError& error);
[[nodiscard]] std::string describe(const RenzRefusal& refusal);

} // namespace cleavora
