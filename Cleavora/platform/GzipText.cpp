#include "platform/GzipText.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <new>
#include <string>

namespace cleavora {

namespace {

// Deflate expands at most about 1032 to 1, so a stated size beyond that is a damaged trailer.
constexpr std::size_t largestRatio = 1032;
// zlib counts in 32-bit units; larger inputs are fed and drained in pieces of this size.
constexpr std::size_t largestPiece = std::numeric_limits<uInt>::max();

// The size of the last member's text as its trailer states it (modulo 2^32), as a first guess
// at the text's size.
std::size_t statedSize(std::string_view bytes) {
    if (bytes.size() < 18)
        return 0;
    const auto* end = reinterpret_cast<const unsigned char*>(bytes.data() + bytes.size());
    const std::size_t stated = std::size_t{end[-4]} | std::size_t{end[-3]} << 8 |
                               std::size_t{end[-2]} << 16 | std::size_t{end[-1]} << 24;
    return std::min(stated, bytes.size() * largestRatio);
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

std::optional<SharedText> inflateGzip(std::string_view bytes) {
    Inflater inflater;
    z_stream& stream = inflater.stream();
    std::string text;
    text.resize(std::max<std::size_t>(statedSize(bytes), 64 * 1024));
    std::size_t filled = 0;
    std::size_t consumed = 0;
    for (;;) {
        if (filled == text.size())
            text.resize(text.size() * 2);
        const std::size_t inputPiece = std::min(bytes.size() - consumed, largestPiece);
        const std::size_t outputPiece = std::min(text.size() - filled, largestPiece);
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
            // Another member may follow, as in a file made by concatenating gzip files.
            if (consumed == bytes.size())
                break;
            if (!startsWithGzipSignature(bytes.substr(consumed)) || inflateReset(&stream) != Z_OK)
                return std::nullopt;
            continue;
        }
        if (result == Z_BUF_ERROR && consumed == bytes.size() && stream.avail_out > 0)
            return std::nullopt; // the stream ends before its last member does
        if (result != Z_OK && result != Z_BUF_ERROR)
            return std::nullopt;
    }
    text.resize(filled);
    return SharedText(std::move(text));
}

} // namespace cleavora
