#pragma once

// The pure steps of the text import: cutting a text into lines and grouping lines into entries.

#include "LineList.h"
#include "Records.h"
#include "Report.h"

#include <cstddef>
#include <functional>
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

// Groups lines into entries: "//" and a following "ID" line close an entry, a line of one
// character closes the entry being gathered; an entry still open at the end is dropped.
[[nodiscard]] std::vector<EMBLRecord> createEMBLRecords(std::span<const std::string_view> lines);
[[nodiscard]] std::vector<EMBLRecord> createEMBLRecords(const LineList& lines);

// Hands the records of createEMBLRecords to `onRecord` one by one, in order, as each closes. The
// record lives only during the call (its storage is reused for the next), so a large file's
// records are never all held at once.
void forEachEMBLRecord(std::span<const std::string_view> lines,
                       const std::function<void(const EMBLRecord&)>& onRecord);
void forEachEMBLRecord(const LineList& lines,
                       const std::function<void(const EMBLRecord&)>& onRecord);

// Hands the lines of each record of createEMBLRecords to `onRecord`, in order, as each closes, as
// slices of the text that `lines` slice: nothing is copied. The span lives only during the call.
void forEachEMBLRecordLines(std::span<const std::string_view> lines,
                            const std::function<void(std::span<const EMBLLineView>)>& onRecord);
void forEachEMBLRecordLines(const LineList& lines,
                            const std::function<void(std::span<const EMBLLineView>)>& onRecord);

// The lines of `content` and the enzyme list of their records, as createLines and
// parseEMBLRecords(createEMBLRecords(lines)) give them (no list when the lines hold no record),
// from one pass over the text: each line is grouped as it is cut, each record sorted out as it
// closes, so a large file's records are never all held at once, and only the records that need
// parsing are copied out of the text.
struct ImportedText {
    LineList lines;
    std::optional<std::vector<REEnzyme>> enzymes;
};
[[nodiscard]] ImportedText importText(std::string_view content, const ReportSink& report);

// `text` without a UTF-8 byte-order mark at its very start.
[[nodiscard]] std::string_view withoutByteOrderMark(std::string_view text) noexcept;

// "File contains N lines and M enzyme records".
[[nodiscard]] std::string importStatus(std::size_t lineCount, std::size_t enzymeCount);

} // namespace cleavora
