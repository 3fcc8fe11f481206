#pragma once

// Gzip-compressed input: REBASE releases are often passed around as bairoch.NNN.gz, and a reader
// takes them as they come.

#include "text/SharedText.h"

#include <optional>
#include <string_view>

namespace cleavora {

// Whether `bytes` begin with the gzip signature (1F 8B).
[[nodiscard]] bool startsWithGzipSignature(std::string_view bytes) noexcept;

// What a gzip stream holds: its text, and whether zero bytes followed its last member.
struct InflatedText {
    SharedText text;
    bool zeroPadded = false;
};

// The text a gzip stream holds, one member after another as gunzip joins them; std::nullopt when
// the stream is truncated, corrupt, fails its checksum or has bytes after its last member that
// neither start another nor are all zero. The size a trailer states is only a first guess: memory
// stays within twice the text inflated plus 64 MiB, whatever it says. Running out of memory throws
// std::bad_alloc like any other allocation.
[[nodiscard]] std::optional<InflatedText> inflateGzip(std::string_view bytes);

} // namespace cleavora
