#pragma once

// A FileServices double for tests: it passes every call to the real file system unless told to
// refuse access or to fail an operation, and it counts what was called.

#include "platform/FileServices.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace cleavora::testing {

class ScriptedFileServices final : public FileServices {
public:
    // Behaviour switches.
    bool grantAccess = true;
    std::optional<std::string> readFailure;
    std::optional<std::string> directoryQueryFailure;
    bool directoryAttributeMissing = false;
    std::optional<std::string> createDirectoryFailure;
    // Write failures by file name (last path component).
    std::map<std::string, std::string> writeFailures;
    // When set, the operation with this 1-based number (counting reads, directory queries,
    // folder creations and writes) fails with "injected fault".
    std::optional<int> failOperation;
    std::optional<std::string> removeFailure;
    // Called with the location of a held file about to be removed, after it was checked: what it
    // does to the folder happens between the check and the removal.
    std::function<void(const Location&)> beforeRemoval;
    // Text served instead of the file's content, for every read.
    std::optional<std::string> servedText;

    // Counters.
    int startCalls = 0;
    int stopCalls = 0;
    int operations = 0;
    std::vector<std::string> written; // last path components, in write order

    bool startAccessingSecurityScopedResource(const Location&) override {
        ++startCalls;
        return grantAccess;
    }
    void stopAccessingSecurityScopedResource(const Location&) override { ++stopCalls; }

    FileResult<SharedText> readText(const Location& location) override {
        if (auto fault = nextOperationFault())
            return *fault;
        if (readFailure)
            return FileError{*readFailure};
        if (servedText)
            return *servedText;
        return real_.readText(location);
    }

    std::vector<ReadNotice> takeReadNotices() override { return real_.takeReadNotices(); }

    FileResult<std::optional<bool>> isDirectory(const Location& location) override {
        if (auto fault = nextOperationFault())
            return *fault;
        if (directoryQueryFailure)
            return FileError{*directoryQueryFailure};
        if (directoryAttributeMissing)
            return std::optional<bool>{};
        return real_.isDirectory(location);
    }

    std::optional<FileError> createDirectory(const Location& location) override {
        if (auto fault = nextOperationFault())
            return fault;
        if (createDirectoryFailure)
            return FileError{*createDirectoryFailure};
        return real_.createDirectory(location);
    }

    std::optional<FileError> writePieces(const Location& location, BytePieces pieces) override {
        if (auto fault = nextOperationFault())
            return fault;
        const std::string name = lastPathComponent(location);
        if (auto failure = writeFailures.find(name); failure != writeFailures.end())
            return FileError{failure->second};
        auto result = real_.writePieces(location, pieces);
        if (!result)
            written.push_back(name);
        return result;
    }

    // Not an operation that fails: it only asks.
    std::size_t nameLimit(const Location& folder) override { return real_.nameLimit(folder); }

    std::unique_ptr<HeldFile> openRegularFile(const Location& location) override {
        return real_.openRegularFile(location);
    }

    HeldFileRemoval removeHeldFile(const Location& location, const HeldFile& file) override {
        if (removeFailure)
            return {HeldFileRemoval::Outcome::failed, {}, FileError{*removeFailure}};
        if (beforeRemoval)
            beforeRemoval(location);
        return real_.removeHeldFile(location, file);
    }

    void removeStaleTemporaryFiles(const Location& folder) override {
        real_.removeStaleTemporaryFiles(folder);
    }

private:
    std::optional<FileError> nextOperationFault() {
        ++operations;
        if (failOperation && *failOperation == operations)
            return FileError{"injected fault"};
        return std::nullopt;
    }

    LocalFileServices real_;
};

} // namespace cleavora::testing
