#pragma once

// The file and access layer the converter calls on the platform. The real implementation works
// on the local file system; tests replace it to refuse access and make operations fail. No
// operation throws: each returns its result or the error that stopped it.

#include "report/FileError.h"
#include "text/SharedText.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace cleavora {

// The longest file or folder name, in bytes, where the file system does not say (Linux's NAME_MAX).
inline constexpr std::size_t defaultNameLimit = 255;

// A location handed over by a chooser, or formed from one.
using Location = std::filesystem::path;

// A chooser's outcome: a location, or the error the chooser reported.
using ChooserOutcome = std::variant<Location, FileError>;

template <typename T> using FileResult = std::variant<T, FileError>;

// One piece of a text read in pieces: whole lines that continue the text where the bytes taken
// from the previous piece end; the last piece, whose last line need not end in a line feed; and
// the size of the whole text as far as it is known, for making room. The bytes live only during
// the call.
struct TextPiece {
    std::string_view bytes;
    bool last = false;
    std::size_t textSize = 0;
};
// Takes a piece and returns how many of its bytes it took; the rest begin the next piece.
using TextPieceHandler = std::function<std::size_t(const TextPiece&)>;

// Hands a text read whole to `takePiece` as its last piece; an error is returned as it is.
[[nodiscard]] std::optional<FileError> takeWhole(FileResult<SharedText> text,
                                                 const TextPieceHandler& takePiece);

// The bytes of a file in pieces, in order.
using BytePieces = std::span<const std::span<const std::uint8_t>>;

// Something a read passed over that its reader should be told of.
struct ReadNotice {
    enum class Kind {
        zeroPaddedGzip, // zero bytes followed the end of a gzip stream, and were passed over
    };
    Kind kind = Kind::zeroPaddedGzip;
    // The file as its reader named it.
    std::string file;
};

// A regular file held open: reading it reads that file, whatever takes its name meanwhile.
class HeldFile {
public:
    virtual ~HeldFile() = default;
    // Fills the start of `buffer` with the next bytes and returns how many; 0 at the end, or when
    // reading failed.
    [[nodiscard]] virtual std::size_t read(std::span<std::uint8_t> buffer) = 0;
    // Whether reading failed.
    [[nodiscard]] virtual bool failed() const = 0;
};

// How removing a held file ended.
struct HeldFileRemoval {
    enum class Outcome {
        removed,
        // Another file, or the held one changed, was under the name: it stays there.
        changed,
        // Another file was under the name and could not be put back: it stays as `keptAs`.
        keptAside,
        // Nothing was removed: `error` says why.
        failed,
    };
    Outcome outcome = Outcome::removed;
    std::string keptAs{};
    std::optional<FileError> error{};
};

class FileServices {
public:
    virtual ~FileServices() = default;

    // Whether access to a user-picked location is granted. The real layer always grants it.
    [[nodiscard]] virtual bool startAccessingSecurityScopedResource(const Location& location) = 0;
    virtual void stopAccessingSecurityScopedResource(const Location& location) = 0;

    // The whole file as text; a file that is not valid UTF-8 is an error. A gzip-compressed file
    // is the text it holds; a damaged one is an error.
    [[nodiscard]] virtual FileResult<SharedText> readText(const Location& location) = 0;

    // The text readText gives, handed to `takePiece` in pieces, for a reader that keeps none of
    // it: only a piece of a large file need be in memory at once. An error is one readText would
    // report, and may come after some pieces were taken. Unless a layer reads in pieces, the
    // whole text is the last piece.
    [[nodiscard]] virtual std::optional<FileError>
    readTextInPieces(const Location& location, const TextPieceHandler& takePiece) {
        return takeWhole(readText(location), takePiece);
    }

    // The notices of the reads since the last call, in order.
    [[nodiscard]] virtual std::vector<ReadNotice> takeReadNotices() { return {}; }

    // Whether the location is a folder; std::nullopt when the attribute has no value.
    [[nodiscard]] virtual FileResult<std::optional<bool>> isDirectory(const Location& location) = 0;

    // Creates the folder and any missing folders above it; an existing folder is fine.
    [[nodiscard]] virtual std::optional<FileError> createDirectory(const Location& location) = 0;

