#pragma once

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

// Runs a program with arguments (no shell), optionally as another user, with its standard output
// on a pipe we can read lines from.
class ChildProcess {
public:
    struct Identity {
        uid_t user;
        gid_t group;
    };

    // The unprivileged identity to run servers that refuse root (PostgreSQL) as, when we are root.
    static std::optional<Identity> unprivilegedWhenRoot() {
        if (geteuid() != 0) return std::nullopt;
        passwd* nobody = getpwnam("nobody");
        if (!nobody) return std::nullopt;
        return Identity{nobody->pw_uid, nobody->pw_gid};
    }

    ChildProcess(const std::vector<std::string>& command, std::optional<Identity> identity = std::nullopt,
                 const std::string& errorFile = "/dev/null") {
        // Built before the fork: the child of a threaded process may not allocate (another thread
        // may have held the allocator's lock at the fork, and the child would wait for it for ever).
        std::vector<char*> argv;
        for (const std::string& part : command) argv.push_back(const_cast<char*>(part.c_str()));
        argv.push_back(nullptr);
        int output[2];
        if (pipe(output) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(output[1], STDOUT_FILENO);
            int error = open(errorFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
            if (error >= 0) dup2(error, STDERR_FILENO);
            close(output[0]);
            close(output[1]);
            if (identity && (setgroups(0, nullptr) != 0 || setgid(identity->group) != 0 || setuid(identity->user) != 0))
                _exit(126);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(output[1]);
        output_ = output[0];
    }
    ~ChildProcess() {
        if (pid_ > 0 && !exitCode_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (output_ >= 0) close(output_);
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }

    // The next line of standard output without its newline; nothing at the end of the output.
    std::optional<std::string> readLine() {
        std::string line;
        char c;
        while (read(output_, &c, 1) == 1) {
            if (c == '\n') return line;
            line.push_back(c);
        }
        if (line.empty()) return std::nullopt;
        return line;
    }

    // Waits for the process to end; its exit code, or 128 + the signal that ended it.
    int wait() {
        if (exitCode_) return *exitCode_;
        int status = 0;
        waitpid(pid_, &status, 0);
        exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return *exitCode_;
    }

    int terminate() {
        if (!exitCode_) kill(pid_, SIGTERM);
        return wait();
    }

private:
    pid_t pid_ = -1;
    int output_ = -1;
    std::optional<int> exitCode_;
};
