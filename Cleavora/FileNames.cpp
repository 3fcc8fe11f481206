#include "FileNames.h"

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

} // namespace cleavora
