#pragma once

#include <functional>
#include <string>

#include "engine/Layer.h"

class Text;
class UIGroup;

// The desktop's name-entry dialog ("ui/ChangeNamePop.csb"): typed text arrives through the
// window's text input, so an input method works too. The name is UTF-8, at most kMaxCharacters
// characters. OK or Enter hands it to the answer; Cancel or Back closes without an answer.
class NameEntry : public Layer {
public:
    static constexpr size_t kMaxCharacters = 16;
    static constexpr int kTouchPriority = -90000;
    static constexpr int kZOrder = 99999;
    static constexpr const char* kLayout = "ui/ChangeNamePop.csb";

    static NameEntry* create(const std::string& currentName, std::function<void(const std::string&)> answer);

    const std::string& getName() const { return name_; }
    void accept();
    void cancel();

    bool onTouchBegan(Touch*) override { return true; }
    bool onKeyPressed(KeyCode key) override;
    bool onTextInput(const std::string& text) override;
    void onEnter() override;
    void onExit() override;

    // `text` with as many characters of `typed` as fit under the limit.
    static std::string appendLimited(const std::string& text, const std::string& typed, size_t maxCharacters);
    // `text` without its last UTF-8 character.
    static std::string dropLastCharacter(const std::string& text);

private:
    NameEntry(std::string name, std::function<void(const std::string&)> answer)
        : name_(std::move(name)), answer_(std::move(answer)) {}
    bool init() override;
    void showName();
    void close();

    std::string name_;
    std::function<void(const std::string&)> answer_;
    Text* nameLabel_ = nullptr;
};
