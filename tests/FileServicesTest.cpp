/*
 * Tests LocalFileServices against the FileServices contract, in a fresh temporary folder for each
 * test. It covers reading whole texts or in pieces, creating folders, replacing files whole, and
 * splitting locations. Each test writes its input with put or raw system calls and calls one
 * service method. It then checks the SharedText or FileError in the returned variant, or the
 * optional FileError that a write or folder creation returns. The Reading suite runs every read
 * test once with copied and once with mapped reading, so both modes must agree byte for byte.
 * Errors are compared as whole FileError values, so kind, operation and path must all match.
 */
#include "platform/FileServices.h"
#include "platform/LostMappedText.h"

#include "FolderContents.h"
#include "Gzipped.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace cleavora {
namespace {

namespace fs = std::filesystem;
using testing::contentsOf;
using testing::namesIn;

// Views the string's bytes without copying, so the span is valid only while that string lives and
// is not moved; WritingPiecesWritesThemBackToBack fills texts completely before taking spans for
// that reason.
std::span<const std::uint8_t> bytesOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// The contract every FileServices keeps, run against the local file system in a fresh folder.
class LocalFiles : public ::testing::Test {
protected:
    // Binary mode writes line ends and zero bytes unchanged; the temporary stream closes at the
    // end of the statement, so the file is complete before the test reads it.
    void put(const fs::path& file, std::string_view text) {
        std::ofstream(file, std::ios::binary) << text;
    }

