#include "TextImport.h"

#include "MemoryExhaustion.h"
#include "REBaseViewModel.h"
#include "RecordList.h"
#include "UnicodeText.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace cleavora {

namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

// A line and where its first characters end, in bytes.
struct LineShape {
    std::size_t characters; // the line's character count, or 4 when it has more
    std::size_t tagEnd;     // the byte offset just past the first two characters
    bool asciiTag;          // whether the tag is two ASCII bytes, compared as they stand
};

// The shape of a line whose first four bytes are not all ASCII; apart, so that shapeOf stays
// small enough to be inlined.
[[gnu::noinline]] LineShape shapeOfOtherThanAscii(std::string_view line) {
    const std::size_t firstFour = characterPrefixLength(line, 4);
    return {characterCount(line.substr(0, firstFour)), characterPrefixLength(line, 2), false};
}

// Whether the first four bytes of `line` are ASCII, tested as one word. An ASCII byte after an
// ASCII byte always starts a new character, so the tag of such an ordinary line is its first two
// bytes and it has contents. Nearly every line of a release is one.
bool isOrdinaryLine(std::string_view line) {
    if (line.size() < 4)
        return false;
    std::uint32_t head;
    std::memcpy(&head, line.data(), sizeof head);
    return (head & 0x80808080U) == 0;
}

LineShape shapeOf(std::string_view line) {
    if (isOrdinaryLine(line))
        return {4, 2, true};
    if (line.size() >= 4)
        return shapeOfOtherThanAscii(line);
    // A shorter line of ASCII bytes: bytes stand for characters.
    unsigned bits = 0;
    for (const char byte : line)
        bits |= static_cast<unsigned char>(byte);
    if (bits < 0x80)
        return {line.size(), std::min<std::size_t>(line.size(), 2), true};
    return shapeOfOtherThanAscii(line);
}

// Tags are compared exactly; for ASCII text that is byte equality.
bool tagIs(std::string_view tag, bool asciiTag, std::string_view expected) {
    return asciiTag ? tag == expected : textEquals(tag, expected);
}

// Gathers the lines of one entry and closes it into the list of records.
class RecordGatherer {
public:
    explicit RecordGatherer(std::size_t expectedRecords) { records_.reserve(expectedRecords); }

    [[nodiscard]] bool gathering() const { return !pending_.empty(); }

    void close() {
        records_.push_back(EMBLRecord{std::move(pending_)});
        pending_ = {};
        pending_.reserve(16);
    }

    template <typename Contents> void append(std::string_view tag, Contents&& contents) {
        pending_.push_back(EMBLLine{std::string(tag), std::string(contents())});
    }

    [[nodiscard]] std::vector<EMBLRecord> finish() && { return std::move(records_); }

private:
    std::vector<EMBLLine> pending_;
    std::vector<EMBLRecord> records_;
};

// Gathers the lines of one entry as slices, to be read once the entry is complete.
class RecordLineCollector {
public:
    RecordLineCollector() { lines_.reserve(32); }

    [[nodiscard]] bool gathering() const { return !lines_.empty(); }
    void close() {}
    template <typename Contents> void append(std::string_view tag, Contents&& contents) {
        lines_.push_back(EMBLLineView{tag, contents()});
    }
    [[nodiscard]] std::span<const EMBLLineView> lines() const { return lines_; }
    void clear() { lines_.clear(); }

private:
    std::vector<EMBLLineView> lines_;
};

// Gathers the lines of one entry as slices and hands them on when it closes; the next entry reuses
// their storage.
class RecordLineStreamer {
public:
    explicit RecordLineStreamer(const std::function<void(std::span<const EMBLLineView>)>& onRecord)
        : onRecord_(onRecord) {}

    [[nodiscard]] bool gathering() const { return collected_.gathering(); }

    void close() {
        onRecord_(collected_.lines());
        collected_.clear();
    }

    template <typename Contents> void append(std::string_view tag, Contents&& contents) {
        collected_.append(tag, std::forward<Contents>(contents));
    }

private:
    const std::function<void(std::span<const EMBLLineView>)>& onRecord_;
    RecordLineCollector collected_;
};

