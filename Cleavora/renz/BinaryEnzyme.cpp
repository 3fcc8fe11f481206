/*
 * Turns a parsed enzyme record into the fields a RENZ entry stores, and checks beforehand whether
 * the format can hold it. renzRefusal and createBinaryEnzyme derive the same cut codes through
 * computeCuts, so a record that renzRefusal accepts gives key bytes that carry their values.
 * createBinaryEnzyme itself refuses nothing. Texts are folded to ASCII and cut to the format's
 * limits, sites become 4-bit nucleotide sets, and the numbers go into 18-byte key blocks copied
 * from keyTemplate. asciiToBinary and nonNCount take a byte-wise path for ASCII text and split
 * characters otherwise.
 */
#include "renz/BinaryEnzyme.h"

#include "rebase/NucleotideCodes.h"
#include "rebase/Overhang.h"
#include "text/UnicodeText.h"

#include <algorithm>
#include <limits>

namespace cleavora {

namespace {

// The smallest and largest signed values whose hundred-offset code fits one key byte and reads
// back as the same value: 100 and more would read back as negative.
constexpr int smallestCodedValue = -155;
// With the hundred-offset rule -155 becomes 100 + 155 = 255, the top of a byte, while 99 stays 99;
// negatives landing at 100 and above is why the non-negative range stops below 100.
constexpr int largestCodedValue = 99;
// A site's character count lands in key bytes 6 and 14, one byte each, so 255 is the longest site
// an entry can describe.
constexpr std::size_t maxSiteCharacters = 255;

// A character other than ASCII counts as the letter it is canonically equivalent to, if any
// (U+212A KELVIN SIGN is "K").
std::uint8_t searchCodeOfCharacter(std::string_view character) {
    // A one-byte character is looked up directly. A longer one is first put in canonical form, and
    // only a single-byte result is looked up, so a character with no one-letter equivalent gives
    // 0, which the callers drop.
    if (character.size() == 1)
        return nucleotideSet(character[0]);
    const std::string canonical = canonicalForm(character);
    return canonical.size() == 1 ? nucleotideSet(canonical[0]) : 0;
}

// Joins the isos list and the organism as "Isos: ..." and "Organism: ...", with ". " between them
// only when both are present; an enzyme with neither gives an empty comment.
std::string buildComment(const REEnzyme& enzyme) {
    std::string comment;
    if (!enzyme.isos.empty()) {
        comment += "Isos: ";
        enzyme.isos.appendTo(comment);
    }
    if (!enzyme.organism.empty()) {
        if (!comment.empty())
            comment += ". ";
        comment += "Organism: ";
        comment += enzyme.organism;
    }
    return comment;
}

// Folds to ASCII before cutting, so the limit counts bytes and characters alike; text at or under
// the limit is returned whole.
std::string foldedAndCut(std::string_view text, std::size_t limit) {
    std::string folded = foldToAscii(text);
    if (folded.size() > limit)
        folded.resize(limit);
    return folded;
}

// The cut codes and the overhang, before the hundred-offset rule, in int so that nothing wraps.
struct Cuts {
    int firstCode = 0;
    int secondCode = 0;
    int overhang = 0;
};

// Both cut codes are the strand cut positions less one, taken with the first site's length; the
// overhang passes through unchanged.
Cuts computeCuts(const REEnzyme& enzyme, std::size_t firstSiteLength) {
    const StrandCuts cuts = strandCuts(enzyme, firstSiteLength);
    return {cuts.top - 1, cuts.bottom - 1, cuts.overhang};
}

// A second entry is written only for a second sequence whose site is not empty, so renzRefusal
// checks the second site and cut only then.
bool writesSecondEntry(const REEnzyme& enzyme) {
    return enzyme.sequences.size() >= 2 && !enzyme.sequences[1].recognitionSite.empty();
}

bool isCodable(int value) noexcept {
    return value >= smallestCodedValue && value <= largestCodedValue;
}

// `which` is 1 or 2 and tells which entry's site is too long; lengths up to 255 pass.
std::optional<RenzRefusal> siteRefusal(int which, std::size_t length) {
    if (length <= maxSiteCharacters)
        return std::nullopt;
    return RenzRefusal{.kind = RenzRefusal::Kind::siteTooLong,
                       .which = which,
                       .value = static_cast<long long>(length),
                       .largest = static_cast<long long>(maxSiteCharacters)};
}

std::optional<RenzRefusal> valueRefusal(RenzRefusal::Code code, int value) {
    if (isCodable(value))
        return std::nullopt;
    return RenzRefusal{.kind = RenzRefusal::Kind::outOfRange,
                       .code = code,
                       .value = value,
                       .smallest = smallestCodedValue,
                       .largest = largestCodedValue};
}

// Casts each value to one byte, so callers must keep to the ranges renzRefusal checks: cut and
// overhang codes of 0 to 255 after the hundred-offset rule, a length up to 255, and nonN no
// greater than the length. Byte 14 repeats the length in byte 6; every byte not set here keeps
// keyTemplate's value.
KeyBlock makeKeyBlock(int cutCode, bool twoSites, int overhangCode, std::size_t nonN,
                      std::size_t length) {
    KeyBlock keys = keyTemplate;
    keys[1] = static_cast<std::uint8_t>(cutCode);
    keys[2] = twoSites ? 1 : 0;
    keys[3] = static_cast<std::uint8_t>(overhangCode);
    keys[4] = static_cast<std::uint8_t>(nonN);
    keys[6] = static_cast<std::uint8_t>(length);
    keys[14] = keys[6];
    return keys;
}

} // namespace

// Example: -3 becomes 103, and 7 stays 7. A value so negative that 100 - value would pass INT_MAX
// gives INT_MAX instead of overflowing.
int hundredOffsetCode(int value) noexcept {
    if (value >= 0)
        return value;
    if (value < -(std::numeric_limits<int>::max() - 100))
        return std::numeric_limits<int>::max();
    return 100 - value;
}

// Both paths drop every character that nucleotideSet maps to 0, so the result can be shorter than
// the text; the ASCII path gives the same codes as plain::asciiToBinary without splitting
// characters.
std::vector<std::uint8_t> asciiToBinary(std::string_view text) {
    if (isAscii(text)) {
        // Each byte is a character, or half of CR LF, which has no code and neither half has one.
        std::vector<std::uint8_t> codes;
        codes.reserve(text.size());
        for (char c : text)
            if (const std::uint8_t code = nucleotideSet(c); code != 0)
                codes.push_back(code);
        return codes;
    }
    return plain::asciiToBinary(text);
}

std::vector<std::uint8_t> plain::asciiToBinary(std::string_view text) {
    std::vector<std::uint8_t> codes;
    codes.reserve(text.size());
    // Each character, which may span several bytes, is looked up through searchCodeOfCharacter.
    for (std::string_view character : splitCharacters(text))
        if (const std::uint8_t code = searchCodeOfCharacter(character); code != 0)
            codes.push_back(code);
    return codes;
}

// Example: "GCNNNNNNNGC" has 11 characters, 7 of them N, giving 4.
std::size_t nonNCount(std::string_view site) {
    // No "N" is half of CR LF, so in ASCII text each "N" byte is an "N" character.
    if (isAscii(site))
        return characterCount(site) -
               static_cast<std::size_t>(std::count(site.begin(), site.end(), 'N'));
    return plain::nonNCount(site);
}

std::size_t plain::nonNCount(std::string_view site) {
    const auto characters = splitCharacters(site);
    return static_cast<std::size_t>(std::count_if(characters.begin(), characters.end(),
                                                  [](auto c) { return !characterIs(c, 'N'); }));
}

// Returns the first failure among, in order: no site, the first site's length, the first cut code,
// the overhang, and then, only when a second entry is written, its site length and cut code.
std::optional<RenzRefusal> renzRefusal(const REEnzyme& enzyme) {
    if (enzyme.sequences.empty())
        return RenzRefusal{.kind = RenzRefusal::Kind::noSite};
    const std::size_t firstLength = characterCount(enzyme.sequences.front().recognitionSite);
    if (auto refusal = siteRefusal(1, firstLength))
        return refusal;
    // The same computeCuts that createBinaryEnzyme uses, so the values checked here are the ones
    // it encodes.
    const Cuts cuts = computeCuts(enzyme, firstLength);
    if (auto refusal = valueRefusal(RenzRefusal::Code::firstCut, cuts.firstCode))
        return refusal;
    if (auto refusal = valueRefusal(RenzRefusal::Code::overhang, cuts.overhang))
        return refusal;
    if (!writesSecondEntry(enzyme))
        return std::nullopt;
    if (auto refusal = siteRefusal(2, characterCount(enzyme.sequences[1].recognitionSite)))
        return refusal;
    return valueRefusal(RenzRefusal::Code::secondCut, cuts.secondCode);
}

BinaryREEnzyme createBinaryEnzyme(const REEnzyme& enzyme) {
    BinaryREEnzyme binary;
    binary.nameStr = foldedAndCut(enzyme.acronym, maxNameBytes);
    binary.commentStr = foldedAndCut(buildComment(enzyme), maxCommentCharacters);
    // With no sequences only the name and comment are set; the cuts stay 0 and both key blocks
    // stay keyTemplate.
    if (enzyme.sequences.empty())
        return binary;

    // twoSites counts sequences, not non-empty sites, and sets byte 2 of the first key block.
    const bool twoSites = enzyme.sequences.size() >= 2;
    const std::string& site1 = enzyme.sequences.front().recognitionSite;
    const std::size_t length1 = characterCount(site1);
    const Cuts cuts = computeCuts(enzyme, length1);
    const int overhangCode = hundredOffsetCode(cuts.overhang);
    const int cut1Code = hundredOffsetCode(cuts.firstCode);
    const int cut2Code = hundredOffsetCode(cuts.secondCode);
    binary.overhang = static_cast<std::int16_t>(overhangCode);
    binary.cut1 = static_cast<std::int16_t>(cut1Code);
    binary.cut2 = static_cast<std::int16_t>(cut2Code);

    binary.recognitionStr1 = foldToAscii(site1);
    binary.searchBin1 = asciiToBinary(site1);
    binary.keys1 = makeKeyBlock(cut1Code, twoSites, overhangCode, nonNCount(site1), length1);
    if (!twoSites)
        return binary;

    const std::string& site2 = enzyme.sequences[1].recognitionSite;
    binary.recognitionStr2 = foldToAscii(site2);
    binary.searchBin2 = asciiToBinary(site2);
    // The second key block never sets the two-sites byte, and it shares the first entry's overhang
    // code.
    binary.keys2 =
        makeKeyBlock(cut2Code, false, overhangCode, nonNCount(site2), characterCount(site2));
    return binary;
}

// Keeps the input order and gives one result per record, including records without a site.
std::vector<BinaryREEnzyme> createBinaryEnzymes(const std::vector<REEnzyme>& enzymes) {
    std::vector<BinaryREEnzyme> binaries;
    binaries.reserve(enzymes.size());
    for (const REEnzyme& enzyme : enzymes)
        binaries.push_back(createBinaryEnzyme(enzyme));
    return binaries;
}

} // namespace cleavora
