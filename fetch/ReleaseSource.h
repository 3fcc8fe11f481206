#pragma once

// Where a release is downloaded from and what it is called. A source is a folder that holds a file
// VERSION, whose first word of exactly three digits is the current release number, and the
// release as bairoch.NNN (all enzymes) and bairochc.NNN (the commercial ones); or a release file
// itself. Nothing read from the network names a file in any other way.

#include <optional>
#include <string>
#include <string_view>

namespace cleavora {

// REBASE's own folder.
inline constexpr std::string_view defaultReleaseSource = "ftp://ftp.neb.com/pub/rebase/";

// The first whole word of exactly three ASCII digits in the first line of `version`.
[[nodiscard]] std::optional<std::string> releaseNumberIn(std::string_view version);

// "bairoch.303", or "bairochc.303" for the commercial enzymes.
[[nodiscard]] std::string releaseFileName(std::string_view number, bool commercial);

// Whether `name` is bairoch.NNN or bairochc.NNN.
[[nodiscard]] bool isReleaseFileName(std::string_view name);

struct ReleaseSource {
    // A folder URL ending in "/", or a release file's URL.
    std::string url;
    // For a release file: its name.
    std::optional<std::string> fileName;
};

// The source a URL names: a release file when its last path segment is one, else a folder. Only
// ftp, https, http and file URLs are taken; std::nullopt for any other.
[[nodiscard]] std::optional<ReleaseSource> releaseSource(std::string_view url);

} // namespace cleavora
