/*
 * Finds where sites start by turning bases into codes 0 to 4, and each site letter into a bitmask
 * of the codes it accepts. findSitePlainly compares the site at every start. findSites
 * counting-sorts every site of four or more letters into a table keyed by the 625 runs of four
 * codes: each site is filed under every run its most selective four letters accept. It then rolls
 * a four-code key along the sequence and compares only the sites filed under that key. For
 * circular sequences, codes from the start are repeated past the end, so a site across the end
 * reads contiguously.
 */
#include "rebase/SiteIndex.h"

#include "rebase/NucleotideCodes.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <optional>

namespace cleavora {

namespace {

// A base's code: 0 to 3 for A, C, G and T, 4 for any other letter.
constexpr std::uint8_t otherCode = 4;
constexpr std::size_t codeCount = 5;

std::uint8_t baseCode(char base) noexcept {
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
        return otherCode;
    }
}

// The sequence's codes; a circular sequence followed by its first `overlap` bases again.
std::vector<std::uint8_t> sequenceCodes(const DnaSequence& sequence, std::size_t overlap) {
    // For example, circular "ACGT" with overlap 2 gives codes 0 1 2 3 0 1. A linear sequence gets
    // no extra codes.
    const std::size_t length = sequence.bases.size();
    const std::size_t extra = sequence.circular ? std::min(overlap, length) : 0;
    std::vector<std::uint8_t> codes(length + extra);
    std::transform(sequence.bases.begin(), sequence.bases.end(), codes.begin(), baseCode);
    std::copy_n(codes.begin(), extra, codes.begin() + static_cast<std::ptrdiff_t>(length));
    return codes;
}

// For each letter of a site, the codes it accepts as bits: its bases, and any other letter for N.
using Site = std::vector<std::uint8_t>;

std::optional<Site> compiledSite(std::string_view site, std::size_t sequenceLength) {
    if (site.empty() || site.size() > sequenceLength)
        return std::nullopt;
    Site accepted;
    accepted.reserve(site.size());
    for (char c : site) {
        const char letter = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        const std::uint8_t set = nucleotideSet(letter);
        if (set == 0)
            return std::nullopt;
        // A letter whose set holds all four bases also gets bit 4, so only it accepts a sequence
        // letter other than A, C, G or T.
        accepted.push_back(static_cast<std::uint8_t>(set | (set == 0xF ? 1u << otherCode : 0u)));
    }
    return accepted;
}

bool matchesAt(const Site& site, const std::vector<std::uint8_t>& codes, std::size_t start) {
    for (std::size_t i = 0; i < site.size(); ++i)
        if (!(site[i] & (1u << codes[start + i])))
            return false;
    return true;
}

// The number of bases a circular sequence's codes carry past its end, and the stretch searched.
std::size_t searchedLength(const DnaSequence& sequence, std::size_t longestSite) {
    const std::size_t length = sequence.bases.size();
    // Example: a circular sequence of 10 bases with a 4-letter site gives 13, which matches the
    // overlap sequenceCodes adds, so a site starting at 9 reads codes 9 to 12.
    return sequence.circular ? length + std::min(longestSite - 1, length) : length;
}

template <typename Start>
void findPlainly(const Site& site, const std::vector<std::uint8_t>& codes, std::size_t length,
                 std::size_t searched, std::vector<Start>& starts) {
    // start < length keeps every start inside the sequence. The searched bound keeps a linear
    // sequence's last site within its codes.
    for (std::size_t start = 0; start < length && start + site.size() <= searched; ++start)
        if (matchesAt(site, codes, start))
            starts.push_back(static_cast<Start>(start));
}

constexpr std::size_t keyLetters = 4;
constexpr std::size_t keyCount = codeCount * codeCount * codeCount * codeCount;

// Where a site is filed: the offset of its four letters that accept the fewest runs of bases.
std::size_t keyOffset(const Site& site) {
    // The product of popcounts is how many four-code runs the window accepts. For "GAATTC" the
    // window at offset 0 gives 1. N counts 5, and on ties the earliest offset wins.
    std::size_t best = 0;
    std::size_t fewest = SIZE_MAX;
    for (std::size_t offset = 0; offset + keyLetters <= site.size(); ++offset) {
        std::size_t runs = 1;
        for (std::size_t i = 0; i < keyLetters; ++i)
            runs *= static_cast<std::size_t>(std::popcount(site[offset + i]));
        if (runs < fewest) {
            fewest = runs;
            best = offset;
        }
    }
    return best;
}

// Calls `file(key)` for every run of four codes the letters at `offset` accept.
template <typename File>
void forEachKey(const Site& site, std::size_t offset, std::size_t letter, std::size_t key,
                File&& file) {
    // The key is built in base 5 with the first letter most significant, the same order the
    // rolling key in findSites uses.
    if (letter == keyLetters) {
        file(key);
        return;
    }
    for (std::uint8_t code = 0; code < codeCount; ++code)
        if (site[offset + letter] & (1u << code))
            forEachKey(site, offset, letter + 1, key * codeCount + code, file);
}

struct Filed {
    std::uint32_t site;
    std::uint32_t offset;
};

} // namespace

