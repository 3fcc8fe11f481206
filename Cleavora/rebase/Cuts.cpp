#include "rebase/Cuts.h"

#include "rebase/RecordParser.h"
#include "rebase/SiteIndex.h"

#include <algorithm>
#include <cstdint>

namespace cleavora {

namespace {

std::string upperCase(std::string_view site) {
    std::string upper(site);
    std::transform(upper.begin(), upper.end(), upper.begin(), [](char c) {
        return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    });
    return upper;
}

// The entry's first site as searched: on the top strand, and read on the bottom strand.
struct EntrySites {
    std::string top;
    std::string bottom;
};

std::optional<EntrySites> sitesOf(const REEnzyme& entry) {
    if (entry.sequences.empty() || !entry.sequences.front().recognitionSiteKnown)
        return std::nullopt;
    std::string top = upperCase(entry.sequences.front().recognitionSite);
    std::string bottom = reverseComplement(top);
    return EntrySites{std::move(top), std::move(bottom)};
}

// The first site's cut on its own strand and the second site's on the other, each counted from the
// start of its site; nothing when either is not given.
struct SiteCuts {
    long long first = 0;
    long long second = 0;
};

std::optional<SiteCuts> siteCuts(const REEnzyme& entry) {
    const RESequence& first = entry.sequences.front();
    if (!first.cutSiteKnown)
        return std::nullopt;
    if (entry.sequences.size() >= 2) {
        if (!entry.sequences[1].cutSiteKnown)
            return std::nullopt;
        return SiteCuts{first.cutSite, entry.sequences[1].cutSite};
    }
    // A lone site cuts the other strand alike only when it reads the same there.
    if (!first.isSymetric)
        return std::nullopt;
    return SiteCuts{first.cutSite, first.cutSite};
}

// Type III enzymes cut between two sites; modified-DNA ones ("R2*") only DNA that plain sequence
// does not show.
bool countsSites(const REEnzyme& entry) {
    return entry.type.find('3') != std::string::npos ||
           (!entry.type.empty() && entry.type.back() == '*');
}

// The rule of cutting, whichever way the sites were found: `startsOf(site)` gives a site's starts
// on the top strand.
template <typename StartsOf>
EnzymeCuts cutsOf(const DnaSequence& sequence, std::span<const REEnzyme* const> entries,
                  StartsOf&& startsOf) {
    const auto length = static_cast<long long>(sequence.bases.size());
    EnzymeCuts cuts;
    std::vector<std::size_t> sites;
    bool unknown = false;
    bool ofSites = false;
    // A cut falls between bases `boundary` and `boundary + 1`; the site counts when both strands'
    // cuts of it fall inside a linear sequence.
    const auto inside = [&](long long boundary) {
        return sequence.circular || (boundary >= 1 && boundary <= length - 1);
    };
    const auto position = [&](long long boundary) {
        if (!sequence.circular)
            return static_cast<std::size_t>(boundary);
        const long long reduced = ((boundary % length) + length) % length;
        return static_cast<std::size_t>(reduced == 0 ? length : reduced);
    };
    for (const REEnzyme* entry : entries) {
        const auto searched = sitesOf(*entry);
        if (!searched)
            continue;
        ofSites = ofSites || countsSites(*entry);
        const auto& onTop = startsOf(searched->top);
        const auto& onBottom = startsOf(searched->bottom);
        const auto given = siteCuts(*entry);
        if (!given) {
            unknown = unknown || !onTop.empty() || !onBottom.empty();
            continue;
        }
        const auto siteLength = static_cast<long long>(searched->top.size());
        const bool keepSites = countsSites(*entry);
        // On the top strand the first site's cut is the top one; a site read on the bottom strand
        // has the second site on the top strand, and its cut there. Each reading gives its
        // positions in order (but for a wrap round a circular sequence's end) and its sites in
        // order, each merged into those before it.
        const auto add = [&](const auto& starts, long long topCut, long long bottomCut) {
            const std::size_t before = cuts.positions.size();
            const std::size_t sitesBefore = sites.size();
            for (std::size_t start : starts) {
                const auto at = static_cast<long long>(start);
                const long long top = at + topCut;
                const long long bottom = at + siteLength - bottomCut;
                if (!inside(top) || !inside(bottom))
                    continue;
                cuts.positions.push_back(position(top));
                if (keepSites)
                    sites.push_back(start);
            }
            const auto middle = cuts.positions.begin() + static_cast<std::ptrdiff_t>(before);
            if (!std::is_sorted(middle, cuts.positions.end()))
                std::sort(middle, cuts.positions.end());
            std::inplace_merge(cuts.positions.begin(), middle, cuts.positions.end());
            std::inplace_merge(sites.begin(),
                               sites.begin() + static_cast<std::ptrdiff_t>(sitesBefore),
                               sites.end());
        };
        cuts.positions.reserve(cuts.positions.size() + onTop.size() + onBottom.size());
        if (keepSites)
            sites.reserve(sites.size() + onTop.size() + onBottom.size());
        add(onTop, given->first, given->second);
        // A site that reads the same on both strands and cuts them alike is read once.
        if (searched->top != searched->bottom || given->first != given->second)
            add(onBottom, given->second, given->first);
    }
    if (unknown)
        return {{}, 0, EnzymeCuts::Count::unknown};
    cuts.positions.erase(std::unique(cuts.positions.begin(), cuts.positions.end()),
                         cuts.positions.end());
    cuts.count = cuts.positions.size();
    if (ofSites) {
        cuts.count =
            static_cast<std::size_t>(std::unique(sites.begin(), sites.end()) - sites.begin());
        cuts.kind = EnzymeCuts::Count::sites;
    }
    return cuts;
}

} // namespace

std::string cutCountText(const EnzymeCuts& cuts) {
    switch (cuts.kind) {
    case EnzymeCuts::Count::unknown:
        return "?";
    case EnzymeCuts::Count::sites:
        return "~" + std::to_string(cuts.count);
    case EnzymeCuts::Count::cuts:
        break;
    }
    return std::to_string(cuts.count);
}

bool withinRange(const EnzymeCuts& cuts, const CutCountRange& range) {
    if (cuts.kind == EnzymeCuts::Count::unknown)
        return range.min <= 1 && !range.max;
    return cuts.count >= range.min && (!range.max || cuts.count <= *range.max);
}

bool cutsSequence(const EnzymeCuts& cuts) {
    return withinRange(cuts, CutCountRange{});
}

std::vector<std::size_t> fragmentLengths(const EnzymeCuts& cuts, const DnaSequence& sequence) {
    const std::size_t length = sequence.bases.size();
    const std::vector<std::size_t>& at = cuts.positions;
    std::vector<std::size_t> lengths;
    if (at.empty())
        return lengths;
    if (!sequence.circular)
        lengths.push_back(at.front());
    for (std::size_t i = 1; i < at.size(); ++i)
        lengths.push_back(at[i] - at[i - 1]);
    lengths.push_back(sequence.circular ? length - at.back() + at.front() : length - at.back());
    return lengths;
}

EnzymeCuts findCutsPlainly(const DnaSequence& sequence, std::span<const REEnzyme* const> entries) {
    return cutsOf(sequence, entries,
                  [&sequence](const std::string& site) { return findSitePlainly(sequence, site); });
}

CutSearch::CutSearch(DnaSequence sequence, std::span<const REEnzyme> list)
    : sequence_(std::move(sequence)), indexed_(sequence_.bases.size() <= longestIndexedSequence) {
    if (!indexed_)
        return;
    std::vector<std::string> sites;
    for (const REEnzyme& entry : list) {
        const auto searched = sitesOf(entry);
        if (!searched)
            continue;
        for (const std::string* site : {&searched->top, &searched->bottom})
            if (starts_.try_emplace(*site).second)
                sites.push_back(*site);
    }
    auto found = findSites(sequence_, sites);
    for (std::size_t i = 0; i < sites.size(); ++i)
        starts_[sites[i]] = std::move(found[i]);
}

EnzymeCuts CutSearch::cuts(std::span<const REEnzyme* const> entries) const {
    if (!indexed_)
        return findCutsPlainly(sequence_, entries);
    return cutsOf(sequence_, entries, [this](const std::string& site) {
        const auto found = starts_.find(site);
        return found != starts_.end() ? std::span<const SiteStart>(found->second)
                                      : std::span<const SiteStart>();
    });
}

} // namespace cleavora
