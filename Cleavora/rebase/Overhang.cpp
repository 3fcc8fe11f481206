/*
 * Works out where an entry cuts the two strands at its first site, and the single-stranded end
 * those two cuts leave, and turns that end into text. overhangText calls overhangKnown before it
 * calls strandCuts, so strandCuts only sees entries that have a first site and given cuts. The
 * span overload renders each entry the same way and merges their texts.
 */
#include "rebase/Overhang.h"

#include "text/UnicodeText.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace cleavora {

StrandCuts strandCuts(const REEnzyme& entry, std::size_t firstSiteLength) {
    const RESequence& first = entry.sequences.front();
    const int top = first.cutSiteKnown ? first.cutSite : 0;
    // A second site brings its own cut, palindromic or not (BplI's second site cuts on the other
    // side); a lone palindromic site cuts both strands alike.
    int bottom = 0;
    if (entry.sequences.size() >= 2)
        bottom = entry.sequences[1].cutSite;
    else if (first.isSymetric)
        bottom = top;
    // Example: a six-character site that reads the same on both strands, with a cut of 1, gives
    // top 1, bottom 1 and overhang 6 - 1 - 1 = 4, which is a 5′ end.
    return {top, bottom, static_cast<int>(firstSiteLength) - top - bottom};
}

bool overhangKnown(const REEnzyme& entry) {
    if (entry.sequences.empty())
        return false;
    const RESequence& first = entry.sequences.front();
    if (!first.recognitionSiteKnown || !first.cutSiteKnown)
        return false;
    if (entry.sequences.size() >= 2)
        return entry.sequences[1].cutSiteKnown;
    return first.isSymetric;
}

std::string overhangText(const REEnzyme& entry) {
    if (!overhangKnown(entry))
        return "unknown";
    // The site length is counted in characters, not bytes.
    const int overhang =
        strandCuts(entry, characterCount(entry.sequences.front().recognitionSite)).overhang;
    if (overhang == 0)
        return "blunt";
    return (overhang > 0 ? "5\u2032 " : "3\u2032 ") + std::to_string(std::abs(overhang)) + " nt";
}

std::string overhangText(std::span<const REEnzyme* const> entries) {
    std::vector<std::string> texts;
    for (const REEnzyme* entry : entries) {
        std::string text = overhangText(*entry);
        // Drops duplicate texts but keeps the order in which they were first seen.
        if (std::find(texts.begin(), texts.end(), text) == texts.end())
            texts.push_back(std::move(text));
    }
    std::string joined;
    for (const std::string& text : texts)
        joined += (joined.empty() ? "" : ", ") + text;
    return joined;
}

} // namespace cleavora
