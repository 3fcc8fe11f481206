#pragma once

// Names that come from an imported file and become file or folder names.

#include "platform/FileServices.h"

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace cleavora {

inline constexpr std::string_view outputFolderPrefix = "Restriction Enzymes ";

// `name` with every "/", "\" and control character (U+0000..U+001F, U+007F) replaced by "_", so
// that it names one entry inside its folder.
[[nodiscard]] std::string cleanFileName(std::string_view name);

// `name` cut at a character boundary where `name` and `suffix` would take more than `limit` bytes,
// followed by `suffix`.
[[nodiscard]] std::string fittedName(std::string_view name, std::string_view suffix,
                                     std::size_t limit);

// A name made to fit the file system's limit.
struct FittedName {
    std::string name;
    // The name it would have had, when that was too long.
    std::optional<std::string> shortenedFrom;
};

// The output folder's name for the release: "Restriction Enzymes " and the cleaned release, cut to
// at most `limit` bytes.
[[nodiscard]] FittedName outputFolderName(std::string_view release, std::size_t limit);

// The file names taken in one export, each under its caselessForm: names that only differ in case
// or in the Unicode form of their characters would be one file on a case-insensitive disk.
struct TakenFileNames {
    std::size_t nameLimit = defaultNameLimit;
    std::set<std::string> keys;
    // Each supplier name with the file name it was given.
    std::map<std::string, std::string, std::less<>> given;
};

// Takes `fileName` for a file of the export's own; false when it is taken.
bool takeOwnFileName(TakenFileNames& taken, std::string_view fileName);

// The file name (with `extension`) for the supplier `name` with the code `code`, taken for it.
// Its cleaned name, shortened where it would pass the limit, unless a supplier of another name or
// a file of the export's own took that already: then with " (code)" added, and a number after that
// if even this is taken. Two suppliers of the very same name share their file.
struct FileNameChoice {
    std::string name;
    // The file name it would have had, when that was taken by someone else.
    std::optional<std::string> keptApartFrom;
    // The file name it would have had, when that was too long.
    std::optional<std::string> shortenedFrom;
};
[[nodiscard]] FileNameChoice takeFileName(TakenFileNames& taken, std::string_view code,
                                          std::string_view name, std::string_view extension);

// The file name (with `extension`) for the enzyme set `name`, taken for it: as for a supplier, with
// " (set)" added when the name is taken; a set never shares a file.
[[nodiscard]] FileNameChoice takeSetFileName(TakenFileNames& taken, std::string_view name,
                                             std::string_view extension);

} // namespace cleavora
