#include "platform/GzipText.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <new>
#include <utility>

namespace cleavora {

namespace {

// zlib counts in 32-bit units; larger inputs are fed and drained in pieces of this size.
constexpr std::size_t largestPiece = std::numeric_limits<uInt>::max();
// The most a trailer's stated size may reserve at first: beyond it, the text is grown as it is
// inflated, so that a lying trailer costs nothing.
constexpr std::size_t largestFirstGuess = std::size_t{64} << 20;
constexpr std::size_t smallestBuffer = std::size_t{64} << 10;

// A first guess at the text's size: the size of the last member's text as its trailer states it
// (modulo 2^32), which nothing checks until the end, so no more than 4 times the compressed size
// (release texts compress about 6 to 1; the buffer grows for the rest) and 64 MiB.
std::size_t firstGuess(std::string_view bytes) {
    if (bytes.size() < 18)
        return smallestBuffer;
    const auto* end = reinterpret_cast<const unsigned char*>(bytes.data() + bytes.size());
    const std::size_t stated = std::size_t{end[-4]} | std::size_t{end[-3]} << 8 |
                               std::size_t{end[-2]} << 16 | std::size_t{end[-1]} << 24;
    return std::max(std::min({stated, bytes.size() * 4, largestFirstGuess}), smallestBuffer);
}

// A buffer grown by doubling with realloc, which moves a large block's pages rather than copying
// them, and whose pages are only taken as they are written: the memory is that of the text
// inflated so far, at most twice over.
class GrowingBuffer {
public:
    explicit GrowingBuffer(std::size_t capacity)
        : data_(static_cast<char*>(std::malloc(capacity))), capacity_(capacity) {
        if (data_ == nullptr)
            throw std::bad_alloc();
    }
    ~GrowingBuffer() { std::free(data_); }
    GrowingBuffer(const GrowingBuffer&) = delete;
    GrowingBuffer& operator=(const GrowingBuffer&) = delete;

    [[nodiscard]] char* data() const { return data_; }
    [[nodiscard]] std::size_t capacity() const { return capacity_; }
    void resize(std::size_t capacity) {
        void* const resized = std::realloc(data_, std::max<std::size_t>(capacity, 1));
        if (resized == nullptr)
            throw std::bad_alloc();
        data_ = static_cast<char*>(resized);
        capacity_ = capacity;
    }
    // The first `size` bytes as a text that owns the memory.
    SharedText release(std::size_t size) {
        resize(size);
        const char* const text = std::exchange(data_, nullptr);
        std::shared_ptr<const void> owner(
            text, [](const void* bytes) { std::free(const_cast<void*>(bytes)); });
        return SharedText({text, size}, std::move(owner));
    }

private:
    char* data_;
    std::size_t capacity_;
};

bool isAllZero(std::string_view bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](char byte) { return byte == '\0'; });
}

// Owns a zlib inflate stream that reads gzip members.
class Inflater {
public:
    Inflater() {
        if (inflateInit2(&stream_, 16 + MAX_WBITS) != Z_OK)
            throw std::bad_alloc();
    }
    ~Inflater() { inflateEnd(&stream_); }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    z_stream& stream() { return stream_; }

private:
    z_stream stream_{};
};

} // namespace

bool startsWithGzipSignature(std::string_view bytes) noexcept {
    return bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0x1F &&
           static_cast<unsigned char>(bytes[1]) == 0x8B;
}

std::optional<InflatedText> inflateGzip(std::string_view bytes) {
    Inflater inflater;
    z_stream& stream = inflater.stream();
    GrowingBuffer text(firstGuess(bytes));
    std::size_t filled = 0;
    std::size_t consumed = 0;
    bool zeroPadded = false;
    for (;;) {
        if (filled == text.capacity())
            text.resize(text.capacity() * 2);
        const std::size_t inputPiece = std::min(bytes.size() - consumed, largestPiece);
        const std::size_t outputPiece = std::min(text.capacity() - filled, largestPiece);
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data() + consumed));
        stream.avail_in = static_cast<uInt>(inputPiece);
        stream.next_out = reinterpret_cast<Bytef*>(text.data() + filled);
        stream.avail_out = static_cast<uInt>(outputPiece);
        const int result = inflate(&stream, Z_NO_FLUSH);
        consumed += inputPiece - stream.avail_in;
        filled += outputPiece - stream.avail_out;
        if (result == Z_MEM_ERROR)
            throw std::bad_alloc();
        if (result == Z_STREAM_END) {
            // Another member may follow, as in a file made by concatenating gzip files; zero bytes
            // after the last are padding that tape and block copies add, which gunzip passes over.
            const std::string_view rest = bytes.substr(consumed);
            if (rest.empty())
                break;
            if (isAllZero(rest)) {
                zeroPadded = true;
                break;
            }
            if (!startsWithGzipSignature(rest) || inflateReset(&stream) != Z_OK)
                return std::nullopt;
            continue;
        }
        if (result == Z_BUF_ERROR && consumed == bytes.size() && stream.avail_out > 0)
            return std::nullopt; // the stream ends before its last member does
        if (result != Z_OK && result != Z_BUF_ERROR)
            return std::nullopt;
    }
    return InflatedText{text.release(filled), zeroPadded};
}

} // namespace cleavora
