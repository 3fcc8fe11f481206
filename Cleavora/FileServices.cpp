#include "FileServices.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <random>
#include <sys/mman.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <system_error>
#include <unistd.h>
#include <utility>
#include <vector>

namespace cleavora {

namespace {

// The location as it was given, so that a message names the file its reader asked for.
std::string quoted(const Location& location) {
    return "\u201C" + location.string() + "\u201D";
}

// The part of `location` that keeps it from being a folder: the first leading part that exists
// and is not a folder, or the whole location when there is none.
Location blockingPart(const Location& location) {
    Location part;
    for (const Location& component : location) {
        part /= component;
        std::error_code error;
        const auto status = std::filesystem::status(part, error);
        if (!error && std::filesystem::exists(status) && !std::filesystem::is_directory(status))
            return part;
    }
    return location;
}

std::string systemMessage(int error) {
    return std::generic_category().message(error);
}

std::string openFailure(const Location& location, int error) {
    const std::string file = "The file " + quoted(location) + " couldn\u2019t be opened";
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return file + " because there is no such file.";
    case EACCES:
    case EPERM:
        return file + " because you don\u2019t have permission to view it.";
    case EISDIR:
        return file + " because it is a folder.";
    default:
        return file + ": " + systemMessage(error) + ".";
    }
}

std::string saveFailure(const Location& location, int error) {
    const std::string file = "The file " + quoted(location) + " couldn\u2019t be saved";
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return file + " because the folder it goes into doesn\u2019t exist.";
    case EACCES:
    case EPERM:
        return file + " because you don\u2019t have permission to write there.";
    case EISDIR:
        return file + " because a folder with that name is in the way.";
    case ENOSPC:
        return file + " because there isn\u2019t enough space.";
    default:
        return file + ": " + systemMessage(error) + ".";
    }
}

