/*
 * Tests how a release date is read from EMBL comments. dateEndingComment takes a date only from
 * the end of one comment line, and releaseDate applies it to the CC lines that open the text.
 * Dates are compared as isoDate strings.
 */
#include "rebase/ReleaseDate.h"

#include "rebase/EMBLReading.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace cleavora {
namespace {

TEST(ReleaseDate, TheDateThatEndsACommentLine) {
    struct Case {
        std::string_view contents;
        const char* expected; // nullptr: no date
    };
    // Trailing spaces are allowed, but a trailing period is not. The month must be a capitalized
    // three-letter name, the year four digits, and the day valid for that month and year, so Feb
    // 29 passes in 2024 but not in 2023.
    const Case cases[] = {
        {"   Rich Roberts                                                 Feb 25 2023",
         "2023-02-25"},
        {"   Rich Roberts   Aug 01 2013  ", "2013-08-01"},
        {"Sep 3 2020", "2020-09-03"},
        {"   Leap day Feb 29 2024", "2024-02-29"},
        {"   Not a leap year Feb 29 2023", nullptr},
        {"   Dec 32 2020", nullptr},
        {"   Feb 00 2020", nullptr},
        {"   feb 25 2023", nullptr},
        {"   February 25 2023", nullptr},
        {"   Feb 25 23", nullptr},
        {"   Feb 125 2023", nullptr},
        {"   Feb 25 2023.", nullptr},
        {"   Copyright (c)  Dr. Richard J. Roberts, 2023.   All rights reserved.", nullptr},
        {"   REBASE version 303                                           bairoch.303", nullptr},
        {"25 2023", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        const auto date = dateEndingComment(c.contents);
        if (c.expected == nullptr)
            EXPECT_FALSE(date) << c.contents;
        else
            EXPECT_EQ(date ? isoDate(*date) : "none", c.expected) << c.contents;
    }
}

std::string dateOf(std::string_view text) {
    const auto date = releaseDate(createLines(text));
    return date ? isoDate(*date) : "none";
}

TEST(ReleaseDate, OnlyTheLeadingCommentBlockDatesTheRelease) {
    EXPECT_EQ(dateOf("CC   REBASE version 303\nCC   Rich Roberts   Feb 25 2023\nID   AaaI\n"),
              "2023-02-25");
    // Within the leading block the first dated line wins, giving 2001-01-02 rather than
    // 2005-03-04. A CC line after an ID line is never used.
    EXPECT_EQ(dateOf("CC   one   Jan 02 2001\nCC   two   Mar 04 2005\n"), "2001-01-02");
    EXPECT_EQ(dateOf("CC   REBASE version 303\nID   AaaI\nCC   Feb 25 2023\n"), "none");
    EXPECT_EQ(dateOf("ID   AaaI\nCC   Feb 25 2023\n"), "none");
    EXPECT_EQ(dateOf(""), "none");
}

} // namespace
} // namespace cleavora
