/*
 * Checks the name lookup and the caseless search against fixed cases. positionsNamed returns the
 * positions of exact matches; it falls back to a caseless match only when that match leaves no
 * doubt, so "acme" finds nothing beside both "Acme" and "ACME". containsCaseless matches whole
 * characters.
 */
#include "text/NameMatching.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace cleavora {
namespace {

TEST(NameMatching, ExactNamesComeFirstAndCaseIsSetAsideOnlyWithoutDoubt) {
    const std::vector<std::string> both = {"Acme", "Beta", "ACME", "Acme"};
    const std::vector<std::string> one = {"Stra\u00DFe Labs", "Beta"};
    struct Case {
        const std::vector<std::string>& names;
        std::string wanted;
        std::vector<std::size_t> found;
    };
    const Case cases[] = {
        {both, "Acme", {0, 3}},     {both, "ACME", {2}},          {both, "acme", {}},
        {both, "beta", {1}},        {both, "Gamma", {}},          {one, "STRASSE LABS", {0}},
        {one, "Strasse Labs", {0}}, {one, "Stra\u00DFe Lab", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(positionsNamed(c.names, c.wanted), c.found) << c.wanted;
}

TEST(NameMatching, CaselessContainmentFindsWholeCharacters) {
    EXPECT_TRUE(containsCaseless("EcoRI\nNew England Biolabs", "ecori"));
    EXPECT_TRUE(containsCaseless("Wei\u00DF Labs", "WEISS"));
    EXPECT_TRUE(containsCaseless("Cafe\u0301", "CAF\u00C9"));
    // The e and its combining accent form one character, so "CAFE" would end inside it and is
    // refused.
    EXPECT_FALSE(containsCaseless("Cafe\u0301", "CAFE"));
    EXPECT_TRUE(containsCaseless("anything", ""));
}

} // namespace
} // namespace cleavora
