#include "platform/FileServices.h"

#include "platform/FileDescriptor.h"
#include "platform/GzipText.h"
#include "platform/LargePages.h"
#include "platform/MemoryExhaustion.h"
#include "platform/TemporaryFiles.h"
#include "text/Utf8Bytes.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <new>
#include <optional>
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

// The name of standard input in messages: as a command line gives it.
const Location standardInputName("-");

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

FileError openError(const Location& location, int error) {
    return systemError(FileError::Operation::open, location.string(), error);
}

FileError notRegularFailure(const Location& location) {
    return {.kind = FileError::Kind::notRegularFile, .path = location.string()};
}

FileError saveError(const Location& location, int error) {
    return systemError(FileError::Operation::save, location.string(), error);
}

// Reads until end of file; returns 0 or the error number. The text is sized to the expected size
// up front; a file that turns out longer grows it as needed.
int readAll(int descriptor, std::string& text, std::size_t expectedSize) {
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

// A copy of a regular file in memory of its own, for a text that must not change or vanish with
// the file, filled with pread. The memory is asked for in 2 MiB pages and populated in one call:
// on a large file, faulting in and zeroing 4 KiB pages one by one, and reaching them through as
// many translations afterwards, took twice as long as the whole import (docs/performance.md).
// Both are advice: where the kernel does not follow it, the pages come as the copy touches them.
// std::nullopt where the file is empty, turns out longer than its size said, or the memory cannot
// be had: it is then read into a string. `error` is set when a read fails.
std::optional<SharedText> copied(int descriptor, const struct stat& status, int& error) {
    if (!S_ISREG(status.st_mode) || status.st_size <= 0)
        return std::nullopt;
    const auto size = static_cast<std::size_t>(status.st_size);
    void* const address =
        ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (address == MAP_FAILED)
        return std::nullopt;
    adviseLargePages(address, size);
#if defined(MADV_POPULATE_WRITE)
    ::madvise(address, size, MADV_POPULATE_WRITE);
#endif
    std::shared_ptr<const void> memory(
        address, [size](const void* pages) { ::munmap(const_cast<void*>(pages), size); });
    char* const bytes = static_cast<char*>(address);
    std::size_t filled = 0;
    for (;;) {
        char* const into = filled < size ? bytes + filled : nullptr;
        char probe;
        const ssize_t count = into ? ::pread(descriptor, into, size - filled, off_t(filled))
                                   : ::pread(descriptor, &probe, 1, off_t(filled));
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0) {
            error = errno;
            return std::nullopt;
        }
        if (count == 0)
            break;
        if (!into)
            return std::nullopt; // longer than it said
        filled += static_cast<std::size_t>(count);
    }
    return SharedText({bytes, filled}, std::move(memory));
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

// Opens the file at `location` for reading, named `shown` in messages, and reads its status.
FileResult<int> openForReading(const Location& location, const Location& shown,
                               ReadableFiles readable, struct stat& status) {
    int flags = O_RDONLY | O_CLOEXEC;
    if (readable == ReadableFiles::RegularOnly) {
        // Decided before opening: opening a pipe waits for a writer, opening a device may act.
        struct stat before {};
        if (::stat(location.c_str(), &before) == 0 && !S_ISREG(before.st_mode) &&
            !S_ISDIR(before.st_mode))
            return notRegularFailure(shown);
        // Should a pipe take the file's place meanwhile, opening it does not wait either.
        flags |= O_NONBLOCK;
    }
    FileDescriptor descriptor(::open(location.c_str(), flags));
    if (!descriptor.valid())
        return openError(shown, errno);
    if (::fstat(descriptor.get(), &status) != 0)
        return openError(shown, errno);
    if (S_ISDIR(status.st_mode))
        return openError(shown, EISDIR);
    if (readable == ReadableFiles::RegularOnly && !S_ISREG(status.st_mode))
        return notRegularFailure(shown);
    return descriptor.release();
}

FileError notUtf8Failure(const Location& shown) {
    return {.kind = FileError::Kind::notUtf8, .path = shown.string()};
}

// The whole of the open file as text, read from its start; see readText.
FileResult<SharedText> readOpened(int descriptor, const struct stat& status, const Location& shown,
                                  FileReading reading, std::vector<ReadNotice>& notices) {
    std::optional<SharedText> text;
    if (reading == FileReading::Mapped)
        text = mapped(descriptor, status);
    if (!text) {
        int error = 0;
        text = copied(descriptor, status, error);
        if (error)
            return openError(shown, error);
    }
    if (!text) {
        std::string copy;
        if (const int error = readAll(descriptor, copy, static_cast<std::size_t>(status.st_size)))
            return openError(shown, error);
        text = std::move(copy);
    }
    // A compressed file is read as the text it holds; its compressed bytes go once it is inflated.
    if (startsWithGzipSignature(*text)) {
        std::optional<InflatedText> inflated = inflateGzip(*text);
        if (!inflated)
            return FileError{.kind = FileError::Kind::damagedGzip, .path = shown.string()};
        if (inflated->zeroPadded)
            notices.push_back({ReadNotice::Kind::zeroPaddedGzip, shown.string()});
        text = std::move(inflated->text);
    }
    if (!isValidUtf8(*text))
        return notUtf8Failure(shown);
    return std::move(*text);
}

// The whole file at `location` as text, named `shown` in messages; see readText.
FileResult<SharedText> readFile(const Location& location, const Location& shown,
                                FileReading reading, ReadableFiles readable,
                                std::vector<ReadNotice>& notices) {
    struct stat status {};
    const FileResult<int> opened = openForReading(location, shown, readable, status);
    if (const auto* error = std::get_if<FileError>(&opened))
        return *error;
    const FileDescriptor descriptor(std::get<int>(opened));
    return readOpened(descriptor.get(), status, shown, reading, notices);
}

// How much of a regular file is read at a time: the piece stays in the processor's caches while it
// is checked, cut and read, and a process that touches each page of a mapped file for the first
// time pays for every one.
constexpr std::size_t pieceSize = std::size_t{64} << 10;

// Reads the open regular file in pieces of whole lines; see readTextInPieces. A compressed file is
// read whole by `readWhole`, from the file's start.
std::optional<FileError> readPieces(int descriptor, const struct stat& status,
                                    const Location& shown, const TextPieceHandler& takePiece,
                                    const std::function<FileResult<SharedText>()>& readWhole) {
    const auto textSize = static_cast<std::size_t>(status.st_size);
    std::size_t capacity = pieceSize;
    // Grown with realloc, which moves a large block's pages rather than copying them into new
    // ones.
    std::unique_ptr<char, decltype(&std::free)> buffer(static_cast<char*>(std::malloc(capacity)),
                                                       &std::free);
    if (!buffer)
        throw std::bad_alloc();
    std::size_t filled = 0;  // bytes in the buffer, from the first the handler has not taken
    std::size_t checked = 0; // how many of them are known to be UTF-8
    bool atStart = true;
    for (;;) {
        if (filled == capacity) {
            // A line or an entry longer than the buffer: it stays whole.
            capacity *= 2;
            void* const larger = std::realloc(buffer.get(), capacity);
            if (larger == nullptr)
                throw std::bad_alloc();
            static_cast<void>(buffer.release());
            buffer.reset(static_cast<char*>(larger));
        }
        const ssize_t count = ::read(descriptor, buffer.get() + filled, capacity - filled);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return openError(shown, errno);
        const std::string_view bytes(buffer.get(), filled + static_cast<std::size_t>(count));
        if (std::exchange(atStart, false) && startsWithGzipSignature(bytes)) {
            if (::lseek(descriptor, 0, SEEK_SET) != 0)
                return openError(shown, errno);
            return takeWhole(readWhole(), takePiece);
        }
        if (count == 0) {
            if (!isValidUtf8(bytes.substr(checked)))
                return notUtf8Failure(shown);
            static_cast<void>(takePiece({bytes, true, textSize}));
            return std::nullopt;
        }
        // Lines end only in what was just read: the bytes before it were handed on already, or
        // hold no line feed.
        const void* const newFeed = ::memrchr(bytes.data() + filled, '\n', bytes.size() - filled);
        filled = bytes.size();
        if (newFeed == nullptr)
            continue;
        const auto lastFeed =
            static_cast<std::size_t>(static_cast<const char*>(newFeed) - bytes.data());
        // A line feed never stands inside a UTF-8 sequence, so whole lines are checked alone.
        const std::string_view lines = bytes.substr(0, lastFeed + 1);
        if (!isValidUtf8(lines.substr(checked)))
            return notUtf8Failure(shown);
        const std::size_t taken = std::min(takePiece({lines, false, textSize}), lines.size());
        std::memmove(buffer.get(), buffer.get() + taken, filled - taken);
        filled -= taken;
        checked = lines.size() - taken;
    }
}

FileError removeFailure(const Location& location, int error) {
    return systemError(FileError::Operation::remove, location.string(), error);
}

// A regular file held open by its descriptor, with what it was when it was opened.
class LocalHeldFile final : public HeldFile {
public:
    LocalHeldFile(int descriptor, const struct stat& status)
        : descriptor_(descriptor), status_(status) {}

    std::size_t read(std::span<std::uint8_t> buffer) override {
        for (;;) {
            const ssize_t count = ::read(descriptor_.get(), buffer.data(), buffer.size());
            if (count >= 0)
                return static_cast<std::size_t>(count);
            if (errno != EINTR) {
                failed_ = true;
                return 0;
            }
        }
    }
    bool failed() const override { return failed_; }
    [[nodiscard]] const struct stat& status() const { return status_; }

private:
    FileDescriptor descriptor_;
    struct stat status_;
    bool failed_ = false;
};

// Whether `found` is the file `held` was, unchanged: the same file of the same device, of the same
// size and last written at the same moment.
bool isSameUnchangedFile(const struct stat& found, const struct stat& held) {
    return S_ISREG(found.st_mode) && found.st_dev == held.st_dev && found.st_ino == held.st_ino &&
           found.st_size == held.st_size && found.st_mtim.tv_sec == held.st_mtim.tv_sec &&
           found.st_mtim.tv_nsec == held.st_mtim.tv_nsec;
}

// A name for a file on its way out: visible, so that one left by a failure is seen, and never of
// the form the removal of temporary files takes. std::nullopt, with errno set, when the system has
// no random bytes to give.
std::optional<std::string> setAsideName() {
    constexpr std::string_view letters = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::array<unsigned char, 16> random{};
    std::size_t filled = 0;
    while (filled < random.size()) {
        const ssize_t count = ::getrandom(random.data() + filled, random.size() - filled, 0);
        if (count > 0)
            filled += static_cast<std::size_t>(count);
        else if (errno != EINTR)
            return std::nullopt;
    }
    std::string name = "cleavora-removing-";
    for (const unsigned char value : random)
        name += letters[value % letters.size()];
    return name;
}

// Replaces the file at `location` with `pieces` through a temporary file beside it.
std::optional<FileError> replaceFile(const Location& location, BytePieces pieces) {
    // The target itself, never what a symbolic link there points to: the link is replaced, and
    // passes on nothing.
    struct stat existing {};
    const bool replacing = ::lstat(location.c_str(), &existing) == 0;
    if (replacing && S_ISDIR(existing.st_mode))
        return saveError(location, EISDIR);

    TemporaryFile temporary(path(location.parent_path()));
    if (!temporary.valid())
        return saveError(location, temporary.error());

    // The rename makes the replacement atomic for every reader. When it replaces a file, the new
    // bytes are forced to disk first, so that a power loss cannot leave an empty file where the
    // previous one stood; a new file has nothing to lose and skips the sync, which is most of
    // the time of a first export. A replaced regular file passes on its permissions, but not the
    // set-user-ID, set-group-ID and sticky bits, which no written list needs.
    int error = writeAll(temporary.descriptor(), pieces);
    if (!error && replacing && S_ISREG(existing.st_mode) &&
        ::fchmod(temporary.descriptor(), existing.st_mode & 0777) != 0)
        error = errno;
    if (!error && replacing && ::fsync(temporary.descriptor()) != 0)
        error = errno;
    if (error)
        return saveError(location, error);
    if (!temporary.commit(location.string()))
        return saveError(location, temporary.error());
    return std::nullopt;
}

} // namespace

