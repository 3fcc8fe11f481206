#include "FileServices.h"

namespace cleavora {

bool LocalFileServices::startAccessingSecurityScopedResource(const Location&) { return true; }
void LocalFileServices::stopAccessingSecurityScopedResource(const Location&) {}
FileResult<std::string> LocalFileServices::readText(const Location&) { return FileError{"stub"}; }
FileResult<std::optional<bool>> LocalFileServices::isDirectory(const Location&) {
    return FileError{"stub"};
}
std::optional<FileError> LocalFileServices::createDirectory(const Location&) {
    return FileError{"stub"};
}
std::optional<FileError> LocalFileServices::writeBytes(const Location&,
                                                       std::span<const std::uint8_t>) {
    return FileError{"stub"};
}
Location appendingPathComponent(const Location& location, std::string_view name) {
    return location / name;
}
std::string path(const Location& location) { return location.string(); }
std::string lastPathComponent(const Location& location) { return location.filename().string(); }
bool isValidUtf8(std::string_view) noexcept { return true; }

} // namespace cleavora
