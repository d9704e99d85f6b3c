#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "engine/InputEvent.h"

// Writes a recording file: the header with the random seed and the program's own words for where
// the session started (its launch arguments), then one line per event as it comes
// (docs/input-recording.md). Each line is flushed, so a session that crashes keeps what led to it.
class InputRecorder {
public:
    InputRecorder() = default;
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // False (and the reason in error) when the file cannot be written.
    bool open(const std::string& path, long seed, const std::vector<std::string>& launchArguments,
              std::string& error);
    void record(const InputEvent& event);
    // The "end" line at the frame the session ended on; closes the file.
    void finish(long frame);

private:
    std::FILE* file_ = nullptr;
};
