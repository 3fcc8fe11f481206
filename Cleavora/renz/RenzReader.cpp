#include "renz/RenzReader.h"

#include "renz/RenzWriter.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <tuple>

namespace cleavora {

namespace {

using Bytes = std::span<const std::uint8_t>;

// Walks the input front to back; every read checks what is left first. The bytes may be a window
// of the file that starts at `base`.
struct Cursor {
    Bytes bytes;
    std::size_t offset = 0;
    std::size_t base = 0;

    [[nodiscard]] std::size_t position() const noexcept { return base + offset; }
    [[nodiscard]] std::size_t remaining() const noexcept { return bytes.size() - offset; }

    [[nodiscard]] std::optional<Bytes> take(std::size_t count) noexcept {
        if (count > remaining())
            return std::nullopt;
        const Bytes taken = bytes.subspan(offset, count);
        offset += count;
        return taken;
    }
};

template <typename T> using Read = std::variant<T, RenzReadError>;

RenzReadError truncated(const Cursor& cursor, RenzField what, std::size_t needed) {
    return {.kind = RenzReadError::Kind::fieldCutShort,
            .field = what,
            .needed = needed,
            .left = cursor.remaining(),
            .offset = cursor.position()};
}

Read<Bytes> takeField(Cursor& cursor, RenzField what, std::size_t count) {
    if (auto taken = cursor.take(count))
        return *taken;
    return truncated(cursor, what, count);
}

std::string asText(Bytes bytes) {
    return {bytes.begin(), bytes.end()};
}

Read<std::size_t> readLength(Cursor& cursor, RenzField what) {
    const std::size_t fieldOffset = cursor.position();
    auto field = takeField(cursor, what, 2);
    if (auto* error = std::get_if<RenzReadError>(&field))
        return *error;
    const Bytes bytes = std::get<Bytes>(field);
    if ((bytes[0] & 0x80) != 0)
        return RenzReadError{
            .kind = RenzReadError::Kind::negativeLength, .field = what, .offset = fieldOffset};
    return static_cast<std::size_t>(bytes[0]) << 8 | bytes[1];
}

// A length field followed by the bytes it counts.
Read<Bytes> readCounted(Cursor& cursor, RenzField lengthField, RenzField what) {
    const std::size_t fieldOffset = cursor.position();
    auto length = readLength(cursor, lengthField);
    if (auto* error = std::get_if<RenzReadError>(&length))
        return *error;
    const std::size_t count = std::get<std::size_t>(length);
    if (auto taken = cursor.take(count))
        return *taken;
    return RenzReadError{.kind = RenzReadError::Kind::pastEnd,
                         .field = what,
                         .needed = count,
                         .left = cursor.remaining(),
                         .offset = fieldOffset};
}

Read<RenzEntry> readEntry(Cursor& cursor) {
    RenzEntry entry;
    entry.offset = cursor.position();

    auto name = takeField(cursor, RenzField::entryName, maxNameBytes);
    if (auto* error = std::get_if<RenzReadError>(&name))
        return *error;
    const Bytes nameField = std::get<Bytes>(name);
    entry.name = asText(nameField.first(static_cast<std::size_t>(
        std::find(nameField.begin(), nameField.end(), 0) - nameField.begin())));

    auto keys = takeField(cursor, RenzField::keyBlock, entry.keys.size());
    if (auto* error = std::get_if<RenzReadError>(&keys))
        return *error;
    std::ranges::copy(std::get<Bytes>(keys), entry.keys.begin());

    auto site = readCounted(cursor, RenzField::siteLength, RenzField::site);
    if (auto* error = std::get_if<RenzReadError>(&site))
        return *error;
    entry.site = asText(std::get<Bytes>(site));

    auto codes = readCounted(cursor, RenzField::searchCodesLength, RenzField::searchCodes);
    if (auto* error = std::get_if<RenzReadError>(&codes))
        return *error;
    const Bytes codeBytes = std::get<Bytes>(codes);
    entry.searchCodes.assign(codeBytes.begin(), codeBytes.end());

    auto reserved = takeField(cursor, RenzField::reservedField, 2);
    if (auto* error = std::get_if<RenzReadError>(&reserved))
        return *error;

    auto comment = readCounted(cursor, RenzField::commentLength, RenzField::comment);
    if (auto* error = std::get_if<RenzReadError>(&comment))
        return *error;
    entry.comment = asText(std::get<Bytes>(comment));

    auto tail = takeField(cursor, RenzField::reservedFields, 8);
    if (auto* error = std::get_if<RenzReadError>(&tail))
        return *error;
    return entry;
}

std::optional<RenzReadError> checkHeader(Bytes bytes) {
    if (bytes.size() < renzHeader.size())
        return RenzReadError{.kind = RenzReadError::Kind::shortHeader,
                             .needed = renzHeader.size(),
                             .left = bytes.size(),
                             .offset = bytes.size()};
    if (!std::equal(renzHeader.begin(), renzHeader.begin() + 4, bytes.begin()))
        return RenzReadError{.kind = RenzReadError::Kind::notVers};
    if (!std::equal(renzHeader.begin() + 4, renzHeader.end(), bytes.begin() + 4))
        return RenzReadError{.kind = RenzReadError::Kind::unknownVersion, .offset = 4};
    return std::nullopt;
}

// The most bytes one entry takes: its name, its key block, three counted fields, each of at most
// 0x7FFF bytes, and its reserved fields.
constexpr std::size_t maxEntryBytes =
    maxNameBytes + std::tuple_size_v<KeyBlock> + 3 * (2 + 0x7FFF) + 2 + 8;

// The file seen through a buffer, refilled from the source as it is consumed. The buffer holds at
// least the header and grows only when an entry does not fit.
class Window {
public:
    Window(const RenzByteSource& source, std::size_t size)
        : source_(source), buffer_(std::max(size, renzHeader.size())) {}