std::optional<FileError> takeWhole(FileResult<SharedText> text, const TextPieceHandler& takePiece) {
    if (auto* error = std::get_if<FileError>(&text))
        return std::move(*error);
    const SharedText& whole = std::get<SharedText>(text);
    static_cast<void>(takePiece({whole, true, whole.size()}));
    return std::nullopt;
}

bool LocalFileServices::startAccessingSecurityScopedResource(const Location&) {
    return true;
}

void LocalFileServices::stopAccessingSecurityScopedResource(const Location&) {}

FileResult<SharedText> LocalFileServices::readText(const Location& location) {
    return readNamed(location, location);
}

FileResult<SharedText> LocalFileServices::readStandardInput() {
    // Opening the descriptor's own name reads a pipe, a terminal or a redirected file alike.
    return readNamed("/dev/stdin", standardInputName);
}

std::optional<FileError> LocalFileServices::readTextInPieces(const Location& location,
                                                             const TextPieceHandler& takePiece) {
    struct stat status {};
    const FileResult<int> opened = openForReading(location, location, readable_, status);
    if (const auto* error = std::get_if<FileError>(&opened))
        return *error;
    const FileDescriptor descriptor(std::get<int>(opened));
    const auto readWhole = [&] {
        return unlessMemoryRunsOut(
            [&] { return readOpened(descriptor.get(), status, location, reading_, notices_); },
            [&] { return FileResult<SharedText>(openError(location, ENOMEM)); });
    };
    // Pipes and devices are read whole, as readText reads them: so is a file that never ends,
    // until the memory runs out and says so.
    if (!S_ISREG(status.st_mode))
        return takeWhole(readWhole(), takePiece);
    return readPieces(descriptor.get(), status, location, takePiece, readWhole);
}

