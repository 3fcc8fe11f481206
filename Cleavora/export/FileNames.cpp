#include "export/FileNames.h"

#include <string>

namespace cleavora {

namespace {

// Separators and control characters are single bytes below 0x80 in UTF-8 and never occur inside a
// longer sequence, so replacing bytes replaces exactly those characters.
bool mayNotStandInFileName(char byte) noexcept {
    const auto value = static_cast<unsigned char>(byte);
    return byte == '/' || byte == '\\' || value < 0x20 || value == 0x7F;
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

FileNameChoice takeFileName(TakenFileNames& taken, std::string_view code, std::string_view name) {
    if (const auto given = taken.given.find(name); given != taken.given.end())
        return {given->second, std::nullopt};
    std::string cleaned = cleanFileName(name);
    std::string chosen = cleaned;
    if (!taken.fileNames.insert(chosen).second) {
        const std::string apart = cleanFileName(std::string(name) + " (" + std::string(code) + ")");
        chosen = apart;
        for (int number = 2; !taken.fileNames.insert(chosen).second; ++number)
            chosen = apart + " " + std::to_string(number);
    }
    taken.given.emplace(std::string(name), chosen);
    if (chosen == cleaned)
        return {std::move(chosen), std::nullopt};
    return {std::move(chosen), std::move(cleaned)};
}

} // namespace cleavora