    // Replaces the file with exactly `bytes`, atomically: a failed write leaves the previous file
    // as it was and no temporary file behind.
    [[nodiscard]] std::optional<FileError> writeBytes(const Location& location,
                                                      std::span<const std::uint8_t> bytes) {
        const std::span<const std::uint8_t> pieces[] = {bytes};
        return writePieces(location, pieces);
    }
    // The same for a file whose bytes are `pieces` back to back; they are not joined first.
    [[nodiscard]] virtual std::optional<FileError> writePieces(const Location& location,
                                                               BytePieces pieces) = 0;

    // The most bytes a file or folder name may take inside the folder.
    [[nodiscard]] virtual std::size_t nameLimit(const Location& folder) {
        static_cast<void>(folder);
        return defaultNameLimit;
    }

    // The regular file at `location`, held open for reading; nullptr when there is none (a
    // symbolic link is not followed) or it cannot be opened. Nothing else is opened in a way that
    // could wait or act: not a pipe, a socket or a device.
    [[nodiscard]] virtual std::unique_ptr<HeldFile> openRegularFile(const Location& location) = 0;

    // Removes the file at `location` when it still is `file`, as opened by openRegularFile of this
    // layer and unchanged since; any other file found under that name stays.
    [[nodiscard]] virtual HeldFileRemoval removeHeldFile(const Location& location,
                                                         const HeldFile& file) = 0;

    // Removes from the folder the temporary files of writes that never finished (their process
    // was killed), and nothing else. A layer that writes without temporary files has none.
    virtual void removeStaleTemporaryFiles(const Location& folder) { static_cast<void>(folder); }
};

// How LocalFileServices reads a file.
enum class FileReading {
    // Into memory of its own: the text stays as it was read, whatever happens to the file later.
    Copied,
    // Mapped, read-only: no copy, for a process that reads a file once and is done with it soon.
    // Should the file shrink or its storage fail while it is mapped, touching the lost part raises
    // SIGBUS; see exitOnLostMappedText.
    Mapped,
};

// Which files LocalFileServices reads.
enum class ReadableFiles {
    // Whatever opens: pipes, devices and terminals too, for a command line. Opening a pipe waits
    // for its writer.
    Any,
    // Regular files alone, for a window that must not wait: anything else is refused, and nothing
    // waits to tell.
    RegularOnly,
};

// The real file system.
class LocalFileServices : public FileServices {
public:
    explicit LocalFileServices(FileReading reading = FileReading::Copied,
                               ReadableFiles readable = ReadableFiles::Any)
        : reading_(reading), readable_(readable) {}

    bool startAccessingSecurityScopedResource(const Location& location) override;
    void stopAccessingSecurityScopedResource(const Location& location) override;
    FileResult<SharedText> readText(const Location& location) override;
    // A regular file is read a piece at a time; anything else whole.
    std::optional<FileError> readTextInPieces(const Location& location,
                                              const TextPieceHandler& takePiece) override;
    // Reads standard input as readText reads a file, naming it "-" in messages.
    FileResult<SharedText> readStandardInput();
    std::vector<ReadNotice> takeReadNotices() override;
    FileResult<std::optional<bool>> isDirectory(const Location& location) override;
    std::optional<FileError> createDirectory(const Location& location) override;
    std::optional<FileError> writePieces(const Location& location, BytePieces pieces) override;
    std::size_t nameLimit(const Location& folder) override;
    std::unique_ptr<HeldFile> openRegularFile(const Location& location) override;
    HeldFileRemoval removeHeldFile(const Location& location, const HeldFile& file) override;
    void removeStaleTemporaryFiles(const Location& folder) override;

private:
    FileResult<SharedText> readNamed(const Location& location, const Location& shown);

    FileReading reading_;
    ReadableFiles readable_;
    std::vector<ReadNotice> notices_;
};

[[nodiscard]] Location appendingPathComponent(const Location& location, std::string_view name);
// The file-system path as text, without a trailing separator.
[[nodiscard]] std::string path(const Location& location);
[[nodiscard]] std::string lastPathComponent(const Location& location);

} // namespace cleavora