    // Makes at least `count` bytes visible past the consumed ones, or all that the file has left.
    void require(std::size_t count) {
        if (end_ - begin_ >= count || ended_)
            return;
        std::copy(buffer_.begin() + static_cast<std::ptrdiff_t>(begin_),
                  buffer_.begin() + static_cast<std::ptrdiff_t>(end_), buffer_.begin());
        base_ += begin_;
        end_ -= begin_;
        begin_ = 0;
        while (end_ < buffer_.size() && !ended_) {
            const std::size_t read = source_(std::span(buffer_).subspan(end_));
            end_ += std::min(read, buffer_.size() - end_);
            ended_ = read == 0;
        }
    }

    [[nodiscard]] std::size_t size() const noexcept { return buffer_.size(); }
    // Whether fewer than `count` bytes are in view although the file goes on.
    [[nodiscard]] bool cutsShort(std::size_t count) const noexcept {
        return !ended_ && end_ - begin_ < count;
    }
    // Doubles the buffer, up to `most` bytes.
    void widen(std::size_t most) { buffer_.resize(std::min(2 * buffer_.size(), most)); }

    [[nodiscard]] Cursor cursor() const noexcept {
        return {Bytes(buffer_.data(), end_), begin_, base_};
    }
    void consume(const Cursor& cursor) noexcept { begin_ = cursor.offset; }
    [[nodiscard]] bool atEnd() const noexcept { return ended_ && begin_ == end_; }

private:
    const RenzByteSource& source_;
    std::vector<std::uint8_t> buffer_;
    std::size_t begin_ = 0; // the first byte not consumed
    std::size_t end_ = 0;   // past the last byte read
    std::size_t base_ = 0;  // the file offset of the buffer's first byte
    bool ended_ = false;
};

} // namespace

int hundredOffsetValue(std::uint8_t code) noexcept {
    return code < 100 ? code : 100 - code;
}

std::variant<std::vector<RenzEntry>, RenzReadError>
readRenzData(std::span<const std::uint8_t> bytes) {
    if (auto error = checkHeader(bytes))
        return *error;
    Cursor cursor{bytes, renzHeader.size()};
    std::vector<RenzEntry> entries;
    while (cursor.remaining() > 0) {
        auto entry = readEntry(cursor);
        if (auto* error = std::get_if<RenzReadError>(&entry))
            return *error;
        entries.push_back(std::move(std::get<RenzEntry>(entry)));
    }
    return entries;
}

std::optional<RenzReadError> readRenzEntries(const RenzByteSource& source,
                                             const RenzEntrySink& sink, std::size_t windowBytes) {
    Window window(source, windowBytes);
    window.require(renzHeader.size());
    if (auto error = checkHeader(window.cursor().bytes))
        return *error;
    Cursor cursor = window.cursor();
    cursor.offset = renzHeader.size();
    window.consume(cursor);
    for (;;) {
        window.require(std::min(maxEntryBytes, window.size()));
        if (window.atEnd())
            return std::nullopt;
        cursor = window.cursor();
        auto entry = readEntry(cursor);
        if (auto* error = std::get_if<RenzReadError>(&entry)) {
            // With an entry's largest size in view, a field that runs out runs out in the file
            // too; with less, the entry may only run past the window, so it is read again wider.
            if (window.cutsShort(maxEntryBytes)) {
                window.widen(maxEntryBytes);
                continue;
            }
            return *error;
        }
        window.consume(cursor);
        if (!sink(std::move(std::get<RenzEntry>(entry))))
            return std::nullopt;
    }
}

} // namespace cleavora
