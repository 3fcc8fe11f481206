#pragma once

// The date a REBASE release was made, as its header states it: a comment line of the file's
// leading comment block ends in the date, such as "CC   Rich Roberts   Feb 25 2023".

#include "text/LineList.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace cleavora {

// The date that ends a comment line's contents ("Feb 25 2023", "Aug 01 2013": an English month
// abbreviation, a day of one or two digits and a year of four), or std::nullopt when the contents
// end otherwise or the day does not exist in that month.
[[nodiscard]] std::optional<std::chrono::year_month_day>
dateEndingComment(std::string_view contents);

// The date of the first "CC" line of the leading comment block of `lines` that ends in one, or
// std::nullopt when none does (the block ends at the first line tagged otherwise).
[[nodiscard]] std::optional<std::chrono::year_month_day> releaseDate(const LineList& lines);

// "2023-02-25".
[[nodiscard]] std::string isoDate(std::chrono::year_month_day date);

} // namespace cleavora
