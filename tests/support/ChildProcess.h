#pragma once

// A program run in a child process for a test, with its standard output and error going to files,
// optionally with a limit on its address space, and a way to signal it.

#include "FolderContents.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace cleavora::testing {

class ChildProcess {
public:
    struct Options {
        std::filesystem::path output;
        std::filesystem::path error;
        std::optional<rlim_t> addressSpaceLimit;
        // Where standard input comes from; the null device when empty.
        std::filesystem::path input;
    };

    ChildProcess(const std::vector<std::string>& arguments, const Options& options)
        : options_(options) {
        std::vector<char*> argv;
        for (const auto& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        const std::string input = options.input.empty() ? "/dev/null" : options.input.string();
        pid_ = ::fork();
        if (pid_ != 0)
            return;
        // The child: only calls that are safe after fork in a process that may have threads.
        redirect(input.c_str(), STDIN_FILENO, O_RDONLY);
        redirect(options.output.c_str(), STDOUT_FILENO, O_WRONLY | O_CREAT | O_TRUNC);
        redirect(options.error.c_str(), STDERR_FILENO, O_WRONLY | O_CREAT | O_TRUNC);
        if (options.addressSpaceLimit) {
            const rlimit limit{*options.addressSpaceLimit, *options.addressSpaceLimit};
            ::setrlimit(RLIMIT_AS, &limit);
        }
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ~ChildProcess() {
        if (pid_ > 0 && !status_) {
            ::kill(pid_, SIGKILL);
            wait();
        }
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    void signal(int number) const { ::kill(pid_, number); }

    // The status as waitpid gives it.
    int wait() {
        if (!status_) {
            int status = 0;
            while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
            }
            status_ = status;
        }
        return *status_;
    }

    [[nodiscard]] std::string output() const { return contentsOf(options_.output); }
    [[nodiscard]] std::string error() const { return contentsOf(options_.error); }

private:
    static void redirect(const char* path, int target, int flags) {
        const int descriptor = ::open(path, flags, 0644);
        if (descriptor >= 0 && descriptor != target) {
            ::dup2(descriptor, target);
            ::close(descriptor);
        }
    }
    Options options_;
    pid_t pid_ = -1;
    std::optional<int> status_;
};

// "exit 1", "killed by signal 15", for messages.
inline std::string describeStatus(int status) {
    if (WIFEXITED(status))
        return "exit " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status))
        return "killed by signal " + std::to_string(WTERMSIG(status));
    return "status " + std::to_string(status);
}

} // namespace cleavora::testing
