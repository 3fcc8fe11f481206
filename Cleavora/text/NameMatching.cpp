/*
 * Resolves a wanted name to positions in a list of names in two passes. The first pass looks for
 * canonical equality. Only when that finds nothing does the second pass compare caseless forms,
 * and it accepts the result only when every caseless match is canonically the same name.
 */
#include "text/NameMatching.h"

#include "text/UnicodeText.h"

#include <algorithm>

namespace cleavora {

namespace {

template <typename Key>
std::vector<std::size_t> positionsWhere(std::span<const std::string> names, Key key,
                                        const std::string& wanted) {
    std::vector<std::size_t> found;
    for (std::size_t position = 0; position < names.size(); ++position)
        if (key(names[position]) == wanted)
            found.push_back(position);
    return found;
}

} // namespace

std::vector<std::size_t> positionsNamed(std::span<const std::string> names,
                                        std::string_view wanted) {
    const auto canonical = [](std::string_view name) { return canonicalForm(name); };
    const auto caseless = [](std::string_view name) { return caselessForm(name); };
    if (auto exact = positionsWhere(names, canonical, canonicalForm(wanted)); !exact.empty())
        return exact;
    auto found = positionsWhere(names, caseless, caselessForm(wanted));
    // With "Acme" and "ACME" both listed, "acme" matches both caselessly, but their canonical
    // forms differ, so the result is empty. An empty found list passes all_of without calling the
    // lambda, so found.front() is never read and an empty vector is returned.
    const bool oneName = std::all_of(found.begin(), found.end(), [&](std::size_t position) {
        return canonical(names[position]) == canonical(names[found.front()]);
    });
    return oneName ? found : std::vector<std::size_t>{};
}

bool containsCaseless(std::string_view text, std::string_view needle) {
    return containsText(caselessForm(text), caselessForm(needle));
}

} // namespace cleavora
