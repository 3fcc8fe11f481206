#pragma once

// One download through libcurl, within fixed limits: at most 10 redirects, only to http, https or
// ftp; a size cap enforced as the bytes arrive; a connect timeout; a stall ends it. TLS
// certificates are always verified, against the system's authorities and the one file that
// CLEAVORA_FETCH_CA_FILE may name. Proxies are taken from the environment as libcurl takes them.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace cleavora {

struct TransferLimits {
    std::uint64_t maxBytes = std::uint64_t{256} << 20;
    long connectSeconds = 30;
    // Under 1 byte/s for this long ends the transfer; CLEAVORA_FETCH_STALL_SECONDS overrides it.
    long stallSeconds = 60;
};

// The limits, with the stall time the environment may set.
[[nodiscard]] TransferLimits transferLimits();

struct TransferProgress {
    std::uint64_t received = 0;
    std::optional<std::uint64_t> announced;
    double bytesPerSecond = 0;
};

// Told of progress now and then; returns false to cancel the transfer.
using TransferProgressHandler = std::function<bool(const TransferProgress&)>;
// Takes the bytes as they arrive; returns false when it could not keep them.
using TransferSink = std::function<bool(std::string_view bytes)>;

struct TransferResult {
    enum class Ending { completed, failed, tooLarge, stalled, cancelled, notKept, cutShort };
    Ending ending = Ending::failed;
    // The server's answer ("HTTP 404", "FTP 550"), and libcurl's account of a failure.
    std::string answer;
    std::uint64_t received = 0;
    // The size the server announced, if it did.
    std::optional<std::uint64_t> announced;
};

[[nodiscard]] TransferResult transfer(const std::string& url, const TransferLimits& limits,
                                      const TransferSink& sink,
                                      const TransferProgressHandler& progress = {});

} // namespace cleavora
