#include "rebase/Isoschizomers.h"
#include "rebase/IsoschizomerIndex.h"
#include "text/UnicodeText.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace cleavora {
namespace {

// The list of `names` outside those equal to `own`, joined by the plain rule, and how many names
// the joins added.
struct Joined {
    std::string text;
    std::size_t count = 0;
};

Joined joinOutside(const std::vector<std::string>& names, const std::string* own) {
    Joined joined;
    for (const std::string& name : names) {
        if (own && textEquals(name, *own))
            continue;
        if (joined.text.empty() && name.empty())
            continue;
        if (!joined.text.empty())
            joined.text += ", ";
        joined.text += name;
        ++joined.count;
    }
    return joined;
}

// Every member of random groups, empty and canonically equal names among them: the shared group
// gives each member the text and the count of the plain join.
TEST(Isoschizomers, TheSharedGroupGivesEachMemberThePlainJoin) {
    const std::vector<std::string> pool = {"",          "",           "Kpn", "\u212apn", "EcoRI",
                                           "Caf\u00e9", "Cafe\u0301", "A",   "B"};
    std::mt19937 random(7);
    for (int round = 0; round < 500; ++round) {
        std::vector<std::string> names(std::uniform_int_distribution<std::size_t>(0, 8)(random));
        for (std::string& name : names)
            name = pool[std::uniform_int_distribution<std::size_t>(0, pool.size() - 1)(random)];
        const auto group = std::make_shared<const IsoschizomerGroup>(names);
        SCOPED_TRACE(::testing::PrintToString(names));
        for (std::size_t member = 0; member < names.size(); ++member) {
            const Isoschizomers isos(group, group->nameClass(member));
            const Joined expected = joinOutside(names, &names[member]);
            EXPECT_EQ(isos.text(), expected.text) << "member " << member;
            EXPECT_EQ(isos.count(), expected.count) << "member " << member;
        }
        const Joined all = joinOutside(names, nullptr);
        EXPECT_EQ(Isoschizomers::of(names).text(), all.text);
        EXPECT_EQ(Isoschizomers::of(names).count(), all.count);
    }
    EXPECT_EQ(Isoschizomers().text(), "");
    EXPECT_TRUE(Isoschizomers().empty());
}

// Entries put at the front stand before all earlier ones, in reverse order of arrival;
// canonically equal prototypes share a group.
TEST(IsoschizomerIndex, GroupsByPrototypeInListOrder) {
    IsoschizomerIndex index;
    const auto a = index.addToBack("A", "P");
    const auto b = index.addToFront("B", "P");
    const auto c = index.addToBack("C", "Caf\u00e9");
    const auto d = index.addToFront("D", "P");
    const auto e = index.addToBack("E", "Cafe\u0301");
    const auto f = index.addToBack("A", "P");
    const auto lists = index.isoschizomersOf(std::vector{a, b, d, f, c, e});
    std::vector<std::string> texts;
    for (const Isoschizomers& list : lists)
        texts.push_back(list.text());
    EXPECT_EQ(texts, (std::vector<std::string>{"D, B", "D, A, A", "B, A, A", "D, B", "E", "C"}));
    // Only the groups asked for are gathered.
    EXPECT_EQ(index.isoschizomersOf(std::vector{c}).front().text(), "E");
}

} // namespace
} // namespace cleavora