    // Built without arguments; used by tests that do not depend on the reading mode.
    LocalFileServices files;
    testing::TemporaryFolder scratch;
    // Declared after scratch, and members initialize in declaration order, so this binds to a
    // folder that already exists.
    const fs::path& folder = scratch.path();
};

// Reading keeps the same contract whether the file is copied or mapped.
class Reading : public LocalFiles, public ::testing::WithParamInterface<FileReading> {
protected:
    // Built with FileReading::Copied or FileReading::Mapped from INSTANTIATE_TEST_SUITE_P below;
    // tests in this suite read through reader, not files.
    LocalFileServices reader{GetParam()};
};

TEST_P(Reading, ReadsTheWholeFileAsText) {
    // The CR LF in the first line must come back as it is: readText returns the bytes without
    // converting line ends.
    const std::string text = "CC   \xC3\xA9t\xC3\xA9\r\nID   A\n" + std::string(200000, 'x');
    put(folder / "rebase.txt", text);
    put(folder / "empty.txt", "");
    const auto read = reader.readText(folder / "rebase.txt");
    ASSERT_TRUE(std::holds_alternative<SharedText>(read));
    EXPECT_EQ(std::get<SharedText>(read).view(), text);
    // The text outlives the file's name.
    fs::remove(folder / "rebase.txt");
    // Checked again after the name is removed, so the SharedText must keep its bytes without
    // reading the path again.
    EXPECT_EQ(std::get<SharedText>(read).view(), text);

    const auto empty = reader.readText(folder / "empty.txt");
    ASSERT_TRUE(std::holds_alternative<SharedText>(empty));
    // A zero-byte file is a success with empty text, not an error.
    EXPECT_TRUE(std::get<SharedText>(empty).empty());
}

TEST_P(Reading, ReadsWhatIsNotARegularFile) {
    // Plain or compressed, as standard input brings either.
    for (const std::string& bytes :
         {std::string("ID   A\n//\n"), testing::gzipped("ID   A\n//\n")}) {
        // An anonymous pipe stands for standard input: its read end, reached through /dev/fd, is
        // not a regular file and has no size known in advance.
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        // All bytes are written and the write end is closed before reading, so the reader meets
        // end of file instead of blocking; both payloads are small enough to fit in the pipe
        // buffer.
        ASSERT_EQ(::write(pipeEnds[1], bytes.data(), bytes.size()), ssize_t(bytes.size()));
        ::close(pipeEnds[1]);
        const auto read = reader.readText("/dev/fd/" + std::to_string(pipeEnds[0]));
        ::close(pipeEnds[0]);
        ASSERT_TRUE(std::holds_alternative<SharedText>(read));
        // The gzipped payload must come back as the plain text, so compression is recognized from
        // the bytes themselves, since the path has no .gz name.
        EXPECT_EQ(std::get<SharedText>(read).view(), "ID   A\n//\n");
    }
}

TEST_P(Reading, FailsWithOneLineThatNamesTheFile) {
    put(folder / "latin1.txt", "Caf\xE9\n");
    fs::create_directory(folder / "sub");
    // Three ways to fail: a file whose bytes are refused as text, a missing file and a folder;
    // each must give a FileError whose path is the full path and whose description names the file
    // on a single line.
    for (const char* name : {"latin1.txt", "missing.txt", "sub"}) {
        SCOPED_TRACE(name);
        const auto read = reader.readText(folder / name);
        ASSERT_TRUE(std::holds_alternative<FileError>(read));
        const FileError& error = std::get<FileError>(read);
        EXPECT_EQ(error.path, (folder / name).string());
        const std::string description = describe(error);
        EXPECT_NE(description.find(name), std::string::npos) << description;
        EXPECT_EQ(description.find('\n'), std::string::npos) << description;
    }
    // A missing file must equal the systemError for the open operation with ENOENT, so both the
    // operation and the error number are pinned down.
    EXPECT_EQ(std::get<FileError>(reader.readText(folder / "missing.txt")),
              systemError(FileError::Operation::open, (folder / "missing.txt").string(), ENOENT));
}

TEST_P(Reading, ReadsAGzipFileAsTheTextItHolds) {
    const std::string text = "CC   \xC3\xA9t\xC3\xA9\nID   A\n" + std::string(300000, 'x') + "\n";
    // Members one after another, as concatenated gzip files hold them.
    put(folder / "one.gz", testing::gzipped(text));
    // Two members back to back must read as their two texts joined; the trailing line feed of text
    // makes the second member start a new line.
    put(folder / "two.gz", testing::gzipped(text) + testing::gzipped("//\n"));
    // An empty member gives empty text, not an error.
    put(folder / "empty.gz", testing::gzipped(""));
    // Zero bytes after the end, as a block copy adds them: passed over, and said so.
    put(folder / "padded.gz", testing::gzipped(text) + std::string(1000, '\0'));
    for (const auto& [name, expected] :
         {std::pair{"one.gz", text}, std::pair{"two.gz", text + "//\n"},
          std::pair{"empty.gz", std::string()}, std::pair{"padded.gz", text}}) {
        SCOPED_TRACE(name);
        const auto read = reader.readText(folder / name);
        ASSERT_TRUE(std::holds_alternative<SharedText>(read));
        EXPECT_EQ(std::get<SharedText>(read).view(), expected);
        // Notices are taken after every read; only the zero-padded file may leave one, and it must
        // name that file.
        const std::vector<ReadNotice> notices = reader.takeReadNotices();
        if (std::string_view(name) == "padded.gz") {
            ASSERT_EQ(notices.size(), 1u);
            EXPECT_EQ(notices[0].kind, ReadNotice::Kind::zeroPaddedGzip);
            EXPECT_EQ(notices[0].file, (folder / name).string());
        } else {
            EXPECT_TRUE(notices.empty());
        }
    }
}

TEST_P(Reading, ADamagedGzipFileIsAnErrorThatSaysSo) {
    const std::string whole =
        testing::gzipped("ID   A\nET   R2\n" + std::string(5000, 'y') + "\n//\n");
    std::string corrupt = whole;
    // XOR with 0x55 flips four bits in the middle of the compressed data, so inflating it fails or
    // yields bytes whose check fails.
    corrupt[corrupt.size() / 2] = static_cast<char>(corrupt[corrupt.size() / 2] ^ 0x55);
    std::string badChecksum = whole;
    // size - 6 falls inside the CRC-32, the first four of the eight trailer bytes, so the data
    // inflates but the checksum no longer matches.
    badChecksum[badChecksum.size() - 6] =
        static_cast<char>(badChecksum[badChecksum.size() - 6] ^ 1);
    // Unlike padded.gz, zeros followed by a nonzero byte are damage; dropping the last four bytes
    // removes the length field of the trailer.
    const std::pair<const char*, std::string> damaged[] = {
        {"truncated.gz", whole.substr(0, whole.size() / 2)},
        {"no-trailer.gz", whole.substr(0, whole.size() - 4)},
        {"signature-only.gz", "\x1F\x8B"},
        {"corrupt.gz", corrupt},
        {"checksum.gz", badChecksum},
        {"trailing-bytes.gz", whole + "garbage"},
        {"zeros-then-bytes.gz", whole + std::string(10, '\0') + "x"},
    };
    for (const auto& [name, bytes] : damaged) {
        SCOPED_TRACE(name);
        put(folder / name, bytes);
        const auto read = reader.readText(folder / name);
        ASSERT_TRUE(std::holds_alternative<FileError>(read));
        // Only kind and path are set, so operation keeps its default, and every damaged case must
        // match exactly that.
        EXPECT_EQ(std::get<FileError>(read), (FileError{.kind = FileError::Kind::damagedGzip,
                                                        .path = (folder / name).string()}));
    }
}

// What readTextInPieces handed on: the bytes taken from each piece and the last piece, back to
// back, when each piece's reader takes a third of it; or the error.
struct PiecesRead {
    // The bytes the reader took, joined in order.
    std::string text;
    // How many times the reader was called.
    std::size_t pieces = 0;
    // The textSize reported by the most recent piece.
    std::size_t textSize = 0;
    // What readTextInPieces returned; empty on success.
    std::optional<FileError> error;
};

// The reader keeps only part of each piece that is not the last and returns how much it took. The
// service must then offer the untaken rest again at the front of the next piece, so text equals
// the file only if nothing is lost or repeated.
PiecesRead readInPieces(FileServices& files, const Location& location) {
    PiecesRead read;
    bool ended = false;
    read.error = files.readTextInPieces(location, [&](const TextPiece& piece) {
        EXPECT_FALSE(ended) << "a piece after the last";
        ++read.pieces;
        read.textSize = piece.textSize;
        ended = piece.last;
        // Every piece but the last must end at a line feed, so the consumer never sees half a
        // line.
        EXPECT_TRUE(piece.last || piece.bytes.ends_with('\n')) << "a piece of unfinished lines";
        // Integer division: a 10-byte piece yields 3, leaving 7 bytes that must lead the next
        // piece; a piece of 1 or 2 bytes yields 0.
        const std::size_t taken = piece.last ? piece.bytes.size() : piece.bytes.size() / 3;
        read.text += piece.bytes.substr(0, taken);
        return taken;
    });
    // A read without an error must have ended with a last piece.
    EXPECT_TRUE(ended || read.error) << "no last piece";
    return read;
}

TEST_P(Reading, InPiecesHandsOnWhatReadTextReads) {
    std::string lines;
    // Odd lines end in CR LF and even lines in LF; lines are added until the text passes 400000
    // bytes, enough to need several pieces.
    for (int line = 0; lines.size() < 400000; ++line)
        lines += "CC   Caf\xC3\xA9 " + std::to_string(line) + (line % 2 ? "\r\n" : "\n");
    // One line longer than any piece, and no line feed at the end.
    const std::string text = lines + std::string(300000, 'x') + "\n" + lines + "ID   A";
    put(folder / "large.txt", text);
    put(folder / "large.gz", testing::gzipped(text));
    put(folder / "empty.txt", "");
    // size is the textSize every piece must report (0 for empty.txt); severalPieces says whether
    // more than one piece is expected: the large plain file must be split, while the gzip and
    // empty files must each arrive in one piece.
    for (const auto& [name, size, severalPieces] :
         {std::tuple{"large.txt", text.size(), true}, std::tuple{"large.gz", text.size(), false},
          std::tuple{"empty.txt", std::size_t{0}, false}}) {
        SCOPED_TRACE(name);
        const PiecesRead read = readInPieces(reader, folder / name);
        ASSERT_FALSE(read.error) << describe(*read.error);
        // Compared with EXPECT_TRUE, so a failure prints no text.
        EXPECT_TRUE(read.text == text.substr(0, size));
        EXPECT_EQ(read.pieces > 1, severalPieces) << read.pieces;
        EXPECT_EQ(read.textSize, size);
    }

    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    ASSERT_EQ(::write(pipeEnds[1], "ID   A\n//\n", 10), 10);
    ::close(pipeEnds[1]);
    const PiecesRead piped = readInPieces(reader, "/dev/fd/" + std::to_string(pipeEnds[0]));
    ::close(pipeEnds[0]);
    EXPECT_EQ(piped.text, "ID   A\n//\n");
    // Piped input must arrive in a single, last piece.
    EXPECT_EQ(piped.pieces, 1U);
}

TEST_P(Reading, InPiecesFailsAsReadTextFails) {
    // Past the first pieces, and then at the very end.
    put(folder / "late.txt", std::string(400000, 'x') + "\nCaf\xE9\nID   A\n");
    put(folder / "last.txt", std::string(400000, 'x') + "\nCaf\xC3");
    // Twelve bytes of a gzip stream: past the ten-byte header but short of the data and the
    // trailer.
    put(folder / "damaged.gz", testing::gzipped("ID   A\n").substr(0, 12));
    fs::create_directory(folder / "sub");
    for (const char* name : {"late.txt", "last.txt", "damaged.gz", "missing.txt", "sub"}) {
        SCOPED_TRACE(name);
        const PiecesRead read = readInPieces(reader, folder / name);
        const auto whole = reader.readText(folder / name);
        ASSERT_TRUE(read.error);
        ASSERT_TRUE(std::holds_alternative<FileError>(whole));
        // A failure met while reading in pieces must be the same FileError that a whole read of
        // that file gives.
        EXPECT_EQ(*read.error, std::get<FileError>(whole));
    }
}

// A window's reader takes regular files alone and refuses a pipe or a device at once: opening a
// pipe that has no writer would wait for one. Should it wait anyway, a writer comes after ten
// seconds, and the test fails instead of hanging.
TEST_F(LocalFiles, ReadingRegularFilesOnlyRefusesOthersWithoutWaiting) {
    LocalFileServices regular(FileReading::Copied, ReadableFiles::RegularOnly);
    put(folder / "rebase.txt", "ID   A\n//\n");
    const auto text = regular.readText(folder / "rebase.txt");
    ASSERT_TRUE(std::holds_alternative<SharedText>(text));
    EXPECT_EQ(std::get<SharedText>(text).view(), "ID   A\n//\n");

    const fs::path pipe = folder / "pipe";
    // A named pipe with no writer: opening it to read without O_NONBLOCK would block until a
    // writer opens it.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::atomic<bool> done = false;
    // Polls done every 50 ms up to 200 times, about ten seconds. It then opens the write end
    // without blocking, which releases a reader stuck in open; if no reader is waiting, that open
    // fails and nothing is closed.
    std::thread writer([&] {
        for (int wait = 0; wait < 200 && !done; ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (const int descriptor = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK); descriptor >= 0)
            ::close(descriptor);
    });
    // /dev/null is a character device; like the pipe, it must be refused as notRegularFile.
    for (const fs::path& other : {pipe, fs::path("/dev/null")}) {
        const auto read = regular.readText(other);
        if (!std::holds_alternative<FileError>(read)) {
            ADD_FAILURE() << other << " was read";
            continue;
        }
        EXPECT_EQ(std::get<FileError>(read),
                  (FileError{.kind = FileError::Kind::notRegularFile, .path = other.string()}));
    }
    // Set before join, so the writer stops within one 50 ms sleep instead of waiting the full ten
    // seconds.
    done = true;
    writer.join();

    fs::create_directory(folder / "sub");
    // A folder is not refused up front like the pipe and the device: it fails at open with EISDIR.
    const auto read = regular.readText(folder / "sub");
    ASSERT_TRUE(std::holds_alternative<FileError>(read));
    EXPECT_EQ(std::get<FileError>(read),
              systemError(FileError::Operation::open, (folder / "sub").string(), EISDIR));
}

// The lambda gives each instantiation the suffix Copied or Mapped in its test name.
INSTANTIATE_TEST_SUITE_P(LocalFiles, Reading,
                         ::testing::Values(FileReading::Copied, FileReading::Mapped),
                         [](const auto& info) {
                             return info.param == FileReading::Copied ? "Copied" : "Mapped";
                         });

TEST_F(LocalFiles, ACopiedTextStaysAsReadWhenTheFileShrinks) {
    const std::string text(100000, 'x');
    put(folder / "rebase.txt", text);
    // files was built without arguments; its text must stay whole after the file is cut to zero
    // bytes.
    const auto read = files.readText(folder / "rebase.txt");
    fs::resize_file(folder / "rebase.txt", 0);
    EXPECT_EQ(std::get<SharedText>(read).view(), text);
}

// A mapped file cut short under the reader: touching the lost pages ends the process with the
// message instead of SIGBUS.
TEST_F(LocalFiles, AMappedTextCutShortEndsTheProcessWithTheMessage) {
    // The threadsafe style runs the death statement in a fresh run of the test binary. The
    // statement sums every byte, so every lost page is touched; it prints the sum, and its exit(0)
    // must never be reached. The process must instead exit with code 1 after writing exactly the
    // message and a line feed.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    put(folder / "rebase.txt", std::string(100000, 'x'));
    EXPECT_EXIT(
        {
            exitOnLostMappedText("Failed to read file: it shrank");
            LocalFileServices mapping(FileReading::Mapped);
            const auto read = mapping.readText(folder / "rebase.txt");
            fs::resize_file(folder / "rebase.txt", 0);
            const std::string_view text = std::get<SharedText>(read);
            std::size_t crosses = 0;
            for (const char byte : text)
                crosses += byte == 'x';
            std::printf("%zu\n", crosses);
            std::exit(0);
        },
        ::testing::ExitedWithCode(1), "^Failed to read file: it shrank\n$");
}

TEST_F(LocalFiles, TellsFoldersFromFiles) {
    put(folder / "plain", "x");
    EXPECT_EQ(std::get<std::optional<bool>>(files.isDirectory(folder)), true);
    EXPECT_EQ(std::get<std::optional<bool>>(files.isDirectory(folder / "plain")), false);
    // A missing path is an error, not false.
    EXPECT_TRUE(std::holds_alternative<FileError>(files.isDirectory(folder / "missing")));
}

TEST_F(LocalFiles, CreatesFoldersWithIntermediatesAndAcceptsExistingOnes) {
    // Two intermediate folders are missing, and the last name has spaces in it.
    const auto target = folder / "a" / "b" / "Restriction Enzymes 303";
    EXPECT_EQ(files.createDirectory(target), std::nullopt);
    EXPECT_TRUE(fs::is_directory(target));
    // Creating a folder that already exists succeeds.
    EXPECT_EQ(files.createDirectory(target), std::nullopt);
}

// The message names the file in the way, as far as the location given leads to it.
TEST_F(LocalFiles, AFileInTheWayOfAFolderIsAnError) {
    put(folder / "plain", "keep");
    for (const auto& target :
         {folder / "plain", folder / "plain" / "below", folder / "plain" / "below" / "deeper"}) {
        SCOPED_TRACE(target.string());
        const auto error = files.createDirectory(target);
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error, (FileError{.kind = FileError::Kind::fileInTheWay,
                                    .operation = FileError::Operation::createFolder,
                                    .path = (folder / "plain").string()}));
    }
    // The file in the way keeps its contents.
    EXPECT_EQ(contentsOf(folder / "plain"), "keep");
}