// One record copied from slices again and again. The next entry overwrites the lines in place and
// only a shorter entry moves the surplus lines aside, so the lines keep their strings' storage:
// once the first entries have passed, copying a line copies its bytes and allocates nothing.
class ReusedRecord {
public:
    ReusedRecord() {
        record_.lines.reserve(32);
        spare_.reserve(32);
    }

    const EMBLRecord& copyOf(std::span<const EMBLLineView> lines) {
        while (record_.lines.size() > lines.size()) {
            spare_.push_back(std::move(record_.lines.back()));
            record_.lines.pop_back();
        }
        while (record_.lines.size() < lines.size()) {
            if (spare_.empty()) {
                record_.lines.emplace_back();
            } else {
                record_.lines.push_back(std::move(spare_.back()));
                spare_.pop_back();
            }
        }
        for (std::size_t i = 0; i < lines.size(); ++i) {
            record_.lines[i].tag.assign(lines[i].tag);
            record_.lines[i].contents.assign(lines[i].contents);
        }
        return record_;
    }

private:
    EMBLRecord record_;
    std::vector<EMBLLine> spare_;
};

bool isVisibleAscii(char byte) {
    return byte > ' ' && byte < '\x7F';
}

// The trimmed contents of a line. Nearly every line of a release has blanks after its tag and
// ends in a visible ASCII byte; trimming those needs no Unicode rules and is done here, inline,
// for the millions of lines of a large file. Anything else goes to trim.
std::string_view trimmedContents(std::string_view rest) {
    std::string_view contents = rest;
    while (!contents.empty() && contents.front() == ' ')
        contents.remove_prefix(1);
    if (!contents.empty() && isVisibleAscii(contents.front()) && isVisibleAscii(contents.back()))
        return contents;
    return trim(rest);
}

template <typename Gatherer> void gatherLine(Gatherer& gatherer, std::string_view line) {
    const LineShape shape = shapeOf(line);
    if (shape.characters < 2) {
        if (gatherer.gathering())
            gatherer.close();
        return;
    }
    const std::string_view tag = line.substr(0, shape.tagEnd);
    const std::string_view rest = line.substr(shape.tagEnd);
    if (tagIs(tag, shape.asciiTag, "//")) {
        gatherer.close();
        return;
    }
    const bool identification = tagIs(tag, shape.asciiTag, "ID");
    if (identification && gatherer.gathering())
        gatherer.close();
    // A gatherer trims the contents only if it reads them.
    const bool hasContents = identification || shape.characters >= 4;
    gatherer.append(tag, [rest, hasContents] {
        return hasContents ? trimmedContents(rest) : std::string_view{};
    });
}

// Gathers of each entry only what the first pass reads of it (its RecordNames, with just those
// lines' contents trimmed), and hands it on with the span of its lines: only the few entries that
// must be parsed are gathered in full, from that span.
template <typename OnRecord> class RecordNamesGatherer {
public:
    explicit RecordNamesGatherer(OnRecord& onRecord) : onRecord_(onRecord) {}

    // The index of the line about to be gathered.
    void at(std::size_t line) { line_ = line; }

    [[nodiscard]] bool gathering() const { return gathering_; }

    void close() {
        // A "//" line closes an entry even when none is open: an entry without lines.
        onRecord_(names_, gathering_ ? first_ : line_, line_);
        names_ = {};
        gathering_ = false;
    }

    template <typename Contents> void append(std::string_view tag, Contents&& contents) {
        if (!gathering_) {
            gathering_ = true;
            first_ = line_;
        }
        addToRecordNames(names_, tag, contents);
    }

    // Takes in an ordinary line (see isOrdinaryLine) as gatherLine does, without asking its shape:
    // the import's path for nearly every line, kept small enough to be inlined there.
    void takeOrdinaryLine(std::string_view line) {
        const std::string_view tag = line.substr(0, 2);
        if (tag == "//") {
            close();
            return;
        }
        if (tag == "ID" && gathering_)
            close();
        append(tag, [line] { return trimmedContents(line.substr(2)); });
    }

private:
    OnRecord& onRecord_;
    RecordNames names_;
    std::size_t line_ = 0;
    std::size_t first_ = 0;
    bool gathering_ = false;
};