// Closes the descriptor when the scope ends, unless released.
class FileDescriptor {
public:
    explicit FileDescriptor(int descriptor) : descriptor_(descriptor) {}
    ~FileDescriptor() {
        if (descriptor_ >= 0)
            ::close(descriptor_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    [[nodiscard]] int get() const { return descriptor_; }
    [[nodiscard]] bool valid() const { return descriptor_ >= 0; }
    // Closes now and returns 0 or the error number of close.
    int close() {
        const int result = ::close(std::exchange(descriptor_, -1));
        return result == 0 ? 0 : errno;
    }

private:
    int descriptor_;
};

// Asks the system to back the first `size` bytes of `buffer` with memory in one call: faulting a
// file-sized buffer in page by page took longer than reading the file into it. A hint only.
void populate(char* buffer, std::size_t size) {
#ifdef MADV_POPULATE_WRITE
    const auto pageSize = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto begin =
        (reinterpret_cast<std::uintptr_t>(buffer) + pageSize - 1) / pageSize * pageSize;
    const auto end = (reinterpret_cast<std::uintptr_t>(buffer) + size) / pageSize * pageSize;
    if (end > begin)
        ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
#else
    static_cast<void>(buffer);
    static_cast<void>(size);
#endif
}

// Reads until end of file; returns 0 or the error number. The text is sized to the expected size
// up front; a file that turns out longer grows it as needed.
int readAll(int descriptor, std::string& text, std::size_t expectedSize) {
    text.reserve(expectedSize);
    populate(text.data(), expectedSize);
    text.resize(expectedSize);
    std::size_t filled = 0;
    for (;;) {
        if (filled == text.size()) {
            // Probe for more before growing: usually the file ends exactly here.
            char probe[16 * 1024];
            const ssize_t count = ::read(descriptor, probe, sizeof probe);
            if (count < 0 && errno == EINTR)
                continue;
            if (count < 0)
                return errno;
            if (count == 0)
                return 0;
            text.append(probe, static_cast<std::size_t>(count));
            filled = text.size();
            text.resize(std::max(text.size() * 2, std::size_t{64 * 1024}));
            continue;
        }
        const ssize_t count = ::read(descriptor, text.data() + filled, text.size() - filled);
        if (count < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (count == 0)
            break;
        filled += static_cast<std::size_t>(count);
    }
    text.resize(filled);
    return 0;
}

// The whole file as a read-only private mapping, populated at once: the pages come straight from
// the file cache, where a copy would first have to be zeroed and then filled. std::nullopt where
// the file cannot be mapped (not a regular file, empty, or a file system that does not map); it is
// then read.
std::optional<SharedText> mapped(int descriptor, const struct stat& status) {
    if (!S_ISREG(status.st_mode) || status.st_size <= 0)
        return std::nullopt;
    const auto size = static_cast<std::size_t>(status.st_size);
    void* const address =
        ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, descriptor, 0);
    if (address == MAP_FAILED)
        return std::nullopt;
    std::shared_ptr<const void> mapping(
        address, [size](const void* pages) { ::munmap(const_cast<void*>(pages), size); });
    return SharedText({static_cast<const char*>(address), size}, std::move(mapping));
}

// Writes every piece, in order, gathering up to IOV_MAX of them into each call; returns 0 or the
// error number.
int writeAll(int descriptor, BytePieces pieces) {
    std::vector<iovec> vectors;
    vectors.reserve(pieces.size());
    for (const auto piece : pieces) {
        if (!piece.empty())
            vectors.push_back({const_cast<std::uint8_t*>(piece.data()), piece.size()});
    }
    std::size_t next = 0;
    while (next < vectors.size()) {
        const auto count = static_cast<int>(std::min<std::size_t>(vectors.size() - next, IOV_MAX));
        const ssize_t written = ::writev(descriptor, vectors.data() + next, count);
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return errno;
        if (written == 0)
            return EIO;
        // Step past what was written; a piece written in part continues where it stopped.
        auto left = static_cast<std::size_t>(written);
        while (next < vectors.size() && left >= vectors[next].iov_len)
            left -= vectors[next++].iov_len;
        if (left > 0) {
            vectors[next].iov_base = static_cast<std::uint8_t*>(vectors[next].iov_base) + left;
            vectors[next].iov_len -= left;
        }
    }
    return 0;
}

// Eight random bytes. Asked of the system directly: a std::random_device made for each file of
// an export queried the processor each time, which a virtual machine traps at a cost that showed
// in converting a small release.
std::array<unsigned char, 8> randomBytes() {
    std::array<unsigned char, 8> bytes{};
    if (::getrandom(bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size()))
        return bytes;
    std::random_device entropy;
    for (unsigned char& byte : bytes)
        byte = static_cast<unsigned char>(entropy());
    return bytes;
}

// Creates a new file with a unique name beside `target`, like mkstemp but with the permissions
// an ordinary new file gets.
int createTemporaryBeside(const Location& target, std::string& temporaryPath) {
    constexpr std::string_view letters = "0123456789abcdefghijklmnopqrstuvwxyz";
    const std::string prefix =
        path(target.parent_path().empty() ? Location(".") : target.parent_path()) + "/." +
        lastPathComponent(target) + ".";
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string suffix;
        for (const unsigned char byte : randomBytes())
            suffix += letters[byte % letters.size()];
        temporaryPath = prefix + suffix + ".tmp";
        const int descriptor =
            ::open(temporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor >= 0 || errno != EEXIST)
            return descriptor;
    }
    errno = EEXIST;
    return -1;
}

} // namespace

bool LocalFileServices::startAccessingSecurityScopedResource(const Location&) {
    return true;
}

void LocalFileServices::stopAccessingSecurityScopedResource(const Location&) {}

FileResult<SharedText> LocalFileServices::readText(const Location& location) {
    FileDescriptor descriptor(::open(location.c_str(), O_RDONLY | O_CLOEXEC));
    if (!descriptor.valid())
        return FileError{openFailure(location, errno)};
    struct stat status {};
    if (::fstat(descriptor.get(), &status) != 0)
        return FileError{openFailure(location, errno)};
    if (S_ISDIR(status.st_mode))
        return FileError{openFailure(location, EISDIR)};

    std::optional<SharedText> text;
    if (reading_ == FileReading::Mapped)
        text = mapped(descriptor.get(), status);
    if (!text) {
        std::string copy;
        if (const int error =
                readAll(descriptor.get(), copy, static_cast<std::size_t>(status.st_size)))
            return FileError{openFailure(location, error)};
        text = std::move(copy);
    }
    if (!isValidUtf8(*text))
        return FileError{"The file " + quoted(location) +
                         " couldn\u2019t be opened because it isn\u2019t valid UTF-8 text."};
    return std::move(*text);
}

