#pragma once

// Synthetic REBASE databases in the EMBL layout, for measuring the converter on inputs larger
// than any real release. The text follows the real files: a "CC" header with the release line and
// the supplier table, then entries with ID, ET, AC, OS, PT, RS, MS, CR and reference lines, each
// closed by "//". The mix of entry kinds, site shapes, supplier texts and isoschizomer group
// sizes follows recent real releases. The same options always give the same bytes.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace cleavora::bench {

struct GeneratorOptions {
    std::size_t entries = 10'000;
    std::uint64_t seed = 1;
    bool crlf = false;
    std::string release = "901";
};

// Receives the text in pieces, in order.
using TextSink = std::function<void(std::string_view piece)>;

void generateRebase(const GeneratorOptions& options, const TextSink& sink);

[[nodiscard]] std::string generateRebaseText(const GeneratorOptions& options);

} // namespace cleavora::bench
