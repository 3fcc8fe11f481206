#pragma once

// A failed file operation, as a value: what was done, to which file, and what stopped it. The
// file services return it; describe() words it.

#include <string>

namespace cleavora {

struct FileError {
    enum class Operation {
        open,         // reading a file
        save,         // writing a file
        remove,       // removing a file
        createFolder, // creating a folder
        import,       // importing a file into the enzyme list
        exportList,   // exporting the enzyme list
    };
    enum class Kind {
        described,      // `text` says what happened, in the words of whoever reported it
        system,         // the system refused with `errorNumber`
        notRegularFile, // a pipe, a socket or a device, where a regular file was wanted
        notUtf8,        // the text is not valid UTF-8
        damagedGzip,    // the gzip file is damaged
        fileInTheWay,   // a file named `path` stands where a folder goes
        outOfMemory,    // there was not enough memory for the operation
        lostWhileRead,  // the file shrank or became unreadable while it was mapped
    };

    // First, so that FileError{"..."} is a described error.
    std::string text{};
    Kind kind = Kind::described;
    Operation operation = Operation::open;
    int errorNumber = 0;
    // The file as its reader or writer named it.
    std::string path{};

    friend bool operator==(const FileError&, const FileError&) = default;
};

// The failure the system reported with `errorNumber` while doing `operation` to `path`.
[[nodiscard]] FileError systemError(FileError::Operation operation, std::string path,
                                    int errorNumber);

// The sentence that tells the user of the error.
[[nodiscard]] std::string describe(const FileError& error);

} // namespace cleavora
