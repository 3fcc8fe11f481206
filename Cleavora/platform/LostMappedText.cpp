#include "platform/LostMappedText.h"

#include <algorithm>
#include <array>
#include <csignal>
#include <cstddef>
#include <unistd.h>

namespace cleavora {

namespace {

// Written once, before the handler is installed, and only read by it: a handler can reach nothing
// but static storage.
std::array<char, 1024> lostTextMessage{};
std::size_t lostTextMessageLength = 0;

extern "C" void onLostMappedText(int) {
    // Nothing can be done about a failed write here; the exit status still tells.
    [[maybe_unused]] const auto written =
        ::write(STDERR_FILENO, lostTextMessage.data(), lostTextMessageLength);
    ::_exit(1);
}

} // namespace

void exitOnLostMappedText(std::string_view message) {
    const std::size_t length = std::min(message.size(), lostTextMessage.size() - 1);
    std::copy_n(message.data(), length, lostTextMessage.data());
    lostTextMessage[length] = '\n';
    lostTextMessageLength = length + 1;

    struct sigaction action {};
    action.sa_handler = onLostMappedText;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGBUS, &action, nullptr);
}

} // namespace cleavora
