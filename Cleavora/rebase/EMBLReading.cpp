#include "rebase/EMBLReading.h"

#include "rebase/RecordList.h"
#include "rebase/RecordParser.h"
#include "rebase/ReleaseFacts.h"
#include "text/UnicodeText.h"
#include "text/Utf8Bytes.h"

#include <utility>

namespace cleavora {

namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

// Gathers the lines of one entry as slices and hands them on when it closes; the next entry
// reuses their storage.
class RecordReader {
public:
    explicit RecordReader(const RecordLinesHandler& onRecord) : onRecord_(onRecord) {
        pending_.reserve(32);
    }

    void take(std::string_view line) {
        const LineStart start = lineStart(line);
        if (start.characters < 2) {
            if (!pending_.empty())
                close();
            return;
        }
        const std::string_view tag = line.substr(0, start.tagEnd);
        const EMBLTag kind = tagOf(tag);
        if (kind == EMBLTag::endOfRecord) {
            close();
            return;
        }
        if (kind == EMBLTag::identification && !pending_.empty())
            close();
        const bool hasContents = kind == EMBLTag::identification || start.characters >= 4;
        pending_.push_back({tag, hasContents ? line.substr(start.tagEnd) : std::string_view{}});
    }

    // The lines of the entry being gathered, in order; they are slices of the text taken.
    [[nodiscard]] std::span<const EMBLLineView> pending() const { return pending_; }
    // Forgets the entry being gathered, so that its lines can be taken again from a later piece
    // of the text.
    void dropPending() { pending_.clear(); }

private:
    void close() {
        onRecord_(pending_);
        pending_.clear();
    }

    const RecordLinesHandler& onRecord_;
    std::vector<EMBLLineView> pending_;
};

// Room for every line of `content`: REBASE lines run to 20 bytes and more, so this bound is rarely
// passed, and the part of it a file does not fill is never touched.
std::size_t lineBound(std::string_view content) {
    return content.size() / 16 + 1;
}

// About how many entries a text of `size` bytes holds: those of REBASE releases, real or
// generated, take 280 to 290 bytes each. Fewer, longer entries only leave reserved memory
// untouched; more, shorter ones let the index grow as usual.
std::size_t entryEstimate(std::size_t size) {
    return size / 256;
}

// The records of forEachEMBLRecord, copied out of the text.
template <typename Lines> std::vector<EMBLRecord> collectRecords(const Lines& lines) {
    std::vector<EMBLRecord> records;
    forEachEMBLRecord(lines, [&records](std::span<const EMBLLineView> recordLines) {
        EMBLRecord& record = records.emplace_back();
        record.lines.reserve(recordLines.size());
        for (const EMBLLineView& line : recordLines)
            record.lines.push_back({std::string(line.tag), std::string(line.contents())});
    });
    return records;
}

// Hands every non-empty line of `content` to `onLine`, in order, as a slice of it. Without
// `toEnd`, the bytes after the last line feed are no line yet, as in a piece of a longer text.
template <typename OnLine>
void forEachLineOf(std::string_view content, OnLine&& onLine, bool toEnd = true) {
    std::size_t start = 0;
    const auto cutLine = [&](std::size_t end, std::size_t next) {
        // A carriage return right before the line feed ends the line with it.
        if (end > start && isCrLfAt(content, end - 1))
            --end;
        if (end > start)
            onLine(content.substr(start, end - start));
        start = next;
    };
    forEachLineFeed(content, [&](std::size_t feed) { cutLine(feed, feed + 1); });
    if (toEnd)
        cutLine(content.size(), content.size());
}

} // namespace

LineList createLines(std::string_view content) {
    LineList lines(content);
    lines.reserve(lineBound(content));
    forEachLineOf(content, [&lines](std::string_view line) { lines.push_back(line); });
    return lines;
}

void forEachEMBLRecord(const LineList& lines, const RecordLinesHandler& onRecord) {
    RecordReader reader(onRecord);
    lines.forEach([&reader](std::string_view line) { reader.take(line); });
}

void forEachEMBLRecord(std::span<const std::string_view> lines,
                       const RecordLinesHandler& onRecord) {
    RecordReader reader(onRecord);
    for (const std::string_view line : lines)
        reader.take(line);
}

