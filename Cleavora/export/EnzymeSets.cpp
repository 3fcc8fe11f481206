#include "export/EnzymeSets.h"

#include "rebase/EnzymeList.h"
#include "text/UnicodeText.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

namespace cleavora {

namespace {

// At most this many names are offered in place of an unknown one.
constexpr std::size_t closestNamesShown = 3;
constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

// The edit distance of two texts, by bytes of their caseless forms, when it is at most `allowed`.
// Texts whose lengths differ by more cannot be that near, and a row of the table whose every
// distance passes `allowed` ends the count: a long line read as a name costs little.
std::optional<std::size_t> editDistanceWithin(std::string_view a, std::string_view b,
                                              std::size_t allowed) {
    if (std::max(a.size(), b.size()) - std::min(a.size(), b.size()) > allowed)
        return std::nullopt;
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        std::size_t nearest = row[0];
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
            diagonal = above;
            nearest = std::min(nearest, row[j]);
        }
        if (nearest > allowed)
            return std::nullopt;
    }
    return row[b.size()] <= allowed ? std::optional(row[b.size()]) : std::nullopt;
}

// The enzyme names of a list, indexed for matching.
class NameIndex {
public:
    NameIndex(const std::vector<REEnzyme>& enzymes) {
        const std::size_t first = enzymes.size() - soldEnzymes(enzymes).size();
        for (std::size_t index = first; index < enzymes.size(); ++index) {
            const std::string& name = enzymes[index].acronym;
            exact_[canonicalForm(name)].push_back(index);
            std::string caseless = caselessForm(name);
            caseless_[caseless].insert(name);
            if (spellings_.emplace(name, caseless).second)
                names_.push_back(name);
        }
    }

    // The entries of exactly this name.
    [[nodiscard]] const std::vector<std::size_t>* exact(std::string_view name) const {
        const auto found = exact_.find(canonicalForm(name));
        return found == exact_.end() ? nullptr : &found->second;
    }
    // The names that equal `name` ignoring case.
    [[nodiscard]] std::set<std::string> ignoringCase(std::string_view name) const {
        const auto found = caseless_.find(caselessForm(name));
        return found == caseless_.end() ? std::set<std::string>{} : found->second;
    }
    // The names nearest to `name`, nearest first: a third of its characters may differ, and at
    // least one.
    [[nodiscard]] std::vector<std::string> closest(std::string_view name) const {
        const std::string caseless = caselessForm(name);
        const std::size_t allowed = std::max<std::size_t>(1, caseless.size() / 3);
        std::vector<std::pair<std::size_t, std::string>> near;
        for (const std::string& candidate : names_) {
            if (const auto distance =
                    editDistanceWithin(caseless, spellings_.at(candidate), allowed))
                near.emplace_back(*distance, candidate);
        }
        std::stable_sort(near.begin(), near.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<std::string> names;
        for (std::size_t i = 0; i < near.size() && i < closestNamesShown; ++i)
            names.push_back(near[i].second);
        return names;
    }

private:
    std::map<std::string, std::vector<std::size_t>, std::less<>> exact_;
    std::map<std::string, std::set<std::string>, std::less<>> caseless_;
    // Each name once, in list order, with its caseless form.
    std::vector<std::string> names_;
    std::map<std::string, std::string> spellings_;
};

} // namespace

std::vector<std::string> enzymeSetNames(std::string_view text) {
    if (text.starts_with(byteOrderMark))
        text.remove_prefix(byteOrderMark.size());
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = trim(text.substr(start, end - start));
        if (!line.empty() && !line.starts_with(enzymeSetCommentStart))
            names.emplace_back(line);
        start = end + 1;
    }
    return names;
}

std::string enzymeSetName(std::string_view fileName) {
    const std::size_t dot = fileName.rfind('.');
    return std::string(dot == std::string_view::npos || dot == 0 ? fileName
                                                                 : fileName.substr(0, dot));
}

std::string enzymeSetText(const std::vector<std::string>& names) {
    std::string text = std::string(enzymeSetCommentStart) + " Enzyme set: one enzyme name a line\n";
    for (const std::string& name : names)
        text += name + "\n";
    return text;
}

Report unknownNotLookedForReport(std::string_view setName, const SetSelection& selection) {
    return {.code = ReportCode::setNamesNotLookedFor,
            .count = selection.unknownNotLookedFor,
            .set = std::string(setName)};
}

Report setNameReport(std::string_view setName, const SetNameMatch& match) {
    const bool caseOnly = match.kind == SetNameMatch::Kind::caseOnly;
    return {.code = caseOnly ? ReportCode::setNameCaseOnly : ReportCode::setNameUnknown,
            .enzyme = match.listed,
            .set = std::string(setName),
            .names = caseOnly ? std::vector<std::string>{match.spelling} : match.closest};
}

SetSelection selectSetEnzymes(const std::vector<REEnzyme>& enzymes,
                              const std::vector<std::string>& names) {
    const NameIndex index(enzymes);
    SetSelection selection;
    std::set<std::string> seen;
    for (const std::string& name : names) {
        if (const auto* entries = index.exact(name)) {
            selection.enzymes.insert(selection.enzymes.end(), entries->begin(), entries->end());
            continue;
        }
        if (!seen.insert(name).second)
            continue;
        const std::set<std::string> spellings = index.ignoringCase(name);
        if (spellings.size() == 1) {
            const std::string& spelling = *spellings.begin();
            const auto* entries = index.exact(spelling);
            selection.enzymes.insert(selection.enzymes.end(), entries->begin(), entries->end());
            selection.matches.push_back({name, SetNameMatch::Kind::caseOnly, spelling, {}});
        } else {
            // Names that differ only in case from each other leave the choice to the user.
            // Looking for the closest names compares with every name of the release: only so
            // many unknown names are looked for, so that a set of any length costs little.
            std::vector<std::string> closest;
            if (!spellings.empty())
                closest.assign(spellings.begin(), spellings.end());
            else if (selection.unknownLookedFor < unknownNamesLookedFor) {
                ++selection.unknownLookedFor;
                closest = index.closest(name);
            } else {
                ++selection.unknownNotLookedFor;
            }
            selection.matches.push_back(
                {name, SetNameMatch::Kind::unknown, {}, std::move(closest)});
        }
    }
    std::sort(selection.enzymes.begin(), selection.enzymes.end());
    selection.enzymes.erase(std::unique(selection.enzymes.begin(), selection.enzymes.end()),
                            selection.enzymes.end());
    return selection;
}

} // namespace cleavora
