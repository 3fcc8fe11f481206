/*
 * Turns names from an imported file into file and folder names by replacing separator and control
 * bytes with "_" and cutting names so they fit the limit. A TakenFileNames shared across one
 * export holds every taken name in caseless form and the file name each supplier got.
 * takeUntakenName adds " (tag)" and then a number until a name is free, and reports whether the
 * name was kept apart or shortened.
 */
#include "export/FileNames.h"

#include "text/UnicodeText.h"

#include <string>

namespace cleavora {

namespace {

// Separators and control characters are single bytes below 0x80 in UTF-8 and never occur inside a
// longer sequence, so replacing bytes replaces exactly those characters.
bool mayNotStandInFileName(char byte) noexcept {
    // Compared unsigned: where char is signed, every byte of 0x80 and above would be negative,
    // fall below 0x20 and be replaced.
    const auto value = static_cast<unsigned char>(byte);
    return byte == '/' || byte == '\\' || value < 0x20 || value == 0x7F;
}

std::optional<std::string> unlessSame(const std::string& wanted, const std::string& chosen) {
    return wanted == chosen ? std::nullopt : std::optional<std::string>(wanted);
}

} // namespace

std::string cleanFileName(std::string_view name) {
    std::string cleaned(name);
    for (char& byte : cleaned) {
        if (mayNotStandInFileName(byte))
            byte = '_';
    }
    return cleaned;
}

std::string fittedName(std::string_view name, std::string_view suffix, std::size_t limit) {
    // When the suffix alone reaches the limit, room is 0 and the whole name is dropped; with limit
    // 10 and ".csv", room is 6, so "Enzymes" becomes "Enzyme.csv".
    const std::size_t room = limit > suffix.size() ? limit - suffix.size() : 0;
    if (name.size() > room)
        name = name.substr(0, characterPrefixWithin(name, room));
    return std::string(name) + std::string(suffix);
}

FittedName outputFolderName(std::string_view release, std::size_t limit) {
    const std::string wanted = std::string(outputFolderPrefix) + cleanFileName(release);
    std::string name = fittedName(wanted, "", limit);
    std::optional<std::string> shortenedFrom = unlessSame(wanted, name);
    return {std::move(name), std::move(shortenedFrom)};
}

bool takeOwnFileName(TakenFileNames& taken, std::string_view fileName) {
    return taken.keys.insert(caselessForm(fileName)).second;
}

namespace {

// Takes the cleaned `name` with `extension`, or when that is taken the cleaned name with
// " (tag)", numbered if need be; each shortened where it would pass the limit.
FileNameChoice takeUntakenName(TakenFileNames& taken, std::string_view tag, std::string_view name,
                               std::string_view extension) {
    const std::string cleaned = cleanFileName(name);
    const std::string first = fittedName(cleaned, extension, taken.nameLimit);
    std::string chosen = first;
    if (!takeOwnFileName(taken, chosen)) {
        const std::string apart = cleanFileName(" (" + std::string(tag) + ")");
        chosen = fittedName(cleaned, apart + std::string(extension), taken.nameLimit);
        // The tagged name without a number counts as the first try, so numbering starts at 2: "X
        // (set).txt", then "X (set) 2.txt".
        for (int number = 2; !takeOwnFileName(taken, chosen); ++number)
            chosen =
                fittedName(cleaned, apart + " " + std::to_string(number) + std::string(extension),
                           taken.nameLimit);
    }
    // keptApartFrom compares the first fitted name with the chosen one, and shortenedFrom compares
    // the uncut name with the first fitted one, so each is set only for its own cause.
    return {chosen, unlessSame(first, chosen), unlessSame(cleaned + std::string(extension), first)};
}

} // namespace

FileNameChoice takeFileName(TakenFileNames& taken, std::string_view code, std::string_view name,
                            std::string_view extension) {
    // A repeated supplier name gets its earlier file name back with no notes and takes no key
    // again.
    if (const auto given = taken.given.find(name); given != taken.given.end())
        return {given->second, std::nullopt, std::nullopt};
    FileNameChoice choice = takeUntakenName(taken, code, name, extension);
    taken.given.emplace(std::string(name), choice.name);
    return choice;
}

FileNameChoice takeSetFileName(TakenFileNames& taken, std::string_view name,
                               std::string_view extension) {
    // Not recorded in given, so a second set of the same name gets a file of its own.
    return takeUntakenName(taken, "set", name, extension);
}

} // namespace cleavora
