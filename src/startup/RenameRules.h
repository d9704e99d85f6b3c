#pragma once

#include <optional>
#include <string>

// The game-data side of renaming: which names are refused and where an accepted name goes.
class RenameRules {
public:
    virtual ~RenameRules() = default;

    // The message naming the first forbidden word the name contains; nothing for a clean name.
    virtual std::optional<std::string> forbiddenWordMessage(const std::string& name) const = 0;
    // A localised text by key.
    virtual std::string text(const std::string& key) const = 0;
    // Keeps an accepted name as the hero's.
    virtual void storeName(const std::string& name) = 0;
};
