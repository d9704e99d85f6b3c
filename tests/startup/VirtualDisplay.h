/*
 * Runs an Xvfb server for a test and sends xdotool commands to it. The server picks a free display
 * number and prints it to its standard output, which ChildProcess sends to a file; the constructor
 * polls that file and builds the display name from it. Destroying the object kills the server.
 */
#pragma once

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "ChildProcess.h"

inline std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A virtual display of its own, for as long as the test runs.
class VirtualDisplay {
public:
    explicit VirtualDisplay(const std::string& scratchDirectory)
        : numberFile_(scratchDirectory + "/display"),
          server_({"Xvfb", "-displayfd", "1", "-screen", "0", "1280x800x24", "-nolisten", "tcp"}, numberFile_) {
        for (int i = 0; i < 500 && name_.empty(); ++i) {
            std::string number = readFile(numberFile_);
            // The closing newline shows that the whole number has been written. \"99\" and a
            // newline become \":99\"; after 500 tries of 10 ms, about five seconds, the name stays
            // empty.
            if (!number.empty() && number.back() == '\n') {
                number.pop_back();
                name_ = std::string(1, ':') + number;
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
    }
    // Empty when the server did not come up.
    const std::string& name() const { return name_; }
    // What xdotool printed on this display, "" when it failed.
    std::string xdotool(const std::string& arguments) const {
        std::string output;
        std::string command = "DISPLAY=" + name_ + " timeout 20 xdotool " + arguments + " 2>/dev/null";
        if (FILE* pipe = popen(command.c_str(), "r")) {
            char buffer[256];
            while (fgets(buffer, sizeof buffer, pipe)) output += buffer;
            if (pclose(pipe) != 0) output.clear();
        }
        return output;
    }

private:
    // Must be declared before server_, since members are initialised in this order and the
    // server's output goes to this path.
    std::string numberFile_;
    ChildProcess server_;
    std::string name_;
};

