#pragma once

#include <optional>
#include <string>
#include <vector>

// Which player names the leaderboard takes: valid UTF-8 of 1 to 16 characters, no control
// characters, and none of the game's forbidden words (matched byte-wise, as the game does).
class NameRules {
public:
    static constexpr size_t kMaxCharacters = 16;

    explicit NameRules(std::vector<std::string> forbiddenWords);

    // Reads the words of the game's "Keywords.xml"; throws std::runtime_error when it cannot.
    static NameRules fromKeywordFile(const std::string& path);

    // Why the name is refused, or nothing when it is fine.
    std::optional<std::string> refusal(const std::string& name) const;

    // The number of characters of valid UTF-8 text, or nothing when the text is not valid UTF-8.
    static std::optional<size_t> utf8Length(const std::string& text);

private:
    std::vector<std::string> forbiddenWords_;
};