FileResult<SharedText> LocalFileServices::readNamed(const Location& location,
                                                    const Location& shown) {
    // A file larger than the memory left, or one that never ends (a device, an endless pipe),
    // ends in the second branch.
    return unlessMemoryRunsOut(
        [&] { return readFile(location, shown, reading_, readable_, notices_); },
        [&] { return FileResult<SharedText>(openError(shown, ENOMEM)); });
}

std::vector<ReadNotice> LocalFileServices::takeReadNotices() {
    return std::exchange(notices_, {});
}

FileResult<std::optional<bool>> LocalFileServices::isDirectory(const Location& location) {
    std::error_code error;
    const auto status = std::filesystem::status(location, error);
    if (error)
        return openError(location, error.value());
    return std::optional<bool>{std::filesystem::is_directory(status)};
}

std::optional<FileError> LocalFileServices::createDirectory(const Location& location) {
    std::error_code error;
    std::filesystem::create_directories(location, error);
    if (!error && std::filesystem::is_directory(location, error))
        return std::nullopt;
    if (!error || error == std::errc::file_exists || error == std::errc::not_a_directory)
        return FileError{.kind = FileError::Kind::fileInTheWay,
                         .operation = FileError::Operation::createFolder,
                         .path = blockingPart(location).string()};
    return systemError(FileError::Operation::createFolder, location.string(), error.value());
}