std::vector<EMBLRecord> createEMBLRecords(const LineList& lines) {
    return collectRecords(lines);
}

std::vector<EMBLRecord> createEMBLRecords(std::span<const std::string_view> lines) {
    return collectRecords(lines);
}

// Cuts the lines of a text taken in one or more pieces and reads their entries into the enzyme
// list: createLines and forEachEMBLRecord in one pass, each line grouped as it is cut.
class TextImport::Reading {
public:
    explicit Reading(ReportSink report)
        : report_(std::move(report)), toBuilder_([this](std::span<const EMBLLineView> record) {
              if (!record.empty() && tagOf(record.front().tag) == EMBLTag::identification)
                  ++recordCount_;
              builder_.add(record, report_);
          }),
          reader_(toBuilder_) {}

    void reserve(std::size_t textSize) { builder_.reserve(entryEstimate(textSize)); }

    template <typename OnLine> void take(std::string_view text, bool toEnd, OnLine&& onLine) {
        forEachLineOf(
            text,
            [&](std::string_view line) {
                ++lineCount_;
                onLine(line);
                header_.take(line);
                reader_.take(line);
            },
            toEnd);
    }

    // Takes the whole lines of a piece and returns how many of its bytes are done with: the lines
    // of an entry still open are given back, to be taken again, whole, from the next piece.
    std::size_t takePiece(std::string_view piece) {
        take(piece, false, [](std::string_view) {});
        const std::span<const EMBLLineView> open = reader_.pending();
        if (open.empty()) {
            const std::size_t lastFeed = piece.rfind('\n');
            return lastFeed == std::string_view::npos ? 0 : lastFeed + 1;
        }
        // Every line since the open entry's first went into it. The header reader may take them
        // again: what it gathered stays.
        lineCount_ -= open.size();
        const auto done = static_cast<std::size_t>(open.front().tag.data() - piece.data());
        reader_.dropPending();
        return done;
    }

    // The enzyme list and the release's facts, into `imported`.
    void finish(ImportedText& imported) && {
        imported.lineCount = lineCount_;
        if (!builder_.tookAny())
            return;
        imported.enzymes = std::move(builder_).finish();
        imported.release = releaseFacts(*imported.enzymes, header_, recordCount_);
    }

private:
    ReportSink report_;
    EnzymeListBuilder builder_;
    RecordLinesHandler toBuilder_;
    RecordReader reader_;
    ReleaseHeaderReader header_;
    std::size_t lineCount_ = 0;
    std::size_t recordCount_ = 0;
};

ImportedText importText(std::string_view content, const ReportSink& report, bool keepLines) {
    ImportedText imported{LineList(content), 0, std::nullopt, {}};
    LineList& lines = imported.lines;
    if (keepLines)
        lines.reserve(lineBound(content));
    TextImport::Reading reading(report);
    reading.reserve(content.size());
    reading.take(content, true, [&](std::string_view line) {
        if (keepLines)
            lines.push_back(line);
    });
    std::move(reading).finish(imported);
    return imported;
}

TextImport::TextImport(ReportSink report)
    : reading_(std::make_unique<Reading>(std::move(report))) {}

TextImport::~TextImport() = default;

void TextImport::reserve(std::size_t textSize) {
    reading_->reserve(textSize);
}

std::size_t TextImport::take(std::string_view piece) {
    return reading_->takePiece(piece);
}

ImportedText TextImport::finish(std::string_view lastPiece) && {
    reading_->take(lastPiece, true, [](std::string_view) {});
    ImportedText imported;
    std::move(*reading_).finish(imported);
    return imported;
}

LineStart plain::lineStart(std::string_view line) {
    const std::size_t firstFour = characterPrefixLength(line, 4);
    return {characterCount(line.substr(0, firstFour)), characterPrefixLength(line, 2)};
}

std::string_view withoutByteOrderMark(std::string_view text) noexcept {
    if (text.starts_with(byteOrderMark))
        text.remove_prefix(byteOrderMark.size());
    return text;
}

} // namespace cleavora
