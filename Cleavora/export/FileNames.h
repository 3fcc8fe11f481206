#pragma once

// Names that come from an imported file and become file or folder names.

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace cleavora {

// `name` with every "/", "\" and control character (U+0000..U+001F, U+007F) replaced by "_", so
// that it names one entry inside its folder.
[[nodiscard]] std::string cleanFileName(std::string_view name);

// The file names taken in one export.
struct TakenFileNames {
    // Every file name taken, for a supplier or for a file of the export's own.
    std::set<std::string> fileNames;
    // Each supplier name with the file name it was given.
    std::map<std::string, std::string, std::less<>> given;
};

// The file name (without extension) for the supplier `name` with the code `code`, taken for it.
// Its cleaned name, unless a supplier of another name or a reserved file took that already: then
// the cleaned name with " (code)" added, and a number after that if even this is taken. Two
// suppliers of the very same name share their file.
struct FileNameChoice {
    std::string name;
    // The name it would have had, when that was taken by someone else.
    std::optional<std::string> keptApartFrom;
};
[[nodiscard]] FileNameChoice takeFileName(TakenFileNames& taken, std::string_view code,
                                          std::string_view name);

} // namespace cleavora