TEST_F(LocalFiles, WritingCreatesAndReplacesTheWholeFile) {
    const auto file = folder / "NEB.renz";
    EXPECT_EQ(files.writeBytes(file, bytesOf("a longer first version")), std::nullopt);
    EXPECT_EQ(contentsOf(file), "a longer first version");
    // The shorter second version must leave no tail of the first, so the file is replaced or cut
    // to size, not overwritten in place.
    EXPECT_EQ(files.writeBytes(file, bytesOf("second")), std::nullopt);
    EXPECT_EQ(contentsOf(file), "second");
    EXPECT_EQ(files.writeBytes(file, bytesOf("")), std::nullopt);
    EXPECT_EQ(contentsOf(file), "");
    // Only the target remains, so no temporary file is left behind.
    EXPECT_EQ(namesIn(folder), std::vector<std::string>{"NEB.renz"});
}

// More pieces than one system call takes, some empty, make the file in order.
TEST_F(LocalFiles, WritingPiecesWritesThemBackToBack) {
    std::vector<std::string> texts;
    std::string expected;
    for (int i = 0; i < 5000; ++i) {
        // Every seventh piece is empty (i = 0, 7, 14, ...); the others are the number and a comma.
        texts.push_back(i % 7 == 0 ? std::string() : std::to_string(i) + ",");
        expected += texts.back();
    }
    std::vector<std::span<const std::uint8_t>> pieces;
    for (const auto& text : texts)
        pieces.push_back(bytesOf(text));
    const auto file = folder / "pieces.renz";
    EXPECT_EQ(files.writePieces(file, pieces), std::nullopt);
    EXPECT_EQ(contentsOf(file), expected);
    // An empty list of pieces leaves an empty file.
    EXPECT_EQ(files.writePieces(file, {}), std::nullopt);
    EXPECT_EQ(contentsOf(file), "");
}

