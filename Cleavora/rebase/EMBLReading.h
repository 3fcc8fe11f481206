#pragma once

// Reading a release's text: cutting it into lines, grouping the lines into EMBL entries, and
// reading the entries into the enzyme list.

#include "rebase/Records.h"
#include "rebase/ReleaseFacts.h"
#include "report/Report.h"
#include "text/LineList.h"
#include "text/Utf8Bytes.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace cleavora {

// The non-empty pieces of `content` between line ends, as slices of it. A line feed ends a line,
// and so does a carriage return directly followed by a line feed; neither belongs to a line. A
// lone carriage return stays in its line.
[[nodiscard]] LineList createLines(std::string_view content);

// How a line begins: how many characters it has, counted up to 4, and the byte offset just past
// its first two, where its tag ends. `line` holds no line feed.
struct LineStart {
    std::size_t characters = 0;
    std::size_t tagEnd = 0;
    friend bool operator==(const LineStart&, const LineStart&) = default;
};
namespace plain {
// lineStart without its shortcut for ASCII text.
[[nodiscard]] LineStart lineStart(std::string_view line);
} // namespace plain
// Inline: it is asked for every line of a file.
[[nodiscard]] inline LineStart lineStart(std::string_view line) {
    // An ASCII byte always starts a character and, but for CR LF, which a line does not hold, ends
    // one before the next ASCII byte: a line that begins with four ASCII bytes, or is all ASCII and
    // shorter, has as many characters there as bytes. Nearly every line of a release is such a
    // line.
    const std::string_view head = line.substr(0, 4);
    if (std::all_of(head.begin(), head.end(), isAsciiByte))
        return {head.size(), std::min<std::size_t>(head.size(), 2)};
    return plain::lineStart(line);
}

// The record reader: groups lines into entries and hands each entry's lines to `onRecord`, in
// order, as each closes, as slices of the text that `lines` slice; the span lives only during the
// call. "//" and a following "ID" line close an entry, a line of one character closes the entry
// being gathered, an entry still open at the end is dropped. A "//" line closes an entry even when
// none is open: an entry without lines.
using RecordLinesHandler = std::function<void(std::span<const EMBLLineView>)>;
void forEachEMBLRecord(const LineList& lines, const RecordLinesHandler& onRecord);
void forEachEMBLRecord(std::span<const std::string_view> lines, const RecordLinesHandler& onRecord);

// The entries of forEachEMBLRecord, copied out of the text.
[[nodiscard]] std::vector<EMBLRecord> createEMBLRecords(const LineList& lines);
[[nodiscard]] std::vector<EMBLRecord> createEMBLRecords(std::span<const std::string_view> lines);

// The lines of `content` and the enzyme list of their records, as createLines and
// parseEMBLRecords(createEMBLRecords(lines)) give them (no list when the lines hold no record).
// The records go from the reader to the list one by one, never all held at once. Without
// `keepLines`, the lines are only counted. The release's facts come with the list.
struct ImportedText {
    LineList lines;
    std::size_t lineCount = 0;
    std::optional<std::vector<REEnzyme>> enzymes;
    ReleaseFacts release;
};
[[nodiscard]] ImportedText importText(std::string_view content, const ReportSink& report,
                                      bool keepLines = true);

// importText without kept lines, for a text handed over in pieces, so that only a piece of it need
// be in memory at once: the import of the pieces back to back is importText's of the whole text.
class TextImport {
public:
    explicit TextImport(ReportSink report);
    ~TextImport();
    TextImport(const TextImport&) = delete;
    TextImport& operator=(const TextImport&) = delete;

    // Makes room for the entries of a text of about `textSize` bytes.
    void reserve(std::size_t textSize);
    // Takes the lines of `piece`, which continues the text where the bytes taken so far end.
    // Returns how many of its bytes it took: the rest, an unfinished line or the lines of an entry
    // still open, must begin the next piece.
    [[nodiscard]] std::size_t take(std::string_view piece);
    // Takes the last piece, whole, and returns the import.
    [[nodiscard]] ImportedText finish(std::string_view lastPiece) &&;

private:
    // The lines and entries read so far; importText reads with it too.
    class Reading;
    friend ImportedText importText(std::string_view, const ReportSink&, bool);

    std::unique_ptr<Reading> reading_;
};

// `text` without a UTF-8 byte-order mark at its very start.
[[nodiscard]] std::string_view withoutByteOrderMark(std::string_view text) noexcept;

} // namespace cleavora