// Calls `onLineFeed` with the offset of every line feed in `text`, in order. Lines of REBASE text
// are short (22 bytes on average), so rather than calling memchr once per line, this compares 64
// bytes at a time and walks the bits of the matches.
template <typename OnLineFeed>
void forEachLineFeed(std::string_view text, OnLineFeed&& onLineFeed) {
    const char* const bytes = text.data();
    std::size_t offset = 0;
#if defined(__SSE2__)
    const __m128i lineFeed = _mm_set1_epi8('\n');
    const auto feedsIn = [&lineFeed](const __m128i* block) {
        return static_cast<std::uint64_t>(static_cast<std::uint32_t>(
            _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(block), lineFeed))));
    };
    for (; offset + 64 <= text.size(); offset += 64) {
        const auto* block = reinterpret_cast<const __m128i*>(bytes + offset);
        std::uint64_t found = feedsIn(block) | feedsIn(block + 1) << 16 | feedsIn(block + 2) << 32 |
                              feedsIn(block + 3) << 48;
        for (; found != 0; found &= found - 1)
            onLineFeed(offset + static_cast<std::size_t>(std::countr_zero(found)));
    }
#endif
    while (offset < text.size()) {
        const void* found = std::memchr(bytes + offset, '\n', text.size() - offset);
        if (!found)
            return;
        const auto feed = static_cast<std::size_t>(static_cast<const char*>(found) - bytes);
        onLineFeed(feed);
        offset = feed + 1;
    }
}

// Room for every line of `content`: REBASE lines run to 20 bytes and more, so this bound is rarely
// passed, and the part of it a file does not fill is never touched.
std::size_t lineBound(std::string_view content) {
    return content.size() / 16 + 1;
}

// Hands every non-empty line of `content` to `onLine`, in order, as a slice of it.
template <typename OnLine> void forEachLineOf(std::string_view content, OnLine&& onLine) {
    std::size_t start = 0;
    forEachLineFeed(content, [&](std::size_t feed) {
        std::size_t end = feed;
        // A carriage return right before the line feed ends the line with it.
        if (end > start && content[end - 1] == '\r')
            --end;
        if (end > start)
            onLine(content.substr(start, end - start));
        start = feed + 1;
    });
    if (start < content.size())
        onLine(content.substr(start));
}

} // namespace

LineList createLines(std::string_view content) {
    LineList lines(content);
    lines.reserve(lineBound(content));
    forEachLineOf(content, [&lines](std::string_view line) { lines.push_back(line); });
    return lines;
}

namespace {

template <typename OnLine>
void forEachLine(std::span<const std::string_view> lines, OnLine&& onLine) {
    for (const std::string_view line : lines)
        onLine(line);
}

template <typename OnLine> void forEachLine(const LineList& lines, OnLine&& onLine) {
    lines.forEach(std::forward<OnLine>(onLine));
}

template <typename Lines> std::vector<EMBLRecord> recordsOf(const Lines& lines) {
    // An enzyme entry of a REBASE release has a dozen lines or more.
    RecordGatherer gatherer(lines.size() / 8 + 1);
    forEachLine(lines, [&gatherer](std::string_view line) { gatherLine(gatherer, line); });
    return std::move(gatherer).finish();
}

template <typename Lines>
void streamRecordLines(const Lines& lines,
                       const std::function<void(std::span<const EMBLLineView>)>& onRecord) {
    RecordLineStreamer streamer(onRecord);
    forEachLine(lines, [&streamer](std::string_view line) { gatherLine(streamer, line); });
}

template <typename Lines>
void streamRecords(const Lines& lines, const std::function<void(const EMBLRecord&)>& onRecord) {
    ReusedRecord record;
    streamRecordLines(lines, [&](std::span<const EMBLLineView> recordLines) {
        onRecord(record.copyOf(recordLines));
    });
}

} // namespace

std::vector<EMBLRecord> createEMBLRecords(std::span<const std::string_view> lines) {
    return recordsOf(lines);
}
std::vector<EMBLRecord> createEMBLRecords(const LineList& lines) {
    return recordsOf(lines);
}

