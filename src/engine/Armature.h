#pragma once

#include <string>
#include <vector>

#include "engine/Sprite.h"

class Animation;

// A character animation from our own animation file (docs/animation-format.md): named movements,
// each a run of sprite frames with its own frame time, played on this sprite.
class Armature : public Sprite {
public:
    // Reads the file and shows the first frame of the first movement; nullptr (with a one-line
    // message on stderr) when the file is missing or malformed.
    static Armature* create(const std::string& path);
    // From the file's text; `path` only names it in messages.
    static Armature* createFromText(const std::string& text, const std::string& path);

    const std::string& getArmatureName() const { return armatureName_; }
    std::vector<std::string> getMovementNames() const;
    // Plays the movement (looping when its file says so); false when there is none with that index.
    bool playWithIndex(size_t index);
    bool play(const std::string& movement);
    const std::string& getCurrentMovement() const { return current_; }

protected:
    ~Armature() override;

private:
    struct Movement {
        std::string name;
        Animation* animation = nullptr;  // retained
        bool loop = true;
    };
    Armature() = default;
    bool load(const std::string& text, const std::string& path);
    void start(const Movement& movement);

    std::string armatureName_;
    std::vector<Movement> movements_;
    std::string current_;
};
