#include "platform/TemporaryFiles.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace cleavora {

namespace {

constexpr std::string_view namePrefix = ".cleavora-";
constexpr std::string_view nameSuffix = ".tmp";
constexpr std::size_t randomLength = 16;
constexpr std::string_view letters = "0123456789abcdefghijklmnopqrstuvwxyz";

constexpr std::array interrupts{SIGINT, SIGTERM, SIGHUP};

// Where the interrupt handler finds the temporary files being written. A handler can reach
// nothing but static storage, so this is the one piece of process-wide state here.
//
// Why the handler can trust what it reads:
// - A writer changes a slot only while the three interrupts are blocked in its own thread, so
//   the handler never runs in the middle of such a change on that thread.
// - On another thread it may. A slot's path is written only while the slot is Busy (claimed from
//   Free by compare-and-swap) and is stable while it is Held. The handler waits out Busy, which
//   lasts while a writer creates its file (a few system calls) on a thread that is not waiting
//   for the handler, and takes a Held slot by compare-and-swap to Removing, so that the writer
//   can no longer release and reuse the path it is unlinking. Should the writer rename or remove
//   the file meanwhile, the handler's unlink finds no such name.
// - A writer that claims a slot after the handler began sees `ending` and never creates its file:
//   the slot's claim comes before that load and the handler's store before its scan, all
//   sequentially consistent, so either the writer sees `ending` or the handler sees the slot.
// Everything the handler calls (unlink, sigaction, raise, pthread_sigmask, _exit) is
// async-signal-safe, and lock-free atomics are allowed in a handler.
enum SlotState : int { Free, Busy, Held, Removing };
struct Slot {
    std::atomic<int> state{Free};
    std::array<char, PATH_MAX> path{};
};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free);

// More files at once than slots are written without one: an interrupt then leaves them, and the
// next export into that folder removes them. One window or command writes one at a time.
std::array<Slot, 16> slots;
std::atomic<bool> ending{false};

// Blocks the three interrupts in the calling thread for the scope's life.
class InterruptsBlocked {
public:
    InterruptsBlocked() {
        sigset_t blocked;
        sigemptyset(&blocked);
        for (const int signal : interrupts)
            sigaddset(&blocked, signal);
        pthread_sigmask(SIG_BLOCK, &blocked, &previous_);
    }
    ~InterruptsBlocked() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
    InterruptsBlocked(const InterruptsBlocked&) = delete;
    InterruptsBlocked& operator=(const InterruptsBlocked&) = delete;

private:
    sigset_t previous_{};
};

// A free slot, now Busy, or -1 when all are taken. With interrupts blocked.
int claimSlot() {
    for (std::size_t index = 0; index < slots.size(); ++index) {
        int expected = Free;
        if (!slots[index].state.compare_exchange_strong(expected, Busy))
            continue;
        if (ending.load()) {
            // An interrupt is being handled on another thread, which ends the process; creating
            // a file now could leave it behind.
            slots[index].state.store(Free);
            for (;;)
                ::pause();
        }
        return static_cast<int>(index);
    }
    return -1;
}

// Frees a Held slot unless the handler has taken it. With interrupts blocked.
void releaseSlot(int index) {
    if (index < 0)
        return;
    int expected = Held;
    slots[static_cast<std::size_t>(index)].state.compare_exchange_strong(expected, Free);
}

extern "C" void onInterrupt(int signal) {
    ending.store(true);
    for (Slot& slot : slots) {
        int state = slot.state.load();
        while (state == Busy)
            state = slot.state.load();
        if (state == Held && slot.state.compare_exchange_strong(state, Removing))
            ::unlink(slot.path.data());
    }
    // End as the signal's default action would, so that a calling shell sees the process was
    // interrupted and stops as well.
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    ::sigaction(signal, &action, nullptr);
    sigset_t unblocked;
    sigemptyset(&unblocked);
    sigaddset(&unblocked, signal);
    ::raise(signal);
    pthread_sigmask(SIG_UNBLOCK, &unblocked, nullptr);
    ::_exit(128 + signal);
}

// Appends a temporary file name to `path`, within the capacity it has. The random characters are
// asked of the system directly (getrandom), once per file. Should the system refuse, the time and a
// counter stand in: the name need only be unlikely to exist, as creating it fails on a name that
// does.
void appendName(std::string& path) noexcept {
    std::array<std::uint8_t, randomLength> bytes{};
    if (::getrandom(bytes.data(), bytes.size(), GRND_NONBLOCK) !=
        static_cast<ssize_t>(bytes.size())) {
        static std::atomic<std::uint64_t> counter{0};
        timespec now{};
        ::clock_gettime(CLOCK_REALTIME, &now);
        std::uint64_t state = static_cast<std::uint64_t>(now.tv_nsec) ^
                              static_cast<std::uint64_t>(now.tv_sec) << 30 ^
                              static_cast<std::uint64_t>(::getpid()) << 48 ^ counter++;
        for (std::uint8_t& byte : bytes) {
            state = state * 6364136223846793005ULL + 1442695040888963407ULL;
            byte = static_cast<std::uint8_t>(state >> 56);
        }
    }
    path.append(namePrefix);
    for (const std::uint8_t byte : bytes)
        path.push_back(letters[byte % letters.size()]);
    path.append(nameSuffix);
}

} // namespace

