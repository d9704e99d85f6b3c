/*
 * Starts a program with posix_spawnp and follows it until it ends or the owning object goes away.
 * The constructor builds the argument list, the environment and the output redirection. wait()
 * polls running(), which reaps the child without blocking and hands its status to record(). Once
 * exited_ is set, waitpid is not called again, and the destructor kills and reaps a child that has
 * not been reaped by then.
 */
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

// A program started beside the test, with its output in a file (or thrown away) and extra
// environment variables; waited for with a time limit.
class ChildProcess {
public:
    ChildProcess(const std::vector<std::string>& arguments, const std::string& outputFile = "/dev/null",
                 const std::vector<std::string>& extraEnvironment = {}) {
        // argv and envp hold pointers into the argument and environment strings, so those must
        // stay unchanged until the spawn call has returned. Both arrays end with a null pointer.
        std::vector<char*> argv;
        for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        std::vector<std::string> environment(extraEnvironment);
        // The inherited entries go after the extra ones, so a lookup that takes the first match
        // finds the extra value.
        for (char** entry = environ; *entry; ++entry) environment.push_back(*entry);
        std::vector<char*> envp;
        for (std::string& entry : environment) envp.push_back(entry.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        if (posix_spawnp(&pid_, argv[0], &files, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&files);
    }
    ~ChildProcess() {
        if (pid_ > 0 && !exited_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }
    void signal(int number) { kill(pid_, number); }
    bool running() {
        if (exited_) return false;
        int status = 0;
        // With WNOHANG, waitpid gives 0 while the child still runs and its pid once it has ended.
        if (waitpid(pid_, &status, WNOHANG) != pid_) return true;
        record(status);
        return false;
    }
    // The exit status (128 + the signal for a killed program), or -1 when it is still running after
    // the time limit.
    int wait(std::chrono::milliseconds limit) {
        auto deadline = std::chrono::steady_clock::now() + limit;
        while (running()) {
            if (std::chrono::steady_clock::now() > deadline) return -1;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return status_;
    }

private:
    void record(int status) {
        exited_ = true;
        // A child ended by SIGTERM (15) gives 128 + 15 = 143.
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    pid_t pid_ = -1;
    bool exited_ = false;
    int status_ = -1;
};