std::optional<FileError> LocalFileServices::writePieces(const Location& location,
                                                        BytePieces pieces) {
    return unlessMemoryRunsOut([&] { return replaceFile(location, pieces); },
                               [&] { return std::optional{saveError(location, ENOMEM)}; });
}

std::size_t LocalFileServices::nameLimit(const Location& folder) {
    const long limit = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    return limit > 0 ? static_cast<std::size_t>(limit) : FileServices::nameLimit(folder);
}

std::unique_ptr<HeldFile> LocalFileServices::openRegularFile(const Location& location) {
    // Not waiting for a pipe's writer, not following a link; what opens is looked at before a
    // byte is read.
    FileDescriptor descriptor(
        ::open(location.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY));
    struct stat status {};
    if (!descriptor.valid() || ::fstat(descriptor.get(), &status) != 0 || !S_ISREG(status.st_mode))
        return nullptr;
    return std::make_unique<LocalHeldFile>(descriptor.release(), status);
}

HeldFileRemoval LocalFileServices::removeHeldFile(const Location& location, const HeldFile& file) {
    using Outcome = HeldFileRemoval::Outcome;
    const auto* held = dynamic_cast<const LocalHeldFile*>(&file);
    if (held == nullptr)
        return {Outcome::failed, {}, removeFailure(location, EINVAL)};
    // The name is taken away first, so that what is then looked at can no longer be replaced
    // under it; a file found to be another goes back where it was.
    const std::optional<std::string> asideName = setAsideName();
    if (!asideName)
        return {Outcome::failed, {}, removeFailure(location, errno)};
    const Location aside = location.parent_path() / *asideName;
    if (::renameat2(AT_FDCWD, location.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) != 0)
        return {Outcome::failed, {}, removeFailure(location, errno)};
    struct stat moved {};
    if (::lstat(aside.c_str(), &moved) == 0 && isSameUnchangedFile(moved, held->status())) {
        if (::unlink(aside.c_str()) == 0)
            return {};
        const int error = errno;
        if (::renameat2(AT_FDCWD, aside.c_str(), AT_FDCWD, location.c_str(), RENAME_NOREPLACE) != 0)
            return {Outcome::keptAside, *asideName, removeFailure(location, error)};
        return {Outcome::failed, {}, removeFailure(location, error)};
    }
    if (::renameat2(AT_FDCWD, aside.c_str(), AT_FDCWD, location.c_str(), RENAME_NOREPLACE) != 0)
        return {Outcome::keptAside, *asideName, std::nullopt};
    return {Outcome::changed, {}, std::nullopt};
}

void LocalFileServices::removeStaleTemporaryFiles(const Location& folder) {
    cleavora::removeStaleTemporaryFiles(path(folder));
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

} // namespace cleavora
