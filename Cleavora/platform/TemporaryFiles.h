#pragma once

// The temporary files through which the local file layer replaces a file at once: their names,
// the removal of the one being written when the process is interrupted, and the removal of those
// that a killed process left behind.
//
// A temporary file is named ".cleavora-", sixteen random characters of [0-9a-z] and ".tmp": 31
// bytes whatever the target's name, so any name the file system accepts can be written, and a
// name no user file has by accident. Its writer holds an exclusive flock on it from its creation
// until it is renamed or removed; one that nobody holds is stale.

#include <string>
#include <string_view>

namespace cleavora {

// Whether `name` (a last path component) has the form of a temporary file name.
[[nodiscard]] bool isTemporaryFileName(std::string_view name) noexcept;

// A new, empty temporary file in a folder, open for writing and locked. Until it is committed or
// destroyed, an interrupt that removeTemporaryFileOnInterrupt handles removes it.
class TemporaryFile {
public:
    // Creates the file in `folder` ("" for the working folder). On failure valid() is false and
    // error() tells why.
    explicit TemporaryFile(const std::string& folder);
    // Removes the file unless it was committed.
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    [[nodiscard]] bool valid() const noexcept { return descriptor_ >= 0; }
    // The error number of the failed creation, commit or close.
    [[nodiscard]] int error() const noexcept { return error_; }
    [[nodiscard]] int descriptor() const noexcept { return descriptor_; }
    [[nodiscard]] const std::string& path() const noexcept { return path_; }

    // Renames the file to `target`, replacing what is there, and closes it; returns whether that
    // worked. Either way the temporary name is gone afterwards.
    [[nodiscard]] bool commit(const std::string& target);

private:
    void discard() noexcept;

    std::string path_;
    int descriptor_ = -1;
    int slot_ = -1;
    int error_ = 0;
};

// Removes every regular file in `folder` whose name has the temporary form and that no process
// holds: what a killed or powered-off writer left. Files it cannot open or lock stay. Quietly does
// nothing when the folder cannot be read.
void removeStaleTemporaryFiles(const std::string& folder) noexcept;

// From now on SIGINT, SIGTERM and SIGHUP remove the temporary files being written, then end the
// process as the signal would have (a shell shows status 130, 143 and 129). A signal the process
// was started ignoring stays ignored. For a program's main; safe with any number of threads.
void removeTemporaryFileOnInterrupt();

} // namespace cleavora
