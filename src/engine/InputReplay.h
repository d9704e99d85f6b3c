#pragma once

#include <string>
#include <vector>

#include "engine/InputEvent.h"

// A recording read back (docs/input-recording.md): its seed, and its events handed to the input
// feed at the frames they were recorded before, until its end frame (a
// recording without one, from a session that crashed, runs to one frame past its last event).
class InputReplay {
public:
    // False (and "file:line: reason" in error) when the file is missing or malformed.
    bool load(const std::string& path, std::string& error);
    long getSeed() const { return seed_; }
    // Where the recorded session started, in the program's words (empty when the file says nothing).
    const std::vector<std::string>& getLaunchArguments() const { return launchArguments_; }
    long getEndFrame() const { return endFrame_; }

    // Feeds every event due before the given frame is run; returns how many there were.
    int feedUpTo(long frame);
    bool isOver(long frame) const { return frame >= endFrame_; }

private:
    std::vector<InputEvent> events_;
    size_t next_ = 0;
    long seed_ = 0;
    std::vector<std::string> launchArguments_;
    long endFrame_ = 0;
};
