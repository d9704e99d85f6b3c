/*
 * Writes input events to a text file as they happen, in the form InputReplay reads. open must
 * succeed first and writes the header; record then adds lines, and finish adds the end line and
 * closes the file.
 */
#include "engine/InputRecorder.h"

#include <cerrno>
#include <cstring>

InputRecorder::~InputRecorder() {
    // Reached with an open file when finish was not called; the recording then has no end line.
    if (file_) std::fclose(file_);
}

bool InputRecorder::open(const std::string& path, long seed, const std::vector<std::string>& launchArguments,
                         std::string& error) {
    file_ = std::fopen(path.c_str(), "w");
    if (file_ == nullptr) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    std::fprintf(file_, "hordefire-input 1\nseed %ld\n", seed);
    if (!launchArguments.empty()) {
        std::fprintf(file_, "launch");
        for (const std::string& argument : launchArguments) std::fprintf(file_, " %s", argument.c_str());
        std::fprintf(file_, "\n");
    }
    std::fflush(file_);
    return true;
}

void InputRecorder::record(const InputEvent& event) {
    if (file_ == nullptr) return;
    std::fprintf(file_, "%s\n", event.toLine().c_str());
    std::fflush(file_);
}

void InputRecorder::finish(long frame) {
    if (file_ == nullptr) return;
    // A new event has the kind End by default, so only its frame needs setting.
    InputEvent end;
    end.frame = frame;
    record(end);
    std::fclose(file_);
    file_ = nullptr;
}