// A replaced regular file passes on its permissions without the set-user-ID, set-group-ID and
// sticky bits.
TEST_F(LocalFiles, ReplacingKeepsTheFilesOrdinaryPermissions) {
    static const struct {
        mode_t before;
        mode_t after;
    } cases[] = {{0640, 0640},  {0604, 0604},  {04755, 0755},
                 {02750, 0750}, {01644, 0644}, {07777, 0777}};
    const auto file = folder / "shared.renz";
    for (const auto& [before, after] : cases) {
        SCOPED_TRACE(before);
        put(file, "old");
        ASSERT_EQ(::chmod(file.c_str(), before), 0);
        EXPECT_EQ(files.writeBytes(file, bytesOf("new")), std::nullopt);
        struct stat status {};
        ASSERT_EQ(::stat(file.c_str(), &status), 0);
        // Masking with 07777 keeps the permission and special bits and drops the file type.
        EXPECT_EQ(status.st_mode & 07777, after);
        EXPECT_EQ(contentsOf(file), "new");
    }
}

// A symbolic link in the target's place is replaced by the new file, which gets the permissions
// of any new file: nothing is read or written through the link.
TEST_F(LocalFiles, ASymbolicLinkIsReplacedAndPassesNothingOn) {
    // With umask 022 a new file gets 0666 & ~022 = 0644, the mode checked below; the old mask is
    // restored after the loop.
    const mode_t mask = ::umask(022);
    put(folder / "passwd", "elsewhere");
    // The link target is set-user-ID, so any mode copied through the link would show as 04755.
    ASSERT_EQ(::chmod((folder / "passwd").c_str(), 04755), 0);
    fs::create_directory(folder / "elsewhere");
    const struct {
        const char* name;
        fs::path pointsTo;
    } links[] = {{"to setuid file.renz", folder / "passwd"},
                 {"to folder.renz", folder / "elsewhere"},
                 {"dangling.renz", folder / "missing"}};
    for (const auto& [name, pointsTo] : links) {
        SCOPED_TRACE(name);
        fs::create_symlink(pointsTo, folder / name);
        EXPECT_EQ(files.writeBytes(folder / name, bytesOf("new")), std::nullopt);
        struct stat status {};
        // lstat looks at the name itself, not at what a link points to, so it proves the link was
        // replaced by a regular file.
        ASSERT_EQ(::lstat((folder / name).c_str(), &status), 0);
        EXPECT_TRUE(S_ISREG(status.st_mode));
        EXPECT_EQ(status.st_mode & 07777, 0644);
        EXPECT_EQ(contentsOf(folder / name), "new");
    }
    ::umask(mask);
    // The link targets are untouched: the file keeps its bytes and set-user-ID bit, the folder
    // stays empty, and the dangling link's target was never created.
    EXPECT_EQ(contentsOf(folder / "passwd"), "elsewhere");
    EXPECT_EQ(fs::status(folder / "passwd").permissions() & fs::perms::set_uid, fs::perms::set_uid);
    EXPECT_TRUE(fs::is_empty(folder / "elsewhere"));
    EXPECT_FALSE(fs::exists(folder / "missing"));
}

