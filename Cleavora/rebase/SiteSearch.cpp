/*
 * Reads DNA text into upper-case bases, skipping blanks and digits, and refuses it at the first
 * other character. SiteSearch keeps the bases as indices 0 to 3, doubled when circular. It answers
 * whether a site occurs on either strand: a bit-parallel shift-and handles sites of up to 64
 * letters, and plain comparison handles longer ones. cuts asks this for each known recognition
 * site of an entry.
 */
#include "rebase/SiteSearch.h"

#include "rebase/NucleotideCodes.h"
#include "rebase/RecordParser.h"
#include "report/Quoting.h"
#include "text/UnicodeText.h"

#include <array>
#include <optional>

namespace cleavora {

namespace {

// The index of a base in a nucleotide set: A 0, C 1, G 2, T 3; -1 for anything else.
int baseIndex(char base) noexcept {
    switch (base) {
    case 'A':
        return 0;
    case 'C':
        return 1;
    case 'G':
        return 2;
    case 'T':
        return 3;
    default:
        return -1;
    }
}

bool isSkipped(char c) noexcept {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v' ||
           (c >= '0' && c <= '9');
}

char upper(char c) noexcept {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// The nucleotide set of every letter of `site`, upper-cased; nothing when a character is not an
// IUPAC letter.
std::optional<std::vector<std::uint8_t>> siteSets(std::string_view site) {
    std::vector<std::uint8_t> sets;
    sets.reserve(site.size());
    for (char c : site) {
        const std::uint8_t set = nucleotideSet(upper(c));
        if (set == 0)
            return std::nullopt;
        sets.push_back(set);
    }
    return sets;
}

// For each base, the positions of the site that accept it, as bits: shift-and matching.
using BaseMasks = std::array<std::uint64_t, 4>;

// For "GANTC", A's mask holds bits 1 and 2, C's bits 2 and 4, G's bits 0 and 2, and T's bits 2 and
// 3.
BaseMasks baseMasks(const std::vector<std::uint8_t>& sets) {
    BaseMasks masks{};
    for (std::size_t position = 0; position < sets.size(); ++position)
        for (int base = 0; base < 4; ++base)
            if (sets[position] & (1u << base))
                masks[static_cast<std::size_t>(base)] |= std::uint64_t{1} << position;
    return masks;
}

bool occursShiftAnd(const std::vector<std::uint8_t>& sets, std::span<const std::uint8_t> text) {
    const BaseMasks masks = baseMasks(sets);
    // The last letter's bit. The caller keeps the site between 1 and 64 letters, so the shift
    // stays in range.
    const std::uint64_t found = std::uint64_t{1} << (sets.size() - 1);
    std::uint64_t state = 0;
    for (std::uint8_t base : text) {
        // Bit i set means the site's first i + 1 letters end at this base. The shift extends each
        // partial match, and | 1 opens a new one here.
        state = ((state << 1) | 1) & masks[base];
        if (state & found)
            return true;
    }
    return false;
}

bool occursPlainly(const std::vector<std::uint8_t>& sets, std::span<const std::uint8_t> text) {
    for (std::size_t start = 0; start + sets.size() <= text.size(); ++start) {
        std::size_t matched = 0;
        while (matched < sets.size() && (sets[matched] & (1u << text[start + matched])))
            ++matched;
        if (matched == sets.size())
            return true;
    }
    return false;
}

} // namespace

std::string sequenceRefusalMessage(const SequenceRefusal& refusal) {
    if (refusal.character.empty())
        return "The sequence holds no bases: it is read from A, C, G and T";
    return "Not a DNA sequence: " + quotedName(refusal.character) + " at character " +
           std::to_string(refusal.position) +
           "; a sequence holds A, C, G and T, with blanks, digits and line ends skipped";
}

std::variant<std::string, SequenceRefusal> readDnaSequence(std::string_view text) {
    std::string bases;
    bases.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = upper(text[at]);
        if (baseIndex(c) >= 0) {
            bases.push_back(c);
        } else if (!isSkipped(c)) {
            // Everything before is ASCII, one character a byte.
            const std::string_view rest = text.substr(at);
            // Position counts from 1. The refused character is taken whole from rest, as
            // characterPrefixLength measures it, for the message to quote.
            return SequenceRefusal{std::string(rest.substr(0, characterPrefixLength(rest, 1))),
                                   at + 1};
        }
    }
    // The default refusal's empty character makes sequenceRefusalMessage report that there are no
    // bases.
    if (bases.empty())
        return SequenceRefusal{};
    return bases;
}

SiteSearch::SiteSearch(std::string_view bases, bool circular)
    : length_(bases.size()), circular_(circular) {
    bases_.reserve(circular ? 2 * bases.size() : bases.size());
    for (char base : bases)
        bases_.push_back(static_cast<std::uint8_t>(baseIndex(base) & 3));
    if (circular)
        bases_.insert(bases_.end(), bases_.begin(), bases_.end());
}

bool SiteSearch::occurs(std::string_view site) const {
    const auto sets = siteSets(site);
    if (!sets || sets->empty() || sets->size() > length_)
        return false;
    // A site across the end of a circular sequence starts before its end.
    const std::size_t searched = circular_ ? length_ + sets->size() - 1 : length_;
    const std::span<const std::uint8_t> text(bases_.data(), searched);
    // The reverse complement is searched only when it differs from the site, so a palindrome such
    // as "GAATTC" is scanned once.
    const auto otherStrand = siteSets(reverseComplement(site));
    const auto occursIn = [&text](const std::vector<std::uint8_t>& strand) {
        // 64 is the width of the shift-and state.
        return strand.size() <= 64 ? occursShiftAnd(strand, text) : occursPlainly(strand, text);
    };
    return occursIn(*sets) || (otherStrand && *otherStrand != *sets && occursIn(*otherStrand));
}

bool SiteSearch::cuts(const REEnzyme& entry) const {
    for (const RESequence& sequence : entry.sequences)
        if (sequence.recognitionSiteKnown && occurs(sequence.recognitionSite))
            return true;
    return false;
}

} // namespace cleavora
