// Arbitrary bytes as a RENZ file: the reader decodes them completely or rejects them with a
// message and an offset inside the input, and never reads outside it.

#include "FuzzCheck.h"
#include "RenzChecks.h"
#include "RenzReader.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <variant>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace cleavora;
    // A copy of exactly `size` bytes, so that ASan catches any read past the end.
    const std::vector<std::uint8_t> input(data, data + size);
    const std::span<const std::uint8_t> bytes(input.data(), input.size());

    const auto result = readRenzData(bytes);
    if (const auto* error = std::get_if<RenzReadError>(&result)) {
        FUZZ_CHECK(!error->message.empty());
        FUZZ_CHECK(error->offset <= size);
        return 0;
    }
    fuzzing::checkFileLayout(bytes, std::get<std::vector<RenzEntry>>(result));
    return 0;
}