bool isTemporaryFileName(std::string_view name) noexcept {
    if (name.size() != namePrefix.size() + randomLength + nameSuffix.size() ||
        !name.starts_with(namePrefix) || !name.ends_with(nameSuffix))
        return false;
    const std::string_view random = name.substr(namePrefix.size(), randomLength);
    return random.find_first_not_of(letters) == std::string_view::npos;
}

TemporaryFile::TemporaryFile(const std::string& folder) {
    const std::size_t nameLength = namePrefix.size() + randomLength + nameSuffix.size();
    const std::string prefix = folder.empty() ? std::string() : folder + "/";
    if (prefix.size() + nameLength >= PATH_MAX) {
        error_ = ENAMETOOLONG;
        return;
    }
    // Reserved now: from the slot's claim to its release nothing may throw, or the slot would
    // stay Busy and an interrupt handler would wait on it for ever.
    path_.reserve(prefix.size() + nameLength);
    const InterruptsBlocked blocked;
    slot_ = claimSlot();
    for (int attempt = 0; attempt < 100; ++attempt) {
        path_.assign(prefix);
        appendName(path_);
        if (slot_ >= 0) {
            auto& slotPath = slots[static_cast<std::size_t>(slot_)].path;
            std::memcpy(slotPath.data(), path_.c_str(), path_.size() + 1);
        }
        const int descriptor = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor < 0) {
            error_ = errno;
            if (error_ == EEXIST)
                continue;
            break;
        }
        // A folder's cleanup may have found the file between its creation and the lock, and
        // removed it: then it has no name any more, and another is made. Where the file system
        // has no locks, nobody else can lock it either.
        ::flock(descriptor, LOCK_EX);
        struct stat status {};
        if (::fstat(descriptor, &status) == 0 && status.st_nlink == 0) {
            ::close(descriptor);
            continue;
        }
        descriptor_ = descriptor;
        error_ = 0;
        if (slot_ >= 0)
            slots[static_cast<std::size_t>(slot_)].state.store(Held);
        return;
    }
    if (slot_ >= 0)
        slots[static_cast<std::size_t>(slot_)].state.store(Free);
    slot_ = -1;
}

TemporaryFile::~TemporaryFile() {
    if (valid())
        discard();
}

bool TemporaryFile::commit(const std::string& target) {
    const InterruptsBlocked blocked;
    // Some file systems (NFS) report a delayed write error only when the file is closed, so it is
    // closed before the rename; a duplicate keeps the lock until the name is gone.
    const int keeper = ::fcntl(descriptor_, F_DUPFD_CLOEXEC, 0);
    error_ = ::close(std::exchange(descriptor_, -1)) == 0 ? 0 : errno;
    if (!error_ && ::rename(path_.c_str(), target.c_str()) != 0)
        error_ = errno;
    if (error_)
        ::unlink(path_.c_str());
    releaseSlot(std::exchange(slot_, -1));
    if (keeper >= 0)
        ::close(keeper);
    return error_ == 0;
}

void TemporaryFile::discard() noexcept {
    const InterruptsBlocked blocked;
    ::unlink(path_.c_str());
    ::close(std::exchange(descriptor_, -1));
    releaseSlot(std::exchange(slot_, -1));
}

void removeStaleTemporaryFiles(const std::string& folder) noexcept {
    const int folderDescriptor =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderDescriptor < 0)
        return;
    DIR* const entries = ::fdopendir(folderDescriptor);
    if (entries == nullptr) {
        ::close(folderDescriptor);
        return;
    }
    while (const dirent* entry = ::readdir(entries)) {
        if (!isTemporaryFileName(entry->d_name))
            continue;
        const int descriptor = ::openat(folderDescriptor, entry->d_name,
                                        O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (descriptor < 0)
            continue;
        // Still the same regular file under that name once it is locked: its writer is gone,
        // and no new one can take it while the lock is held.
        struct stat opened {};
        struct stat named {};
        if (::fstat(descriptor, &opened) == 0 && S_ISREG(opened.st_mode) &&
            ::flock(descriptor, LOCK_EX | LOCK_NB) == 0 &&
            ::fstatat(folderDescriptor, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            named.st_dev == opened.st_dev && named.st_ino == opened.st_ino)
            ::unlinkat(folderDescriptor, entry->d_name, 0);
        ::close(descriptor);
    }
    ::closedir(entries);
}

void removeTemporaryFileOnInterrupt() {
    for (const int signal : interrupts) {
        struct sigaction previous {};
        if (::sigaction(signal, nullptr, &previous) != 0 || previous.sa_handler == SIG_IGN)
            continue;
        struct sigaction action {};
        action.sa_handler = onInterrupt;
        sigemptyset(&action.sa_mask);
        for (const int other : interrupts)
            sigaddset(&action.sa_mask, other);
        ::sigaction(signal, &action, nullptr);
    }
}

} // namespace cleavora
