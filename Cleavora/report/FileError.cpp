/*
 * Turns a FileError into a sentence for the user. describe dispatches on the error's kind, and
 * system errors go through systemFailure, which words them first by the operation and then by the
 * error number. Out-of-memory errors get their own message for import, export and save. The other
 * operations fall back to the system wording with ENOMEM. Error numbers without a wording of their
 * own use the standard library's generic message.
 */
#include "report/FileError.h"

#include "report/Quoting.h"

#include <cerrno>
#include <system_error>
#include <utility>

namespace cleavora {

namespace {

using Operation = FileError::Operation;
using Kind = FileError::Kind;

std::string systemMessage(int error) {
    return std::generic_category().message(error);
}

// `file` already holds the start of the sentence, such as "The file ... couldn’t be opened", and
// each case completes it; ENOENT and ENOTDIR both read as a missing file.
std::string openFailure(const std::string& file, int error) {
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return file + " because there is no such file.";
    case EACCES:
    case EPERM:
        return file + " because you don\u2019t have permission to view it.";
    case EISDIR:
        return file + " because it is a folder.";
    case ENOMEM:
        return file + " because there isn\u2019t enough memory.";
    default:
        return file + ": " + systemMessage(error) + ".";
    }
}

// Follows the same pattern for saving: a missing path means the target folder is absent, and
// ENOSPC has its own wording.
std::string saveFailure(const std::string& file, int error) {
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
    case ENOMEM:
        return file + " because there isn\u2019t enough memory.";
    default:
        return file + ": " + systemMessage(error) + ".";
    }
}

// Remove and create-folder failures always use the generic message; open, import and export share
// the open wording, which is reached after the switch.
std::string systemFailure(const FileError& error) {
    const std::string file = "The file " + quotedName(error.path);
    switch (error.operation) {
    case Operation::save:
        return saveFailure(file + " couldn\u2019t be saved", error.errorNumber);
    case Operation::remove:
        return file + " couldn\u2019t be removed: " + systemMessage(error.errorNumber) + ".";
    case Operation::createFolder:
        return "The folder " + quotedName(error.path) +
               " couldn\u2019t be created: " + systemMessage(error.errorNumber) + ".";
    case Operation::open:
    case Operation::import:
    case Operation::exportList:
        break;
    }
    return openFailure(file + " couldn\u2019t be opened", error.errorNumber);
}

// For open, remove and create-folder the message is the system one for ENOMEM. An open, for
// example, gives "The file ... couldn’t be opened because there isn’t enough memory."
std::string memoryFailure(const FileError& error) {
    switch (error.operation) {
    case Operation::import:
        return "The file " + quotedName(error.path) +
               " couldn\u2019t be imported because there isn\u2019t enough memory.";
    case Operation::exportList:
        return "There isn\u2019t enough memory to export the enzyme list.";
    case Operation::save:
        return "There isn\u2019t enough memory to write the file.";
    case Operation::open:
    case Operation::remove:
    case Operation::createFolder:
        break;
    }
    return systemFailure({.kind = Kind::system,
                          .operation = error.operation,
                          .errorNumber = ENOMEM,
                          .path = error.path});
}

} // namespace

// Only kind, operation, error number and path are set; the text stays empty, and describe does not
// read it for system errors.
FileError systemError(FileError::Operation operation, std::string path, int errorNumber) {
    return {.kind = Kind::system,
            .operation = operation,
            .errorNumber = errorNumber,
            .path = std::move(path)};
}

std::string describe(const FileError& error) {
    const std::string file = "The file " + quotedName(error.path);
    switch (error.kind) {
    case Kind::described:
        return error.text;
    case Kind::system:
        return systemFailure(error);
    case Kind::notRegularFile:
        return file + " couldn\u2019t be opened because it is not a regular file.";
    case Kind::notUtf8:
        return file + " couldn\u2019t be opened because it isn\u2019t valid UTF-8 text.";
    case Kind::damagedGzip:
        return file + " couldn\u2019t be opened because it is a damaged gzip file.";
    case Kind::fileInTheWay:
        return "The folder " + quotedName(error.path) +
               " couldn\u2019t be created because a file with that name is in the way.";
    case Kind::outOfMemory:
        return memoryFailure(error);
    case Kind::lostWhileRead:
        return file + " shrank or became unreadable while it was being read.";
    }
    // Reached only for a kind value outside the listed enumerators; the stored text is returned
    // then.
    return error.text;
}

} // namespace cleavora
