#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "startup/RenameRules.h"

// Which player names are refused: those holding a forbidden word of "data/Keywords.xml".
class NameFilter : public RenameRules {
public:
    explicit NameFilter(const std::vector<std::string>& forbiddenWords) : forbiddenWords_(forbiddenWords) {}

    // The first word of the list (in list order) that occurs in the name, byte-wise; null when none.
    const std::string* findForbiddenWord(const std::string& name) const;

    // "strID_hanyoumingganci" filled with the word found.
    std::optional<std::string> forbiddenWordMessage(const std::string& name) const override;
    std::string text(const std::string& key) const override;
    void storeName(const std::string& name) override;

    // Where accepted names go (the hero record); until set they are dropped.
    void setNameStore(std::function<void(const std::string&)> store) { nameStore_ = std::move(store); }

private:
    const std::vector<std::string>& forbiddenWords_;
    std::function<void(const std::string&)> nameStore_;
};
