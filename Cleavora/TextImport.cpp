/*
 * Imports a release's text file into the view model. handleImportResult reports a chooser error or
 * hands the location to readREBaseFile, which holds security-scoped access for the whole read. The
 * file is read in one piece when lines are kept, otherwise streamed through a TextImport by
 * importInPieces. Everything is built and every report collected before the model's state is
 * replaced, and the collected reports are sent only after that.
 */
#include "TextImport.h"

#include "REBaseViewModel.h"
#include "platform/MemoryExhaustion.h"

#include <utility>

namespace cleavora {

// Renders an importStatus report carrying both counts.
std::string importStatus(std::size_t lineCount, std::size_t enzymeCount) {
    return renderReport(
        {.code = ReportCode::importStatus, .count = enzymeCount, .lineCount = lineCount});
}

namespace {

// Ends the access to a location on every way out of the scope that started it.
class ScopedAccess {
public:
    // Keeps a reference to `location`, so the caller's Location must outlive this object.
    ScopedAccess(FileServices& files, const Location& location)
        : files_(files), location_(location) {}
    ~ScopedAccess() { files_.stopAccessingSecurityScopedResource(location_); }
    ScopedAccess(const ScopedAccess&) = delete;
    ScopedAccess& operator=(const ScopedAccess&) = delete;

private:
    FileServices& files_;
    const Location& location_;
};

// Imports the file at `location` as importText would import its text without keeping the lines,
// reading it a piece at a time.
std::optional<FileError> importInPieces(FileServices& files, const Location& location,
                                        const ReportSink& report, ImportedText& imported) {
    TextImport import(report);
    std::size_t taken = 0;
    return files.readTextInPieces(location, [&](const TextPiece& piece) {
        std::string_view bytes = piece.bytes;
        // The count of bytes dropped as a byte order mark, added back into the count this piece
        // returns.
        std::size_t skipped = 0;
        // True for the first piece, and for later ones as long as nothing has been taken yet.
        if (taken == 0) {
            import.reserve(piece.textSize);
            // If withoutByteOrderMark drops a 3-byte mark from a 100-byte first piece, skipped is
            // 3 and 97 bytes go on to the import.
            skipped = bytes.size() - withoutByteOrderMark(bytes).size();
            bytes.remove_prefix(skipped);
        }
        // The last piece is handed to finish, and its whole size is returned, mark included.
        if (piece.last) {
            imported = std::move(import).finish(bytes);
            return piece.bytes.size();
        }
        // A piece that is not the last returns what the import took plus the skipped mark.
        const std::size_t took = skipped + import.take(bytes);
        taken += took;
        return took;
    });
}

} // namespace

Report noticeReport(const ReadNotice& notice) {
    // The switch has one case, so any notice gives a gzipZeroPadding report naming the notice's
    // file.
    switch (notice.kind) {
    case ReadNotice::Kind::zeroPaddedGzip:
        break;
    }
    return {.code = ReportCode::gzipZeroPadding, .file = notice.file};
}

ImportOutcome REBaseViewModel::handleImportResult(const ChooserOutcome& outcome) {
    // A chooser error is reported and returned as a failed outcome that carries the same report.
    if (const auto* error = std::get_if<FileError>(&outcome)) {
        Report failure{.code = ReportCode::importChooserFailed, .reason = describe(*error)};
        report()(failure);
        return {false, std::move(failure)};
    }
    return readREBaseFile(std::get<Location>(outcome));
}

ImportOutcome REBaseViewModel::readREBaseFile(const Location& location) {
    FileServices& files = *services_.files;
    // When access cannot start, a default outcome is returned and nothing is reported.
    if (!files.startAccessingSecurityScopedResource(location))
        return {};
    // Created only after access started, so the stop call pairs with it on every return, the
    // out-of-memory path included.
    const ScopedAccess access(files, location);
    const auto fail = [this](std::string reason) {
        Report failure{.code = ReportCode::readFailed, .reason = std::move(reason)};
        report()(failure);
        return ImportOutcome{false, std::move(failure)};
    };
    return unlessMemoryRunsOut(
        [&] {
            // Everything is built before anything is stored, so that a failure or running out of
            // memory on the way leaves the state as it was. What parsing reports is printed once
            // the lines are stored.
            std::vector<Report> reported;
            // Buffers reports so none is sent before the state is replaced.
            const ReportSink collect = [&reported](const Report& report) {
                reported.push_back(report);
            };
            std::optional<SharedText> body;
            ImportedText imported;
            if (services_.keepLines) {
                auto read = files.readText(location);
                if (auto* error = std::get_if<FileError>(&read))
                    return fail(describe(*error));
                const SharedText& text = std::get<SharedText>(read);
                // For a 1000-byte text whose first 3 bytes are a mark, the stripped size is 997
                // and body starts at offset 3.
                body = text.substr(text.size() - withoutByteOrderMark(text).size());
                imported = importText(*body, collect, true);
            } else if (auto error = importInPieces(files, location, collect, imported)) {
                return fail(describe(*error));
            }
            // Read notices are queued after the parsing reports, so they are sent after them.
            for (const ReadNotice& notice : files.takeReadNotices())
                reported.push_back(noticeReport(notice));
            // Without found enzymes the status counts the enzymes already stored.
            std::string status =
                importStatus(imported.lineCount,
                             imported.enzymes ? imported.enzymes->size() : reEnzymes().size());
            if (body)
                setContent(*body);
            // Lines are replaced on both paths, content only when the whole text was read.
            setLines(std::move(imported.lines));
            const bool foundEntries = imported.enzymes.has_value();
            // Enzymes and release are replaced only when entries were found; otherwise the stored
            // ones stay.
            if (imported.enzymes) {
                setREEnzymes(std::move(*imported.enzymes));
                setRelease(std::move(imported.release));
            }
            setStatus(std::move(status));
            for (const Report& line : reported)
                report()(line);
            return ImportOutcome{true, {}, foundEntries, imported.lineCount};
        },
        [&] {
            // Builds an outOfMemory import error naming only the file's last path component.
            return fail(describe({.kind = FileError::Kind::outOfMemory,
                                  .operation = FileError::Operation::import,
                                  .path = lastPathComponent(location)}));
        });
}

void REBaseViewModel::createLines() {
    setLines(cleavora::createLines(content()));
}

std::vector<EMBLRecord> REBaseViewModel::createEMBLRecords() const {
    return cleavora::createEMBLRecords(lines());
}

} // namespace cleavora
