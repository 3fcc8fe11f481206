/*
 * Reads a release date off the right-hand end of a comment line. The words are taken from back to
 * front as year, day and month, and the date counts only when chrono finds it valid. releaseDate
 * tries each line of the leading "CC" block in turn, and isoDate writes a date back out.
 */
#include "rebase/ReleaseDate.h"

#include <array>
#include <charconv>
#include <cstdio>

namespace cleavora {

namespace {

constexpr std::array<std::string_view, 12> monthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

bool isSpace(char c) {
    return c == ' ' || c == '\t';
}

// Takes the last run of non-blank bytes off `text`, with the blanks before it.
std::string_view takeLastWord(std::string_view& text) {
    // Trailing blanks go first, so "Feb 25 2023  " still yields "2023". On an empty or all-blank
    // text, both the word and the text left come out empty, and digitsValue then refuses the empty
    // word by its length.
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    std::size_t start = text.size();
    while (start > 0 && !isSpace(text[start - 1]))
        --start;
    const std::string_view word = text.substr(start);
    text = text.substr(0, start);
    return word;
}

std::optional<unsigned> digitsValue(std::string_view word, std::size_t minLength,
                                    std::size_t maxLength) {
    unsigned value = 0;
    // The length check comes first, so "20231" is refused as a year and "123" as a day. The end
    // check then refuses a word such as "25,", whose digits stop before its end.
    if (word.size() < minLength || word.size() > maxLength)
        return std::nullopt;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc{} || end != word.data() + word.size())
        return std::nullopt;
    return value;
}

} // namespace

std::optional<std::chrono::year_month_day> dateEndingComment(std::string_view contents) {
    const std::optional<unsigned> year = digitsValue(takeLastWord(contents), 4, 4);
    const std::optional<unsigned> day = digitsValue(takeLastWord(contents), 1, 2);
    const std::string_view month = takeLastWord(contents);
    if (!year || !day)
        return std::nullopt;
    for (std::size_t index = 0; index < monthNames.size(); ++index) {
        if (month != monthNames[index])
            continue;
        const std::chrono::year_month_day date{std::chrono::year(static_cast<int>(*year)),
                                               std::chrono::month(static_cast<unsigned>(index + 1)),
                                               std::chrono::day(*day)};
        // ok() refuses a day the month lacks, such as Feb 30, and also day 0.
        return date.ok() ? std::optional(date) : std::nullopt;
    }
    return std::nullopt;
}

std::optional<std::chrono::year_month_day> releaseDate(const LineList& lines) {
    for (const std::string_view line : lines) {
        // A line without the tag ends the header, so a date on any later line is never read.
        if (!line.starts_with("CC"))
            return std::nullopt;
        if (auto date = dateEndingComment(line.substr(2)))
            return date;
    }
    return std::nullopt;
}

std::string isoDate(std::chrono::year_month_day date) {
    // Sixteen bytes hold the longest text chrono's year range can produce: "-32767-12-31" is
    // twelve characters plus the terminator.
    std::array<char, 16> text{};
    const int length =
        std::snprintf(text.data(), text.size(), "%04d-%02u-%02u", static_cast<int>(date.year()),
                      static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return std::string(text.data(), static_cast<std::size_t>(length));
}

} // namespace cleavora
