#pragma once

// What a process that reads mapped files does when part of a mapping is lost: a file that shrinks
// while it is mapped, or whose storage fails, raises SIGBUS where the lost part is touched, which
// would kill the process without a word.

#include <string_view>

namespace cleavora {

// From now on, touching a lost part of a mapped file prints `message` on standard error and ends
// the process with status 1. For a process that is done with its mapped input before it writes
// anything, so that ending it loses nothing. The message is kept now: the signal handler may print
// but not build it.
void exitOnLostMappedText(std::string_view message);

} // namespace cleavora