// Whatever name the file system takes can be written: the temporary name does not grow with it.
TEST_F(LocalFiles, WritesTheLongestLegalFileName) {
    // 250 bytes plus ".renz" make a 255-byte name, the usual limit for one name component.
    const std::string name = std::string(255 - 5, 'n') + ".renz";
    EXPECT_EQ(files.writeBytes(folder / name, bytesOf("new")), std::nullopt);
    EXPECT_EQ(files.writeBytes(folder / name, bytesOf("newer")), std::nullopt);
    EXPECT_EQ(contentsOf(folder / name), "newer");
    EXPECT_EQ(namesIn(folder), std::vector<std::string>{name});
    // A 256-byte name fails and leaves nothing behind.
    EXPECT_TRUE(files.writeBytes(folder / (name + "x"), bytesOf("new")).has_value());
    EXPECT_EQ(namesIn(folder), std::vector<std::string>{name});
}

TEST_F(LocalFiles, AFailedWriteLeavesThePreviousBytesAndNoTemporaryFile) {
    put(folder / "kept.renz", "previous");
    fs::create_directory(folder / "Folder.renz");
    // A folder as the target, and a target inside a missing folder: both must fail as system
    // errors of the save operation that name the target.
    for (const auto& target : {folder / "Folder.renz", folder / "missing" / "x.renz"}) {
        SCOPED_TRACE(target.string());
        const auto error = files.writeBytes(target, bytesOf("new bytes"));
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->kind, FileError::Kind::system);
        EXPECT_EQ(error->operation, FileError::Operation::save);
        EXPECT_EQ(error->path, target.string());
    }
    EXPECT_TRUE(fs::is_empty(folder / "Folder.renz"));
    EXPECT_EQ(contentsOf(folder / "kept.renz"), "previous");
    // Neither failure leaves a temporary file or changes the other file.
    EXPECT_EQ(namesIn(folder), (std::vector<std::string>{"Folder.renz", "kept.renz"}));
}

