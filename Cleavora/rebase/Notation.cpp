#include "rebase/Notation.h"

#include "rebase/RecordParser.h"
#include "text/UnicodeText.h"

#include <optional>

namespace cleavora {

namespace {

// A cut as the place between two nucleotides of the site's top strand: 0 before the first, L after
// the last, negative before the site, above L after it. Unknown when given as "?".
using CutPlace = std::optional<int>;

struct SiteCuts {
    std::string_view site;
    int length = 0;
    CutPlace top;
    CutPlace bottom;
    // Each strand cut at the same place read 5' to 3': what a caret shows.
    bool mirrored = false;
};

SiteCuts siteCuts(const REEnzyme& entry) {
    const RESequence& first = entry.sequences.front();
    SiteCuts cuts;
    cuts.site = first.recognitionSite;
    cuts.length = static_cast<int>(characterCount(first.recognitionSite));
    if (first.cutSiteKnown)
        cuts.top = first.cutSite;
    // The second site is the first read on the bottom strand; its cut counts from its own start.
    CutPlace bottomFromItsStart;
    if (entry.sequences.size() >= 2) {
        if (entry.sequences[1].cutSiteKnown)
            bottomFromItsStart = entry.sequences[1].cutSite;
    } else if (first.isSymetric) {
        bottomFromItsStart = cuts.top;
    }
    if (bottomFromItsStart)
        cuts.bottom = cuts.length - *bottomFromItsStart;
    cuts.mirrored = cuts.top && bottomFromItsStart && *cuts.top == *bottomFromItsStart;
    return cuts;
}

bool before(const CutPlace& place) {
    return place && *place < 0;
}

bool after(const CutPlace& place, int length) {
    return place && *place > length;
}

bool withCaret(const SiteCuts& cuts) {
    return cuts.mirrored && *cuts.top >= 0 && *cuts.top <= cuts.length;
}

std::string number(const CutPlace& distance) {
    return distance ? std::to_string(*distance) : std::string("?");
}

// "(top/bottom)" in nucleotides from the site; from its start going left when `leading`, from its
// end going right otherwise.
std::string cutPair(const SiteCuts& cuts, bool leading) {
    const auto distance = [&](const CutPlace& place) -> CutPlace {
        if (!place)
            return std::nullopt;
        return leading ? -*place : *place - cuts.length;
    };
    return "(" + number(distance(cuts.top)) + "/" + number(distance(cuts.bottom)) + ")";
}

std::string withCaretInside(const SiteCuts& cuts) {
    std::string text(cuts.site);
    text.insert(characterPrefixLength(text, static_cast<std::size_t>(*cuts.top)), "^");
    return text;
}

std::string notationOf(const SiteCuts& cuts, bool singleUnknownCut) {
    if (withCaret(cuts))
        return withCaretInside(cuts);
    if (singleUnknownCut)
        return std::string(cuts.site) + "(?)";
    if (before(cuts.top) || before(cuts.bottom))
        return cutPair(cuts, true) + std::string(cuts.site);
    return std::string(cuts.site) + cutPair(cuts, false);
}

// REBASE gives one "?" for a site that reads the same on both strands.
bool singleUnknownCut(const REEnzyme& entry) {
    const RESequence& first = entry.sequences.front();
    return !first.cutSiteKnown && entry.sequences.size() == 1 && first.isSymetric;
}

// The cuts of `mirror`, whose site is the reverse complement of `cuts.site`, as places on that
// site: its top strand is the other's bottom strand, read the other way.
SiteCuts asSeenFrom(const SiteCuts& mirror, const SiteCuts& cuts) {
    SiteCuts seen = cuts;
    const auto flip = [&](const CutPlace& place) -> CutPlace {
        if (!place)
            return std::nullopt;
        return cuts.length - *place;
    };
    seen.top = flip(mirror.bottom);
    seen.bottom = flip(mirror.top);
    return seen;
}

bool fullyBefore(const SiteCuts& cuts) {
    return cuts.top && cuts.bottom && *cuts.top <= 0 && *cuts.bottom <= 0 &&
           (before(cuts.top) || before(cuts.bottom));
}

bool fullyAfter(const SiteCuts& cuts) {
    return cuts.top && cuts.bottom && *cuts.top >= cuts.length && *cuts.bottom >= cuts.length &&
           (after(cuts.top, cuts.length) || after(cuts.bottom, cuts.length));
}

// "(10/12)CGANNNNNNTGC(12/10)" when the two entries cut on either side of one site.
std::optional<std::string> bothSides(const REEnzyme& first, const REEnzyme& second) {
    if (first.sequences.empty() || second.sequences.empty())
        return std::nullopt;
    const SiteCuts one = siteCuts(first);
    const SiteCuts other = siteCuts(second);
    if (!textEquals(reverseComplement(other.site), one.site))
        return std::nullopt;
    const SiteCuts mirrored = asSeenFrom(other, one);
    for (const auto& [leading, trailing] :
         {std::pair{&mirrored, &one}, std::pair{&one, &mirrored}}) {
        if (fullyBefore(*leading) && fullyAfter(*trailing))
            return cutPair(*leading, true) + std::string(one.site) + cutPair(*trailing, false);
    }
    return std::nullopt;
}

} // namespace

std::string siteNotation(const REEnzyme& entry) {
    if (entry.sequences.empty())
        return {};
    if (!entry.sequences.front().recognitionSiteKnown)
        return entry.sequences.front().recognitionSite;
    return notationOf(siteCuts(entry), singleUnknownCut(entry));
}

std::string siteNotation(std::span<const REEnzyme* const> entries) {
    if (entries.size() == 2) {
        if (auto both = bothSides(*entries[0], *entries[1]))
            return *both;
    }
    std::string joined;
    for (const REEnzyme* entry : entries) {
        std::string notation = siteNotation(*entry);
        if (notation.empty())
            continue;
        if (!joined.empty())
            joined += ", ";
        joined += notation;
    }
    return joined;
}

} // namespace cleavora
