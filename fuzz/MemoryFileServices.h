/*
 * Stands in for the platform file layer so the import can be fuzzed without touching disk.
 * readText serves only the one input location. createDirectory and writePieces record the export's
 * folders and files in the public set and map. openRegularFile hands out a snapshot copy, and
 * removeHeldFile compares that copy with the current bytes before erasing the file. FUZZ_CHECK
 * stops the run if the export creates a folder anywhere but directly in the picked folder, writes
 * outside a created folder, stops an access it never started, or removes a file with a held file
 * taken from another place.
 */
#pragma once

// A file system in memory for the import fuzzer: one input file with the fuzzer's bytes, one
// picked folder, and whatever the export creates and writes. Reading rejects invalid UTF-8 as the
// real layer does, unless told otherwise.

#include "FuzzCheck.h"
#include "platform/FileServices.h"
#include "text/Utf8Bytes.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace cleavora::fuzzing {

// A copy of a file's bytes as they were when it was opened.
struct MemoryHeldFile final : HeldFile {
    MemoryHeldFile(Location at, std::vector<std::uint8_t> content)
        : location(std::move(at)), bytes(std::move(content)) {}

    // Copies at most the buffer's size from the current position and advances the position, so a
    // count of 0 marks the end. With 10 bytes, position 8 and a 4-byte buffer, count is min(4, 2)
    // = 2 and the position becomes 10.
    std::size_t read(std::span<std::uint8_t> buffer) override {
        const std::size_t count = std::min(buffer.size(), bytes.size() - position);
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(position), count, buffer.begin());
        position += count;
        return count;
    }
    // Memory reads cannot fail, so a short read here always means end of file.
    bool failed() const override { return false; }

    Location location;
    std::vector<std::uint8_t> bytes;
    // Offset of the next byte to hand out; read keeps it within 0..bytes.size(), so the
    // subtraction in read never wraps.
    std::size_t position = 0;
};

class MemoryFileServices final : public FileServices {
public:
    MemoryFileServices(Location input, std::string bytes, Location pickedFolder)
        : input_(std::move(input)), bytes_(std::move(bytes)),
          pickedFolder_(std::move(pickedFolder)) {}

    // Folders the export has made; writePieces accepts a file only if its parent is one of these.
    std::set<Location> createdFolders;
    // Every file written so far, by location, holding the bytes of its latest write.
    std::map<Location, std::vector<std::uint8_t>> files;
    // Accesses started minus accesses stopped; a caller can check it is back at 0 once the export
    // is done.
    int openAccesses = 0;
    // Whether reading rejects invalid UTF-8; without, the bytes come as they are, as a mapped file
    // rewritten after its check would.
    bool checksUtf8 = true;

    bool startAccessingSecurityScopedResource(const Location&) override {
        ++openAccesses;
        return true;
    }
    void stopAccessingSecurityScopedResource(const Location&) override {
        FUZZ_CHECK(openAccesses > 0);
        --openAccesses;
    }

    // Only the input location exists for reading, and any other path fails as a missing file
    // (ENOENT). checksUtf8 is consulted on each call, so changing it affects the next read.
    FileResult<SharedText> readText(const Location& location) override {
        if (location != input_)
            return systemError(FileError::Operation::open, location.string(), ENOENT);
        if (checksUtf8 && !isValidUtf8(bytes_))
            return FileError{.kind = FileError::Kind::notUtf8, .path = location.string()};
        return bytes_;
    }

    // The picked folder and the created folders count as directories, the input and the written
    // files do not, and any other path is reported missing.
    FileResult<std::optional<bool>> isDirectory(const Location& location) override {
        if (isFolder(location))
            return std::optional<bool>{true};
        if (location == input_ || files.contains(location))
            return std::optional<bool>{false};
        return systemError(FileError::Operation::open, location.string(), ENOENT);
    }

    std::optional<FileError> createDirectory(const Location& location) override {
        // Only directly inside the picked folder: the export has no business anywhere else.
        FUZZ_CHECK(location.parent_path() == pickedFolder_);
        // A path already written as a file blocks a folder of the same name. Creating an existing
        // folder again succeeds, because the set ignores the duplicate.
        if (files.contains(location))
            return FileError{.kind = FileError::Kind::fileInTheWay,
                             .operation = FileError::Operation::createFolder,
                             .path = location.string()};
        createdFolders.insert(location);
        return std::nullopt;
    }

    std::optional<FileError> writePieces(const Location& location, BytePieces pieces) override {
        FUZZ_CHECK(createdFolders.contains(location.parent_path()));
        if (isFolder(location))
            return systemError(FileError::Operation::save, location.string(), EISDIR);
        // operator[] adds an empty entry for a new path; clearing it makes every write replace the
        // old content instead of appending to it.
        auto& bytes = files[location];
        bytes.clear();
        for (const auto piece : pieces)
            bytes.insert(bytes.end(), piece.begin(), piece.end());
        return std::nullopt;
    }

    std::unique_ptr<HeldFile> openRegularFile(const Location& location) override {
        const auto found = files.find(location);
        if (found == files.end())
            return nullptr;
        // found->second is an lvalue, so the held file receives its own copy. Later writes to the
        // same path do not show through it, and removeHeldFile can still tell whether the file
        // changed after it was opened.
        return std::make_unique<MemoryHeldFile>(location, found->second);
    }

    HeldFileRemoval removeHeldFile(const Location& location, const HeldFile& file) override {
        const auto* held = dynamic_cast<const MemoryHeldFile*>(&file);
        FUZZ_CHECK(held != nullptr && held->location == location);
        const auto found = files.find(location);
        if (found == files.end())
            return {HeldFileRemoval::Outcome::failed,
                    {},
                    systemError(FileError::Operation::remove, location.string(), ENOENT)};
        // Bytes that differ from the snapshot mean the file was rewritten after it was opened; the
        // file is left in place and reported as changed.
        if (found->second != held->bytes)
            return {HeldFileRemoval::Outcome::changed};
        files.erase(found);
        return {};
    }

private:
    // The picked folder counts as a folder even though it is never passed to createDirectory.
    bool isFolder(const Location& location) const {
        return location == pickedFolder_ || createdFolders.contains(location);
    }

    Location input_;
    std::string bytes_;
    Location pickedFolder_;
};

} // namespace cleavora::fuzzing
