/*
 * Runs one libcurl transfer under the given limits and turns libcurl's code, the server's response
 * code and the flags the callbacks set into a TransferResult. takeBytes and tellProgress share one
 * Transfer record through WRITEDATA and XFERINFODATA. When either stops the transfer, it sets a
 * flag first, so the ending can tell a cap, a refusing sink or a cancel apart. curl_global_init
 * runs once per process, before the first handle is made.
 */
#include "Transfer.h"

#include <curl/curl.h>

#include <cstdlib>
#include <memory>

namespace cleavora {

namespace {

// Holds references to the caller's limits and callbacks, so it must not outlive the call to
// transfer.
struct Transfer {
    const TransferLimits& limits;
    const TransferSink& sink;
    const TransferProgressHandler& progress;
    std::uint64_t received = 0;
    bool tooLarge = false;
    bool notKept = false;
    bool cancelled = false;
};

// Returning 0 instead of `bytes` makes libcurl abort. With 10 bytes left under the cap, a 16-byte
// chunk is refused before the sink sees it, so the sink never holds more than maxBytes.
std::size_t takeBytes(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    // The cap holds whatever the server announced, or did not.
    if (transfer.received + bytes > transfer.limits.maxBytes) {
        transfer.tooLarge = true;
        return 0;
    }
    if (!transfer.sink(std::string_view(data, bytes))) {
        transfer.notKept = true;
        return 0;
    }
    transfer.received += bytes;
    return bytes;
}

int tellProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
    auto& transfer = *static_cast<Transfer*>(user);
    if (!transfer.progress)
        return 0;
    // libcurl passes total 0 while the size is unknown, which leaves `announced` empty. A nonzero
    // return aborts the transfer.
    TransferProgress progress{static_cast<std::uint64_t>(now), std::nullopt, 0};
    if (total > 0)
        progress.announced = static_cast<std::uint64_t>(total);
    if (!transfer.progress(progress)) {
        transfer.cancelled = true;
        return 1;
    }
    return 0;
}

std::string serverAnswer(CURL* handle, const std::string& url) {
    long code = 0;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &code);
    // A code of 0 means no response was received, for example when the connection failed.
    if (code == 0)
        return {};
    const std::string protocol = url.starts_with("ftp") ? "FTP" : "HTTP";
    return protocol + " " + std::to_string(code);
}

void ensureGlobalInit() {
    // A function-local static is initialised once, even when several threads call this.
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)initialised;
}

} // namespace

TransferLimits transferLimits() {
    TransferLimits limits;
    if (const char* stall = std::getenv("CLEAVORA_FETCH_STALL_SECONDS")) {
        char* end = nullptr;
        const long seconds = std::strtol(stall, &end, 10);
        // Only a whole positive number is taken: "90" gives 90, while "90s", "", "0" and "-5" keep
        // the default.
        if (end != stall && *end == '\0' && seconds > 0)
            limits.stallSeconds = seconds;
    }
    return limits;
}

TransferResult transfer(const std::string& url, const TransferLimits& limits,
                        const TransferSink& sink, const TransferProgressHandler& progress) {
    ensureGlobalInit();
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> handle(curl_easy_init(),
                                                                     curl_easy_cleanup);
    TransferResult result;
    if (!handle) {
        result.answer = curl_easy_strerror(CURLE_FAILED_INIT);
        return result;
    }
    CURL* curl = handle.get();
    Transfer state{limits, sink, progress};
    // libcurl writes its detailed account of a failure here during perform. It stays empty
    // otherwise, so the generic text is used instead.
    char error[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp,https,http,file");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "ftp,https,http");
    // Makes an HTTP status of 400 or above a failure, instead of passing the error page to the
    // sink.
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, limits.connectSeconds);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, limits.stallSeconds);
    // Refuses a size announced over the cap up front; takeBytes catches sizes that are not
    // announced.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
    // Verification stays on; a further authority adds to the system's (kept in CAPATH).
    if (const char* authority = std::getenv("CLEAVORA_FETCH_CA_FILE");
        authority != nullptr && *authority != '\0')
        curl_easy_setopt(curl, CURLOPT_CAINFO, authority);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, takeBytes);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &state);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, tellProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &state);
    // Without this, libcurl never calls tellProgress.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "cleavora");

    const CURLcode code = curl_easy_perform(curl);
    result.received = state.received;
    curl_off_t announced = -1;
    curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
    if (announced >= 0)
        result.announced = static_cast<std::uint64_t>(announced);
    const std::string answer = serverAnswer(curl, url);
    const std::string account = *error != '\0' ? error : curl_easy_strerror(code);
    // A 404 gives "HTTP 404, " followed by libcurl's account, a success gives "HTTP 200", and a
    // failed connection gives libcurl's account alone.
    result.answer = answer.empty() ? account : code == CURLE_OK ? answer : answer + ", " + account;
    // The flags are checked before the codes, because an abort by a callback surfaces only as a
    // generic libcurl error. Any code not matched below leaves the ending as failed.
    if (state.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
        result.ending = TransferResult::Ending::tooLarge;
    else if (state.notKept)
        result.ending = TransferResult::Ending::notKept;
    else if (state.cancelled)
        result.ending = TransferResult::Ending::cancelled;
    // libcurl words the low-speed limit so; a connect timeout is a failure like others.
    else if (code == CURLE_OPERATION_TIMEDOUT &&
             std::string_view(account).find("too slow") != std::string_view::npos)
        result.ending = TransferResult::Ending::stalled;
    else if (code == CURLE_PARTIAL_FILE)
        result.ending = TransferResult::Ending::cutShort;
    else if (code == CURLE_OK)
        result.ending = TransferResult::Ending::completed;
    return result;
}

} // namespace cleavora