FileResult<std::optional<bool>> LocalFileServices::isDirectory(const Location& location) {
    std::error_code error;
    const auto status = std::filesystem::status(location, error);
    if (error)
        return FileError{openFailure(location, error.value())};
    return std::optional<bool>{std::filesystem::is_directory(status)};
}

std::optional<FileError> LocalFileServices::createDirectory(const Location& location) {
    std::error_code error;
    std::filesystem::create_directories(location, error);
    if (!error && std::filesystem::is_directory(location, error))
        return std::nullopt;
    if (!error || error == std::errc::file_exists || error == std::errc::not_a_directory)
        return FileError{"The folder " + quoted(blockingPart(location)) +
                         " couldn\u2019t be created because a file with that name is in the way."};
    return FileError{"The folder " + quoted(location) +
                     " couldn\u2019t be created: " + error.message() + "."};
}

std::optional<FileError> LocalFileServices::writePieces(const Location& location,
                                                        BytePieces pieces) {
    struct stat existing {};
    const bool replacing = ::stat(location.c_str(), &existing) == 0;
    if (replacing && S_ISDIR(existing.st_mode))
        return FileError{saveFailure(location, EISDIR)};

    std::string temporaryPath;
    FileDescriptor descriptor(createTemporaryBeside(location, temporaryPath));
    if (!descriptor.valid())
        return FileError{saveFailure(location, errno)};

    // The rename makes the replacement atomic for every reader. When it replaces a file, the new
    // bytes are forced to disk first, so that a power loss cannot leave an empty file where the
    // previous one stood; a new file has nothing to lose and skips the sync, which is most of
    // the time of a first export.
    int error = writeAll(descriptor.get(), pieces);
    if (!error && replacing && ::fchmod(descriptor.get(), existing.st_mode & 07777) != 0)
        error = errno;
    if (!error && replacing && ::fsync(descriptor.get()) != 0)
        error = errno;
    if (const int closeError = descriptor.close(); !error)
        error = closeError;
    if (!error && ::rename(temporaryPath.c_str(), location.c_str()) != 0)
        error = errno;
    if (error) {
        ::unlink(temporaryPath.c_str());
        return FileError{saveFailure(location, error)};
    }
    return std::nullopt;
}

Location appendingPathComponent(const Location& location, std::string_view name) {
    return location / name;
}

std::string path(const Location& location) {
    std::string text = location.string();
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    return text;
}

std::string lastPathComponent(const Location& location) {
    const std::string text = path(location);
    if (text == "/")
        return text;
    const auto slash = text.rfind('/');
    return slash == std::string::npos ? text : text.substr(slash + 1);
}

bool isValidUtf8(std::string_view bytes) noexcept {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t size = bytes.size();
    std::size_t i = 0;
    while (i < size) {
        // ASCII runs, which are nearly all of a release, are checked 32 bytes at a time.
        while (i + 32 <= size) {
            std::uint64_t blocks[4];
            std::memcpy(blocks, data + i, sizeof blocks);
            if ((blocks[0] | blocks[1] | blocks[2] | blocks[3]) & 0x8080808080808080ULL)
                break;
            i += 32;
        }
        while (i + 8 <= size) {
            std::uint64_t block;
            std::memcpy(&block, data + i, 8);
            if (block & 0x8080808080808080ULL)
                break;
            i += 8;
        }
        if (i >= size)
            break;
        const unsigned char lead = data[i];
        if (lead < 0x80) {
            ++i;
            continue;
        }
        std::size_t length;
        unsigned char low = 0x80;  // bounds of the second byte, which rule out overlong forms,
        unsigned char high = 0xBF; // surrogates and code points above U+10FFFF
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0)
                low = 0xA0;
            else if (lead == 0xED)
                high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0)
                low = 0x90;
            else if (lead == 0xF4)
                high = 0x8F;
        } else {
            return false;
        }
        if (size - i < length)
            return false;
        if (data[i + 1] < low || data[i + 1] > high)
            return false;
        for (std::size_t k = 2; k < length; ++k)
            if ((data[i + k] & 0xC0) != 0x80)
                return false;
        i += length;
    }
    return true;
}

} // namespace cleavora