std::vector<std::size_t> findSitePlainly(const DnaSequence& sequence, std::string_view site) {
    std::vector<std::size_t> starts;
    const auto compiled = compiledSite(site, sequence.bases.size());
    if (!compiled)
        return starts;
    const auto codes = sequenceCodes(sequence, compiled->size() - 1);
    findPlainly(*compiled, codes, sequence.bases.size(), searchedLength(sequence, compiled->size()),
                starts);
    return starts;
}

std::vector<std::vector<SiteStart>> findSites(const DnaSequence& sequence,
                                              std::span<const std::string> sites) {
    const std::size_t length = sequence.bases.size();
    std::vector<std::vector<SiteStart>> starts(sites.size());
    std::vector<std::optional<Site>> compiled;
    compiled.reserve(sites.size());
    // Starting at 1 keeps longest - 1 from wrapping when no site compiles.
    std::size_t longest = 1;
    for (const std::string& site : sites) {
        compiled.push_back(compiledSite(site, length));
        if (compiled.back())
            longest = std::max(longest, compiled.back()->size());
    }
    const auto codes = sequenceCodes(sequence, longest - 1);
    const std::size_t searched = searchedLength(sequence, longest);

    // Room for as many starts as a random sequence would hold, so that few vectors grow.
    for (std::size_t i = 0; i < compiled.size(); ++i) {
        if (!compiled[i])
            continue;
        // The expected count is searched × the product of (bases accepted / 4). For "GAATTC" over
        // 4096 bases that is 1, so 17 starts are reserved.
        double expected = static_cast<double>(searched);
        for (std::uint8_t letter : *compiled[i])
            expected *= std::popcount(static_cast<unsigned>(letter & 0xF)) / 4.0;
        starts[i].reserve(static_cast<std::size_t>(expected * 1.1) + 16);
    }

    // The sites filed under each key, one run of the table per key.
    std::vector<std::uint32_t> firstOfKey(keyCount + 1, 0);
    std::vector<std::pair<std::size_t, Filed>> keyed;
    for (std::size_t i = 0; i < compiled.size(); ++i) {
        if (!compiled[i])
            continue;
        // Too short to give a key, so these are searched plainly, and their starts are complete
        // here.
        if (compiled[i]->size() < keyLetters) {
            findPlainly(*compiled[i], codes, length, searched, starts[i]);
            continue;
        }
        const std::size_t offset = keyOffset(*compiled[i]);
        forEachKey(*compiled[i], offset, 0, 0, [&](std::size_t key) {
            keyed.push_back(
                {key, {static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(offset)}});
        });
    }
    std::vector<Filed> filed(keyed.size());
    for (const auto& [key, entry] : keyed)
        ++firstOfKey[key + 1];
    for (std::size_t key = 0; key < keyCount; ++key)
        firstOfKey[key + 1] += firstOfKey[key];
    {
        std::vector<std::uint32_t> next(firstOfKey.begin(), firstOfKey.end() - 1);
        for (const auto& [key, entry] : keyed)
            filed[next[key]++] = entry;
    }

    std::size_t key = 0;
    for (std::size_t at = 0; at < searched; ++at) {
        // Dropping the oldest code with % 125 and appending the newest gives, for codes A C G T,
        // the key ((0·5+1)·5+2)·5+3 = 38.
        key = (key % (keyCount / codeCount)) * codeCount + codes[at];
        if (at + 1 < keyLetters)
            continue;
        const std::size_t keyStart = at + 1 - keyLetters;
        for (std::uint32_t f = firstOfKey[key]; f < firstOfKey[key + 1]; ++f) {
            const Filed& entry = filed[f];
            // The site would have to start before position 0.
            if (keyStart < entry.offset)
                continue;
            // Each site has one offset and appears at most once under a key, so its starts arrive
            // ascending and without repeats.
            const std::size_t start = keyStart - entry.offset;
            const Site& site = *compiled[entry.site];
            if (start < length && start + site.size() <= searched && matchesAt(site, codes, start))
                starts[entry.site].push_back(static_cast<SiteStart>(start));
        }
    }
    return starts;
}

} // namespace cleavora
