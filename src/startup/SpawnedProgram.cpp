/*
 * Runs a child process through posix_spawn: start launches it, waitFor collects its exit code, and
 * run does one after the other. A failure in either step comes out as -1.
 */
#include "startup/SpawnedProgram.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

pid_t SpawnedProgram::start(const std::vector<std::string>& arguments, const std::string& outputPath) {
    if (arguments.empty()) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // These opens take place in the child, so the caller's own output streams stay as they are. An
    // existing output file is emptied first.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    // The pointers borrow the strings' own storage, so arguments must stay unchanged until the
    // spawn call is done. The list has to end in a null pointer.
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

int SpawnedProgram::waitFor(pid_t pid) {
    int status = 0;
    // A failed start hands in -1, which waitpid would take as "any child", and 0 would mean any
    // child in the process group; both are turned away first.
    if (pid <= 0 || waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int SpawnedProgram::run(const std::vector<std::string>& arguments, const std::string& outputPath) {
    return waitFor(start(arguments, outputPath));
}
