#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// Another program started without a shell, its standard output into a file and its errors
// dropped: the game started once per battle by tools that play many battles.
class SpawnedProgram {
public:
    // arguments[0] is the program's path. The process id, or -1 when it could not be started.
    static pid_t start(const std::vector<std::string>& arguments, const std::string& outputPath);
    // Waits for it; its exit code, or -1 when it was killed or cannot be waited for.
    static int waitFor(pid_t pid);
    // Both of the above.
    static int run(const std::vector<std::string>& arguments, const std::string& outputPath);
};
