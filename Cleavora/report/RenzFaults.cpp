/*
 * Words RENZ read errors and RENZ refusals as short English phrases; the two nameOf helpers give
 * the field or code name that those phrases begin with.
 */
#include "report/RenzFaults.h"

#include <string_view>

namespace cleavora {

namespace {

std::string_view nameOf(RenzField field) {
    switch (field) {
    case RenzField::header:
        return "header";
    case RenzField::entryName:
        return "entry name";
    case RenzField::keyBlock:
        return "key block";
    case RenzField::siteLength:
        return "site length";
    case RenzField::site:
        return "site";
    case RenzField::searchCodesLength:
        return "search codes length";
    case RenzField::searchCodes:
        return "search codes";
    case RenzField::reservedField:
        return "reserved field";
    case RenzField::commentLength:
        return "comment length";
    case RenzField::comment:
        return "comment";
    case RenzField::reservedFields:
        return "reserved fields";
    }
    // Reached only by a value outside the enumerators, which still gets a word to print.
    return "field";
}

std::string_view nameOf(RenzRefusal::Code code) {
    switch (code) {
    case RenzRefusal::Code::firstCut:
        return "first cut code";
    case RenzRefusal::Code::overhang:
        return "overhang";
    case RenzRefusal::Code::secondCut:
        return "second cut code";
    }
    return "code";
}

} // namespace

std::string describe(const RenzReadError& error) {
    const std::string field(nameOf(error.field));
    switch (error.kind) {
    case RenzReadError::Kind::shortHeader:
        return "the file is shorter than the 6-byte RENZ header";
    case RenzReadError::Kind::notVers:
        return "the file does not start with \"VERS\"";
    case RenzReadError::Kind::unknownVersion:
        return "unknown format version (expected 0x01 0x10)";
    case RenzReadError::Kind::fieldCutShort:
        // For example, field siteLength with needed 4 and left 2 reads "site length needs 4 bytes,
        // 2 left".
        return field + " needs " + std::to_string(error.needed) + " bytes, " +
               std::to_string(error.left) + " left";
    case RenzReadError::Kind::negativeLength:
        return field + " is negative";
    case RenzReadError::Kind::pastEnd:
        // Here `needed` is the length that the field's own length field gave.
        return field + " of " + std::to_string(error.needed) +
               " bytes runs past the end of the file";
    }
    // A kind outside the enumerators yields the bare field name.
    return field;
}

std::string describe(const RenzRefusal& refusal) {
    switch (refusal.kind) {
    case RenzRefusal::Kind::noSite:
        return "no recognition site";
    case RenzRefusal::Kind::siteTooLong:
        // Any `which` other than 1 reads "second"; e.g. which 2, value 40, largest 32 gives
        // "second recognition site has 40 characters, more than 32".
        return std::string(refusal.which == 1 ? "first" : "second") + " recognition site has " +
               std::to_string(refusal.value) + " characters, more than " +
               std::to_string(refusal.largest);
    case RenzRefusal::Kind::outOfRange:
        // E.g. code overhang, value 9, smallest -4, largest 4 gives "overhang 9 is outside -4..4".
        return std::string(nameOf(refusal.code)) + " " + std::to_string(refusal.value) +
               " is outside " + std::to_string(refusal.smallest) + ".." +
               std::to_string(refusal.largest);
    }
    // A kind outside the enumerators yields an empty phrase.
    return {};
}

} // namespace cleavora
