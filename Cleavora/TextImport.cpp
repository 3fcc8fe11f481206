#include "TextImport.h"

#include "REBaseViewModel.h"
#include "platform/MemoryExhaustion.h"
#include "rebase/RecordList.h"
#include "rebase/RecordParser.h"
#include "text/UnicodeText.h"
#include "text/Utf8Bytes.h"

#include <algorithm>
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

// About how many entries a text holds: those of REBASE releases, real or generated, take 280 to
// 290 bytes each. Fewer, longer entries only leave reserved memory untouched; more, shorter ones
// let the index grow as usual.
std::size_t entryEstimate(std::string_view content) {
    return content.size() / 256;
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

// Hands every non-empty line of `content` to `onLine`, in order, as a slice of it.
template <typename OnLine> void forEachLineOf(std::string_view content, OnLine&& onLine) {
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

ImportedText importText(std::string_view content, const ReportSink& report, bool keepLines) {
    ImportedText imported{LineList(content), 0, std::nullopt};
    LineList& lines = imported.lines;
    if (keepLines)
        lines.reserve(lineBound(content));
    EnzymeListBuilder builder;
    builder.reserve(entryEstimate(content));
    const RecordLinesHandler toBuilder = [&builder, &report](std::span<const EMBLLineView> record) {
        builder.add(record, report);
    };
    // createLines and forEachEMBLRecord in one pass: each line is grouped as it is cut.
    RecordReader reader(toBuilder);
    forEachLineOf(content, [&](std::string_view line) {
        ++imported.lineCount;
        if (keepLines)
            lines.push_back(line);
        reader.take(line);
    });
    if (builder.tookAny())
        imported.enzymes = std::move(builder).finish();
    return imported;
}

LineStart lineStart(std::string_view line) {
    // An ASCII byte always starts a character and, but for CR LF, which a line does not hold, ends
    // one before the next ASCII byte: a line that begins with four ASCII bytes, or is all ASCII and
    // shorter, has as many characters there as bytes. Nearly every line of a release is such a
    // line.
    const std::string_view head = line.substr(0, 4);
    if (std::all_of(head.begin(), head.end(), isAsciiByte))
        return {head.size(), std::min<std::size_t>(head.size(), 2)};
    return plain::lineStart(line);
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

std::string importStatus(std::size_t lineCount, std::size_t enzymeCount) {
    return renderReport(
        {.code = ReportCode::importStatus, .count = enzymeCount, .lineCount = lineCount});
}

namespace {

// Ends the access to a location on every way out of the scope that started it.
class ScopedAccess {
public:
    ScopedAccess(FileServices& files, const Location& location)
        : files_(files), location_(location) {}
    ~ScopedAccess() { files_.stopAccessingSecurityScopedResource(location_); }
    ScopedAccess(const ScopedAccess&) = delete;
    ScopedAccess& operator=(const ScopedAccess&) = delete;

private:
    FileServices& files_;
    const Location& location_;
};

} // namespace

ImportOutcome REBaseViewModel::handleImportResult(const ChooserOutcome& outcome) {
    if (const auto* error = std::get_if<FileError>(&outcome)) {
        Report failure{.code = ReportCode::importChooserFailed, .reason = error->description};
        report()(failure);
        return {false, std::move(failure)};
    }
    return readREBaseFile(std::get<Location>(outcome));
}

ImportOutcome REBaseViewModel::readREBaseFile(const Location& location) {
    FileServices& files = *services_.files;
    if (!files.startAccessingSecurityScopedResource(location))
        return {};
    const ScopedAccess access(files, location);
    const auto fail = [this](std::string reason) {
        Report failure{.code = ReportCode::readFailed, .reason = std::move(reason)};
        report()(failure);
        return ImportOutcome{false, std::move(failure)};
    };
    return unlessMemoryRunsOut(
        [&] {
            auto read = files.readText(location);
            if (auto* error = std::get_if<FileError>(&read))
                return fail(error->description);
            const SharedText& text = std::get<SharedText>(read);
            const SharedText body = text.substr(text.size() - withoutByteOrderMark(text).size());
            // Everything is built before anything is stored, so that running out of memory on
            // the way leaves the state as it was. What parsing reports is printed once the lines
            // are stored.
            std::vector<Report> reported;
            ImportedText imported = importText(
                body, [&reported](const Report& report) { reported.push_back(report); },
                services_.keepLines);
            std::string status =
                importStatus(imported.lineCount,
                             imported.enzymes ? imported.enzymes->size() : reEnzymes().size());
            setContent(body);
            setLines(std::move(imported.lines));
            const bool foundEntries = imported.enzymes.has_value();
            if (imported.enzymes)
                setREEnzymes(std::move(*imported.enzymes));
            setStatus(std::move(status));
            for (const Report& line : reported)
                report()(line);
            return ImportOutcome{true, {}, foundEntries, imported.lineCount};
        },
        [&] {
            return fail("The file \u201C" + lastPathComponent(location) +
                        "\u201D couldn\u2019t be imported because there isn\u2019t enough "
                        "memory.");
        });
}

void REBaseViewModel::createLines() {
    setLines(cleavora::createLines(content()));
}

std::vector<EMBLRecord> REBaseViewModel::createEMBLRecords() const {
    return cleavora::createEMBLRecords(lines());
}

} // namespace cleavora
