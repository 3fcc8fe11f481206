/*
 * Reads the release number from a VERSION text, builds and recognises release file names, and
 * sorts a URL into a release file or a folder. The number and the name check use the same rule of
 * exactly three ASCII digits, and releaseSource tests a URL's last path segment with
 * isReleaseFileName.
 */
#include "ReleaseSource.h"

#include <algorithm>
#include <array>

namespace cleavora {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

} // namespace

std::optional<std::string> releaseNumberIn(std::string_view version) {
    // Only the first line counts; with no newline, find gives npos and substr keeps the whole
    // text.
    version = version.substr(0, version.find('\n'));
    std::size_t start = 0;
    while (start < version.size()) {
        while (start < version.size() && isBlank(version[start]))
            ++start;
        std::size_t end = start;
        while (end < version.size() && !isBlank(version[end]))
            ++end;
        const std::string_view word = version.substr(start, end - start);
        // Words are split on blanks only, so in "v 303 3030 30a" the result is "303", while "3030"
        // and "30a" are skipped.
        if (word.size() == 3 && std::all_of(word.begin(), word.end(), isDigit))
            return std::string(word);
        start = end;
    }
    return std::nullopt;
}

std::string releaseFileName(std::string_view number, bool commercial) {
    return std::string(commercial ? "bairochc." : "bairoch.") + std::string(number);
}

bool isReleaseFileName(std::string_view name) {
    // The dot after each stem keeps them apart: "bairochc.303" cannot match "bairoch.".
    for (const std::string_view stem : {"bairoch.", "bairochc."}) {
        if (!name.starts_with(stem))
            continue;
        const std::string_view number = name.substr(stem.size());
        if (number.size() == 3 && std::all_of(number.begin(), number.end(), isDigit))
            return true;
    }
    return false;
}

std::optional<ReleaseSource> releaseSource(std::string_view url) {
    constexpr std::array<std::string_view, 4> schemes{"ftp://", "https://", "http://", "file://"};
    if (std::none_of(schemes.begin(), schemes.end(),
                     [url](std::string_view scheme) { return url.starts_with(scheme); }))
        return std::nullopt;
    const std::string_view lastSegment = url.substr(url.rfind('/') + 1);
    if (isReleaseFileName(lastSegment))
        return ReleaseSource{std::string(url), std::string(lastSegment)};
    std::string folder(url);
    if (!folder.ends_with('/'))
        folder += '/';
    return ReleaseSource{std::move(folder), std::nullopt};
}

} // namespace cleavora
