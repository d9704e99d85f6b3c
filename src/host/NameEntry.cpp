/*
 * A modal layer in which the player edits a name. Key presses and typed text change name_, and
 * showName copies it to the label after each edit. OK and Enter go through accept, Cancel and Back
 * through cancel; both end in close, but only accept calls the answer. Text input mode is on
 * exactly between onEnter and onExit, so it also ends when the layer is removed from outside.
 * Lengths are counted in UTF-8 characters, not bytes.
 */
#include "host/NameEntry.h"

#include "engine/Button.h"
#include "engine/KeyDispatcher.h"
#include "engine/LayoutLoader.h"
#include "engine/Text.h"
#include "engine/UIGroup.h"
#include "engine/VisibleRect.h"

namespace {

// UTF-8 bytes after the first of a character have the form 10xxxxxx. "é" is C3 A9: only C3 is
// counted, giving one character.
bool isContinuationByte(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

size_t characterCount(const std::string& text) {
    size_t count = 0;
    for (char byte : text)
        if (!isContinuationByte(byte)) ++count;
    return count;
}

// Control characters never belong in a name (a pasted tab or line break).
bool isControl(const std::string& character) {
    return character.size() == 1 && static_cast<unsigned char>(character[0]) < 0x20;
}

}  // namespace

NameEntry* NameEntry::create(const std::string& currentName, std::function<void(const std::string&)> answer) {
    // The given name passes the same filter as typed text, so an overlong one is cut before it is
    // first shown.
    auto* entry = new NameEntry(appendLimited("", currentName, kMaxCharacters), std::move(answer));
    if (!entry->init()) {
        entry->release();
        return nullptr;
    }
    entry->autorelease();
    return entry;
}

// Appends whole characters until the limit. With a limit of 3, "ab" plus tab, "c", "d" gives
// "abc": the tab is skipped without counting, "c" fills the last place and "d" ends the loop.
std::string NameEntry::appendLimited(const std::string& text, const std::string& typed, size_t maxCharacters) {
    std::string result = text;
    size_t count = characterCount(result);
    for (size_t start = 0; start < typed.size();) {
        size_t end = start + 1;
        while (end < typed.size() && isContinuationByte(typed[end])) ++end;
        std::string character = typed.substr(start, end - start);
        start = end;
        if (isControl(character)) continue;
        if (count >= maxCharacters) break;
        result += character;
        ++count;
    }
    return result;
}

std::string NameEntry::dropLastCharacter(const std::string& text) {
    if (text.empty()) return text;
    // Steps back to the character's first byte. For "aé" (61 C3 A9) end goes from 2 to 1, which
    // leaves "a".
    size_t end = text.size() - 1;
    while (end > 0 && isContinuationByte(text[end])) --end;
    return text.substr(0, end);
}

bool NameEntry::init() {
    if (!Layer::init()) return false;
    Widget* root = LayoutLoader::load(kLayout);
    if (root == nullptr) return false;
    UIGroup* group = UIGroup::create();
    group->setTouchPriority(kTouchPriority - 1);
    group->setFocusNavigation(false);  // typing owns the keys: Space is a letter, Enter is OK
    group->addWidget(root);
    addChild(group);
    Size visible = VisibleRect::size();
    // Centres the layout by its corner: a 400 x 200 root in an 800 x 480 view is placed at (200,
    // 140).
    root->setPosition(Vec2(visible.width / 2, visible.height / 2) - Vec2(root->getContentSize().width / 2,
                                                                          root->getContentSize().height / 2));
    // The divisors are the size at which the mask has scale 1; a 1280 x 720 view gives 1.6 and
    // 1.5.
    if (Widget* mask = seekNodeByName(root, "Image_Mask")) mask->setScale(visible.width / 800, visible.height / 480);
    nameLabel_ = dynamic_cast<Text*>(seekNodeByName(root, "Label_Name"));
    // A button missing from the layout is skipped, and its action then remains reachable by key
    // only.
    auto bind = [root](const char* name, std::function<void()> action) {
        Widget* button = seekNodeByName(root, name);
        if (button == nullptr) return;
        button->addTouchEventListener([action = std::move(action)](Ref*, Widget::TouchEventType type) {
            if (type == Widget::TouchEventType::Ended) action();
        });
    };
    bind("Button_Ok", [this] { accept(); });
    bind("Button_Cancel", [this] { cancel(); });
    showName();
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    setKeypadEnabled(true);
    return true;
}

void NameEntry::onEnter() {
    Layer::onEnter();
    KeyDispatcher::setTextInputActive(true);
}

void NameEntry::onExit() {
    KeyDispatcher::setTextInputActive(false);
    Layer::onExit();
}

bool NameEntry::onKeyPressed(KeyCode key) {
    switch (key) {
        case KeyCode::Enter: accept(); return true;
        case KeyCode::Back: cancel(); return true;
        case KeyCode::Backspace:
            name_ = dropLastCharacter(name_);
            showName();
            return true;
        // Letters arrive again as text; keep them from the scene below.
        default: return true;
    }
}

bool NameEntry::onTextInput(const std::string& text) {
    name_ = appendLimited(name_, text, kMaxCharacters);
    showName();
    return true;
}

void NameEntry::showName() {
    // A caret, so an empty entry still shows where typing goes.
    if (nameLabel_ != nullptr) nameLabel_->setString(name_ + "_");
}

void NameEntry::accept() {
    // Copied first because close() clears answer_. Calling it after closing lets the answer open
    // another entry without this one still on the scene.
    std::function<void(const std::string&)> answer = answer_;
    std::string name = name_;
    close();
    if (answer) answer(name);
}

void NameEntry::cancel() { close(); }

void NameEntry::close() {
    // A second accept in the same frame finds no answer, so the name is reported at most once.
    answer_ = nullptr;
    // Closing comes from inside the entry's own input handling: keep it alive to the end of the frame.
    retain();
    autorelease();
    removeFromParent();
}
