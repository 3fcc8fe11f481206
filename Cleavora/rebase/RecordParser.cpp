/*
 * Turns the tagged lines of one entry into an REEnzyme by sending each line to a reader chosen by
 * its tag. Lines with a name tag overwrite one string field. A "CC" line either adds a supplier to
 * the table or sets the release. An "RS" line appends sites, and reverseComplement decides whether
 * each site reads the same on both strands. readRecordNames is a cheaper scan that reads only the
 * name fields and stops at the first line that the full parse would do more with.
 */
#include "rebase/RecordParser.h"

#include "text/UnicodeText.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <limits>

namespace cleavora {
namespace {

// A "CC" line is only read as a release line when it contains this phrase. With single spaces,
// "REBASE version 123" splits into three pieces, and "123" becomes the version.
constexpr std::string_view versionPhrase = "REBASE version ";
constexpr std::string_view siteSeparators = ",; ";
// A site line is read in groups: the site is at piece j, its cut at piece j + cutPieceOffset, and
// the next group starts at piece j + piecesPerSiteGroup.
constexpr std::size_t piecesPerSiteGroup = 4;
constexpr std::size_t cutPieceOffset = 2;

// Complement of every ASCII byte; '?' for anything outside the IUPAC table.
constexpr std::array<char, 128> makeComplementTable() {
    std::array<char, 128> table{};
    // Every byte starts as '?'. The pairs are then read two bytes at a time, and each first byte's
    // entry is set to the second byte. Any byte not in the pairs stays '?', lower case included,
    // which is why callers upper-case their text first.
    table.fill('?');
    constexpr std::string_view pairs = "ATTACGGCRYYRKMMKBVVBDHHDNNSSWW";
    for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
        table[static_cast<unsigned char>(pairs[i])] = pairs[i + 1];
    }
    return table;
}

constexpr std::array<char, 128> complementTable = makeComplementTable();

char complementOfAsciiByte(char byte) {
    const auto code = static_cast<unsigned char>(byte);
    // A byte at or above 128 falls outside the table and gives '?'.
    return code < complementTable.size() ? complementTable[code] : '?';
}

// A character matches a table entry when it is canonically equivalent to it, which holds exactly
// when its canonical form is that single ASCII byte (U+212A KELVIN SIGN is "K").
char complementOfCharacter(std::string_view character) {
    // One byte is one ASCII character and can be looked up directly. Longer characters go through
    // their canonical form.
    if (character.size() == 1) {
        return complementOfAsciiByte(character.front());
    }
    const std::string canonical = canonicalForm(character);
    return canonical.size() == 1 ? complementOfAsciiByte(canonical.front()) : '?';
}

std::string_view firstCharacter(std::string_view text) {
    return text.substr(0, characterPrefixLength(text, 1));
}

std::string_view secondCharacter(std::string_view text) {
    // characterPrefixLength(text, n) is the byte length of the first n characters, so the second
    // character is the slice between the first and second prefix. It is empty when the text has
    // fewer than two characters.
    const std::size_t start = characterPrefixLength(text, 1);
    return text.substr(start, characterPrefixLength(text, 2) - start);
}

bool isVendorKeyLine(std::string_view contents) {
    return isLetter(firstCharacter(contents)) && characterIs(secondCharacter(contents), '=');
}

// The name is the second "="-piece up to its first "(", both splits skipping empty pieces, so a
// note in parentheses after the name is dropped. A line that leaves no name piece defines no
// supplier.
void addVendorKey(std::string_view contents, REEnzyme& enzyme) {
    // Example: "N=Company (note)" splits into "N" and "Company (note)". The second piece splits
    // into "Company " and "note)", so the trimmed name is "Company" and the code is "N".
    const auto pieces = splitAtCharacters(contents, "=", false);
    if (pieces.size() < 2) {
        return;
    }
    const auto namePieces = splitAtCharacters(pieces[1], "(", false);
    if (namePieces.empty()) {
        return;
    }
    enzyme.vendorKeys.push_back(
        VendorKey{std::string(trim(namePieces.front())), std::string(firstCharacter(contents))});
}

void readVersionLine(std::string_view contents, REEnzyme& enzyme) {
    if (!containsText(contents, versionPhrase)) {
        return;
    }
    const auto pieces = splitAtCharacters(contents, " ", true);
    if (pieces.size() >= 3) {
        enzyme.rebaseVersion = pieces[2];
    }
}

void readCommentLine(std::string_view contents, REEnzyme& enzyme) {
    // Lines shorter than three characters are neither supplier lines nor release lines and are
    // skipped.
    if (characterCount(contents) < 3) {
        return;
    }
    if (isVendorKeyLine(contents)) {
        addVendorKey(contents, enzyme);
    } else {
        readVersionLine(contents, enzyme);
    }
}

// An optional single sign and ASCII digits only, within the 16-bit range; anything else is 0.
std::int16_t readCutNumber(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return 0;
    }
    // The negative limit is 32768, so "-32768" is read but "32768" gives 0. The magnitude is
    // checked after every digit, so it stays far inside int32. "12a", "+" and "" all give 0.
    const std::int32_t limit = negative ? -std::int32_t{std::numeric_limits<std::int16_t>::min()}
                                        : std::int32_t{std::numeric_limits<std::int16_t>::max()};
    std::int32_t magnitude = 0;
    for (const char digit : text) {
        if (digit < '0' || digit > '9') {
            return 0;
        }
        magnitude = magnitude * 10 + (digit - '0');
        if (magnitude > limit) {
            return 0;
        }
    }
    return static_cast<std::int16_t>(negative ? -magnitude : magnitude);
}

