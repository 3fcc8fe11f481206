#pragma once

// Where an enzyme cuts the top strand of a DNA sequence, and how often.

#include "rebase/DnaSequence.h"
#include "rebase/Records.h"
#include "rebase/SiteIndex.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace cleavora {

struct EnzymeCuts {
    enum class Count {
        cuts,    // the number of distinct positions
        sites,   // of sites: a Type III enzyme needs two, a modified-DNA one cuts no plain DNA
        unknown, // a site occurs, but where it cuts is not given
    };
    // Each the number of the last base before a cut, counted from 1; distinct and ascending.
    std::vector<std::size_t> positions;
    std::size_t count = 0;
    Count kind = Count::cuts;

    friend bool operator==(const EnzymeCuts&, const EnzymeCuts&) = default;
};

// "3"; "~2" for a count of sites; "?" for an unknown one.
[[nodiscard]] std::string cutCountText(const EnzymeCuts& cuts);

// How many cuts an enzyme is wanted for. An unknown count is within the range that asks only for a
// cut.
struct CutCountRange {
    std::size_t min = 1;
    std::optional<std::size_t> max;
};
[[nodiscard]] bool withinRange(const EnzymeCuts& cuts, const CutCountRange& range);
// Whether the enzyme cuts the sequence at all, as the table's filter and `list --cuts` ask.
[[nodiscard]] bool cutsSequence(const EnzymeCuts& cuts);

// The lengths of the pieces the cuts leave, in order along the sequence: from its start in a linear
// one, from the first cut in a circular one.
[[nodiscard]] std::vector<std::size_t> fragmentLengths(const EnzymeCuts& cuts,
                                                       const DnaSequence& sequence);

// The cuts of one enzyme given as `entries` (one, or two for an enzyme that cuts on both sides),
// with each site compared at every start of the sequence: the plain twin of CutSearch.
[[nodiscard]] EnzymeCuts findCutsPlainly(const DnaSequence& sequence,
                                         std::span<const REEnzyme* const> entries);

// The cuts of the enzymes of one list in one sequence. Each distinct site of the list is looked
// for once, in one pass over the sequence, when the search is made.
class CutSearch {
public:
    CutSearch(DnaSequence sequence, std::span<const REEnzyme> list);

    [[nodiscard]] const DnaSequence& sequence() const { return sequence_; }
    // The same as findCutsPlainly for entries of the list; the sites of others are not looked for.
    // A sequence too long for the index is searched plainly, enzyme by enzyme.
    [[nodiscard]] EnzymeCuts cuts(std::span<const REEnzyme* const> entries) const;

private:
    DnaSequence sequence_;
    bool indexed_ = false;
    std::unordered_map<std::string, std::vector<SiteStart>> starts_; // by site in upper case
};

} // namespace cleavora