TEST_F(LocalFiles, AWriteIntoAReadOnlyFolderFailsAndLeavesTheFile) {
    // Root is not stopped by folder permissions, so the write would succeed.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes anywhere";
    const auto locked = folder / "locked";
    fs::create_directory(locked);
    put(locked / "kept.renz", "previous");
    // Read and search only: no entry can be created or renamed in the folder, so the write must
    // fail.
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_TRUE(files.writeBytes(locked / "kept.renz", bytesOf("new")).has_value());
    // Full permissions are restored before checking, so the folder can be listed and the fixture
    // can remove it.
    fs::permissions(locked, fs::perms::owner_all);
    EXPECT_EQ(contentsOf(locked / "kept.renz"), "previous");
    EXPECT_EQ(namesIn(locked), std::vector<std::string>{"kept.renz"});
}

TEST(LocationParts, PathAndLastComponent) {
    static const struct {
        Location location;
        std::string path;
        std::string last;
    } cases[] = {
        {"/tmp/out/NEB.renz", "/tmp/out/NEB.renz", "NEB.renz"},
        {"/tmp/out/", "/tmp/out", "out"},
        {"/tmp/Restriction Enzymes 303", "/tmp/Restriction Enzymes 303", "Restriction Enzymes 303"},
        {"/", "/", "/"},
        {"relative.txt", "relative.txt", "relative.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.location.string());
        EXPECT_EQ(path(c.location), c.path);
        EXPECT_EQ(lastPathComponent(c.location), c.last);
    }
    EXPECT_EQ(path(appendingPathComponent("/tmp/out/", "All Commercial Enzymes.renz")),
              "/tmp/out/All Commercial Enzymes.renz");
    // Exactly one separator is added, whether or not the base ends in a slash.
    EXPECT_EQ(path(appendingPathComponent("/tmp/out", "NEB.renz")), "/tmp/out/NEB.renz");
}

} // namespace
} // namespace cleavora