bool isUnknownMark(std::string_view text) {
    return textEquals(text, "?");
}

RESequence makeSequence(std::string_view site, std::string_view cut) {
    RESequence sequence;
    sequence.recognitionSite = site;
    sequence.recognitionSiteKnown = !isUnknownMark(site);
    sequence.cutSiteKnown = !isUnknownMark(cut);
    // An unknown cut is stored as 0, so readers must check cutSiteKnown rather than the number.
    sequence.cutSite = sequence.cutSiteKnown ? readCutNumber(cut) : 0;
    // Example: GAATTC reverse-complements to itself and is marked symmetric, while GGTCTC gives
    // GAGACC and is not.
    sequence.isSymetric = textEquals(reverseComplement(site), site);
    return sequence;
}

// Groups of four pieces: site, separator gap, cut, separator gap. A trailing group that lacks its
// cut piece is dropped.
void readSiteLine(std::string_view contents, REEnzyme& enzyme) {
    const auto pieces = splitAtCharacters(contents, siteSeparators, true);
    if (pieces.size() < piecesPerSiteGroup) {
        return;
    }
    // Reserves one sequence per full group of pieces, plus one for a trailing group that has its
    // cut but not its closing separator.
    enzyme.sequences.reserve(enzyme.sequences.size() + pieces.size() / piecesPerSiteGroup + 1);
    // A group needs its cut piece. With 7 pieces, groups start at 0 and 4 (cut at 6); with 6
    // pieces, only the group at 0 is read.
    for (std::size_t j = 0; j + cutPieceOffset < pieces.size(); j += piecesPerSiteGroup) {
        enzyme.sequences.push_back(makeSequence(pieces[j], pieces[j + cutPieceOffset]));
    }
}

// Returns null for comment, site, end and unknown tags, so readLine moves on to its later branches
// for them.
std::string* fieldFor(EMBLTag tag, REEnzyme& enzyme) {
    switch (tag) {
    case EMBLTag::identification:
        return &enzyme.acronym;
    case EMBLTag::accession:
        return &enzyme.accession;
    case EMBLTag::type:
        return &enzyme.type;
    case EMBLTag::organism:
        return &enzyme.organism;
    case EMBLTag::prototype:
        return &enzyme.prototype;
    case EMBLTag::vendors:
        return &enzyme.vendors;
    case EMBLTag::methylation:
        return &enzyme.methylation;
    default:
        return nullptr;
    }
}