void forEachEMBLRecordLines(std::span<const std::string_view> lines,
                            const std::function<void(std::span<const EMBLLineView>)>& onRecord) {
    streamRecordLines(lines, onRecord);
}
void forEachEMBLRecordLines(const LineList& lines,
                            const std::function<void(std::span<const EMBLLineView>)>& onRecord) {
    streamRecordLines(lines, onRecord);
}

void forEachEMBLRecord(std::span<const std::string_view> lines,
                       const std::function<void(const EMBLRecord&)>& onRecord) {
    streamRecords(lines, onRecord);
}
void forEachEMBLRecord(const LineList& lines,
                       const std::function<void(const EMBLRecord&)>& onRecord) {
    streamRecords(lines, onRecord);
}

ImportedText importText(std::string_view content, const ReportSink& report) {
    ImportedText imported{LineList(content), std::nullopt};
    LineList& lines = imported.lines;
    lines.reserve(lineBound(content));
    // An accepted entry per dozen lines at most: more than any release has.
    WorkingEnzymeList working(lineBound(content) / 12 + 1);
    RecordLineCollector collected;
    ReusedRecord copied;
    bool anyRecord = false;
    const auto onRecord = [&](const RecordNames& names, std::size_t first, std::size_t last) {
        anyRecord = true;
        if (sortOutWithoutParsing(working, names))
            return;
        // An entry closes at a line after its own, so its last line's end is known in the list.
        collected.clear();
        lines.forEach(first, last,
                      [&collected](std::string_view line) { gatherLine(collected, line); });
        sortOutRecord(working, copied.copyOf(collected.lines()), report);
    };
    RecordNamesGatherer gatherer(onRecord);
    forEachLineOf(content, [&](std::string_view line) {
        gatherer.at(lines.size());
        lines.push_back(line);
        if (isOrdinaryLine(line))
            gatherer.takeOrdinaryLine(line);
        else
            gatherLine(gatherer, line);
    });
    if (anyRecord)
        imported.enzymes = completeEnzymeList(std::move(working));
    return imported;
}

std::string_view withoutByteOrderMark(std::string_view text) noexcept {
    if (text.starts_with(byteOrderMark))
        text.remove_prefix(byteOrderMark.size());
    return text;
}

std::string importStatus(std::size_t lineCount, std::size_t enzymeCount) {
    return "File contains " + std::to_string(lineCount) + " lines and " +
           std::to_string(enzymeCount) + " enzyme records";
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
        std::string line = "Failed to import file: " + error->description;
        report()(line);
        return {false, std::move(line)};
    }
    return readREBaseFile(std::get<Location>(outcome));
}

ImportOutcome REBaseViewModel::readREBaseFile(const Location& location) {
    FileServices& files = *services_.files;
    if (!files.startAccessingSecurityScopedResource(location))
        return {};
    const ScopedAccess access(files, location);
    const auto fail = [this](std::string line) {
        report()(line);
        return ImportOutcome{false, std::move(line)};
    };
    return unlessMemoryRunsOut(
        [&] {
            auto read = files.readText(location);
            if (auto* error = std::get_if<FileError>(&read))
                return fail("Failed to read file: " + error->description);
            const SharedText& text = std::get<SharedText>(read);
            const SharedText body = text.substr(text.size() - withoutByteOrderMark(text).size());
            // Everything is built before anything is stored, so that running out of memory on
            // the way leaves the state as it was. What parsing reports is printed once the lines
            // are stored.
            std::vector<std::string> reported;
            ImportedText imported = importText(
                body, [&reported](std::string_view line) { reported.emplace_back(line); });
            std::string status =
                importStatus(imported.lines.size(),
                             imported.enzymes ? imported.enzymes->size() : reEnzymes().size());
            setContent(body);
            setLines(std::move(imported.lines));
            const bool foundEntries = imported.enzymes.has_value();
            if (imported.enzymes)
                setREEnzymes(std::move(*imported.enzymes));
            setStatus(std::move(status));
            for (const std::string& line : reported)
                report()(line);
            return ImportOutcome{true, {}, foundEntries};
        },
        [&] {
            return fail("Failed to read file: The file \u201C" + lastPathComponent(location) +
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
