/*
 * Loads a whole recording into memory, checking it line by line, and then feeds its events back in
 * step with the frames. load expects the version line, the seed, an optional launch line and then
 * events in frame order. After that, feedUpTo is called with rising frame numbers, and next_
 * remembers how far it has got.
 */
#include "engine/InputReplay.h"

#include <fstream>
#include <sstream>

#include "engine/InputFeed.h"

bool InputReplay::load(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    events_.clear();
    launchArguments_.clear();
    next_ = 0;
    std::string line;
    int lineNumber = 0;
    // Captures the line number by reference, so a message names the line being read when it fails.
    auto fail = [&](const std::string& reason) {
        error = path + ":" + std::to_string(lineNumber) + ": " + reason;
        return false;
    };
    bool headerSeen = false, seedSeen = false, ended = false;
    long lastFrame = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        if (line.empty() || line[0] == '#') continue;
        if (ended) return fail("events after the end");
        if (!headerSeen) {
            if (line != "hordefire-input 1") return fail("not a recording (expected \"hordefire-input 1\")");
            headerSeen = true;
            continue;
        }
        if (!seedSeen) {
            std::istringstream words(line);
            std::string word, rest;
            if (!(words >> word >> seed_) || word != "seed" || (words >> rest)) return fail("expected \"seed N\"");
            seedSeen = true;
            continue;
        }
        // Counts as the launch line only before the first event; the 6 is the length of "launch".
        // For example, "launch a b" gives the two arguments a and b.
        if (line.rfind("launch", 0) == 0 && events_.empty() && launchArguments_.empty()) {
            std::istringstream words(line.substr(6));
            for (std::string word; words >> word;) launchArguments_.push_back(word);
            continue;
        }
        std::string reason;
        auto event = InputEvent::fromLine(line, reason);
        if (!event) return fail(reason);
        // Equal frames are fine, since several events can arrive before one frame.
        if (event->frame < lastFrame) return fail("frames go backwards");
        lastFrame = event->frame;
        if (event->kind == InputEvent::Kind::End) {
            endFrame_ = event->frame;
            ended = true;
            continue;
        }
        events_.push_back(*event);
    }
    if (!seedSeen) return fail("no seed");
    // A session that crashed left no end line: run up to where it stopped.
    if (!ended) endFrame_ = lastFrame + 1;
    return true;
}

// With events at frames 3, 3 and 7, a call with 5 feeds two and returns 2; a later call with 7
// feeds the last and returns 1.
int InputReplay::feedUpTo(long frame) {
    int fed = 0;
    for (; next_ < events_.size() && events_[next_].frame <= frame; ++fed) InputFeed::getInstance()->feed(events_[next_++]);
    return fed;
}