void readLine(const EMBLLineView& line, REEnzyme& enzyme, const ReportSink& report) {
    const EMBLTag tag = tagOf(line.tag);
    if (tag == EMBLTag::comment) {
        readCommentLine(line.contents(), enzyme);
    } else if (std::string* field = fieldFor(tag, enzyme)) {
        // The assignment overwrites the field, so the last line of a tag wins.
        field->assign(line.contents());
    } else if (tag == EMBLTag::sites) {
        readSiteLine(line.contents(), enzyme);
    } else if (tag == EMBLTag::endOfRecord) {
        report({ReportCode::endOfRecord});
    }
}

} // namespace

// The lines are read in order, and all state lives in the enzyme being built.
REEnzyme parseEMBLRecord(std::span<const EMBLLineView> lines, const ReportSink& report) {
    REEnzyme enzyme;
    for (const EMBLLineView& line : lines) {
        readLine(line, enzyme, report);
    }
    return enzyme;
}

REEnzyme parseEMBLRecord(const EMBLRecord& record, const ReportSink& report) {
    // The views point into the record's own strings, which outlive the call. Every field of the
    // result is copied into its own std::string.
    std::vector<EMBLLineView> lines;
    lines.reserve(record.lines.size());
    for (const EMBLLine& line : record.lines) {
        lines.push_back({line.tag, line.contents});
    }
    return parseEMBLRecord(lines, report);
}

// Tags repeated before the stop overwrite earlier ones, matching the last-line rule of the full
// parse. The results are views into the lines' text and are valid only while that text is.
EMBLRecordNames readRecordNames(std::span<const EMBLLineView> lines) noexcept {
    EMBLRecordNames names;
    for (const EMBLLineView& line : lines) {
        switch (tagOf(line.tag)) {
        case EMBLTag::identification:
            names.acronym = line.contents();
            break;
        case EMBLTag::type:
            names.type = line.contents();
            break;
        case EMBLTag::prototype:
            names.prototype = line.contents();
            break;
        case EMBLTag::vendors:
            names.vendors = line.contents();
            break;
        case EMBLTag::comment:
        case EMBLTag::endOfRecord:
            names.hasCommentOrEnd = true;
            // The scan ends here, so names on later lines are not read. Callers that see this flag
            // run the full parse instead.
            return names;
        default:
            break;
        }
    }
    return names;
}

std::string reverseComplement(std::string_view dnaSequence) {
    if (isAscii(dnaSequence)) {
        // One character per byte, but CR LF, which is one outside the table.
        std::string result;
        result.reserve(dnaSequence.size());
        // The text is walked backwards from the end. When the last two bytes are CR LF, a single
        // '?' is written for that one character and both bytes are skipped. Otherwise lower case
        // is folded to upper case by offset before the lookup, so "gaattc" gives "GAATTC".
        for (std::size_t end = dnaSequence.size(); end > 0; --end) {
            const char byte = dnaSequence[end - 1];
            if (end >= 2 && isCrLfAt(dnaSequence, end - 2)) {
                result.push_back('?');
                --end;
            } else {
                result.push_back(complementOfAsciiByte(
                    byte >= 'a' && byte <= 'z' ? static_cast<char>(byte - 'a' + 'A') : byte));
            }
        }
        return result;
    }
    return plain::reverseComplement(dnaSequence);
}

std::string plain::reverseComplement(std::string_view dnaSequence) {
    // The text is upper-cased before it is split, so each character can match the table's
    // upper-case letters.
    const std::string upper = toUpper(dnaSequence);
    const auto characters = splitCharacters(upper);
    std::string result;
    result.reserve(characters.size());
    std::transform(characters.rbegin(), characters.rend(), std::back_inserter(result),
                   complementOfCharacter);
    return result;
}

} // namespace cleavora
