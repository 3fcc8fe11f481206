// Arbitrary bytes as a RENZ file: the reader decodes them completely or rejects them with a
// message and an offset inside the input, and never reads outside it; the streaming reader,
// handed the bytes in small pieces, comes to the same outcome through the smallest window and
// through one of about an entry's size, so that its window slides and grows on inputs of any
// length.

#include "FuzzCheck.h"
#include "RenzChecks.h"
#include "renz/RenzReader.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <variant>
#include <vector>

namespace {

std::variant<std::vector<cleavora::RenzEntry>, cleavora::RenzReadError>
streamedOutcome(std::span<const std::uint8_t> bytes, std::size_t windowBytes) {
    std::size_t next = 0;
    const auto source = [&](std::span<std::uint8_t> buffer) {
        const std::size_t count = std::min({std::size_t{3}, buffer.size(), bytes.size() - next});
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(next), count, buffer.begin());
        next += count;
        return count;
    };
    std::vector<cleavora::RenzEntry> entries;
    const auto error = cleavora::readRenzEntries(
        source,
        [&entries](cleavora::RenzEntry&& entry) {
            entries.push_back(std::move(entry));
            return true;
        },
        windowBytes);
    if (error)
        return *error;
    return entries;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace cleavora;
    // A copy of exactly `size` bytes, so that ASan catches any read past the end.
    const std::vector<std::uint8_t> input(data, data + size);
    const std::span<const std::uint8_t> bytes(input.data(), input.size());

    const auto result = readRenzData(bytes);
    FUZZ_CHECK(streamedOutcome(bytes, 0) == result);
    FUZZ_CHECK(streamedOutcome(bytes, 150 + size % 101) == result);
    if (const auto* error = std::get_if<RenzReadError>(&result)) {
        FUZZ_CHECK(!describe(*error).empty());
        FUZZ_CHECK(error->offset <= size);
        return 0;
    }
    fuzzing::checkFileLayout(bytes, std::get<std::vector<RenzEntry>>(result));
    return 0;
}
