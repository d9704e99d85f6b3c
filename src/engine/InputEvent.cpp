/*
 * Builds input events and converts them to and from the one-line text used in recordings. The
 * factory functions fill in the fields that suit each kind and leave the frame at 0, to be stamped
 * later. toLine writes the frame, a word for the kind and then its fields, and fromLine reads them
 * back in the same order. Both directions share the name tables, so a field added to one
 * direction, or moved, needs the same change in the other.
 */
#include "engine/InputEvent.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <vector>

namespace {

// Pairs an enum value with its word in a recording. nameOf searches such a table by code and
// codeOf by name.
template <typename Code>
struct Named {
    Code code;
    const char* name;
};

const Named<TouchPhase> kPhases[] = {
    {TouchPhase::Began, "began"}, {TouchPhase::Moved, "moved"},
    {TouchPhase::Ended, "ended"}, {TouchPhase::Cancelled, "cancelled"},
};

// These words are part of the file format: after renaming one, recordings that hold the old word
// no longer load.
const Named<ControllerButton> kButtons[] = {
    {ControllerButton::A, "A"},
    {ControllerButton::B, "B"},
    {ControllerButton::X, "X"},
    {ControllerButton::Y, "Y"},
    {ControllerButton::Back, "Back"},
    {ControllerButton::Start, "Start"},
    {ControllerButton::Guide, "Guide"},
    {ControllerButton::LeftStick, "LeftStick"},
    {ControllerButton::RightStick, "RightStick"},
    {ControllerButton::LeftShoulder, "LeftShoulder"},
    {ControllerButton::RightShoulder, "RightShoulder"},
    {ControllerButton::DpadUp, "DpadUp"},
    {ControllerButton::DpadDown, "DpadDown"},
    {ControllerButton::DpadLeft, "DpadLeft"},
    {ControllerButton::DpadRight, "DpadRight"},
    {ControllerButton::Other, "Other"},
};

const Named<ControllerAxis> kAxes[] = {
    {ControllerAxis::LeftX, "LeftX"},   {ControllerAxis::LeftY, "LeftY"},
    {ControllerAxis::RightX, "RightX"}, {ControllerAxis::RightY, "RightY"},
    {ControllerAxis::TriggerLeft, "TriggerLeft"}, {ControllerAxis::TriggerRight, "TriggerRight"},
};

// The list is built on the first call and then shared. The letters and digits are added by
// arithmetic, which relies on KeyCode having A to Z, and Num0 to the digit nine, as consecutive
// values.
const std::vector<Named<KeyCode>>& keyNames() {
    static const std::vector<Named<KeyCode>> names = [] {
        std::vector<Named<KeyCode>> list = {
            {KeyCode::Unknown, "Unknown"}, {KeyCode::Back, "Back"},     {KeyCode::Menu, "Menu"},
            {KeyCode::Enter, "Enter"},     {KeyCode::Space, "Space"},   {KeyCode::Tab, "Tab"},
            {KeyCode::Backspace, "Backspace"},
            {KeyCode::Left, "Left"},       {KeyCode::Right, "Right"},   {KeyCode::Up, "Up"},
            {KeyCode::Down, "Down"},       {KeyCode::NavUp, "NavUp"},   {KeyCode::NavDown, "NavDown"},
            {KeyCode::NavLeft, "NavLeft"}, {KeyCode::NavRight, "NavRight"},
        };
        static const char* const letters[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                              "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};
        // For example, i = 2 pairs the value two past KeyCode::A with "C".
        for (int i = 0; i < 26; ++i) list.push_back({KeyCode(int(KeyCode::A) + i), letters[i]});
        static const char* const digits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
        for (int i = 0; i < 10; ++i) list.push_back({KeyCode(int(KeyCode::Num0) + i), digits[i]});
        return list;
    }();
    return names;
}

// A linear search that returns the first match. A code missing from the table becomes "?", which
// no table lists, so codeOf refuses a line written with it.
template <typename Code, typename Table>
const char* nameOf(Code code, const Table& table) {
    for (const auto& entry : table)
        if (entry.code == code) return entry.name;
    return "?";
}

// Code can't be deduced from the arguments, so callers have to name it. The match is exact,
// including case, and code keeps its old value when nothing matches.
template <typename Code, typename Table>
bool codeOf(const std::string& name, const Table& table, int& code) {
    for (const auto& entry : table) {
        if (name != entry.name) continue;
        code = int(entry.code);
        return true;
    }
    return false;
}

// Takes just the two words toLine writes; with any other word, pressed is left as it was.
bool readPressed(const std::string& word, bool& pressed) {
    if (word != "down" && word != "up") return false;
    pressed = word == "down";
    return true;
}

// Typed text as one word: bytes other than letters and digits as %XX.
std::string escaped(const std::string& text) {
    std::string word;
    // The bytes are read as unsigned because isalnum is undefined for negative values, which UTF-8
    // bytes from 0x80 up would be where char is signed.
    for (unsigned char c : text) {
        if (std::isalnum(c)) {
            word += char(c);
        } else {
            // Room for the percent sign, two digits and the closing zero. A space becomes %20, so
            // the text stays one word for the stream that reads it back.
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            word += hex;
        }
    }
    return word;
}

// The reverse of escaped. It fails on a broken escape, and also on an empty result, so a text
// event must carry at least one byte. After a failure, text may hold the part decoded so far.
bool unescaped(const std::string& word, std::string& text) {
    text.clear();
    for (size_t i = 0; i < word.size(); ++i) {
        if (word[i] != '%') {
            text += word[i];
            continue;
        }
        // Both digits must exist before they are read: in "%4", i + 2 is 2 and so is the size, so
        // it is refused, while "%41" passes and gives "A". The digit check also keeps stoi from
        // throwing.
        if (i + 2 >= word.size() || !std::isxdigit((unsigned char)word[i + 1]) || !std::isxdigit((unsigned char)word[i + 2]))
            return false;
        text += char(std::stoi(word.substr(i + 1, 2), nullptr, 16));
        // Moves to the second digit; the loop's own step then goes past it.
        i += 2;
    }
    return !text.empty();
}

// Nine significant digits are enough for a finite float to read back as the same value, so a
// replay gets the recorded coordinates. For example, 0.1f is written as 0.100000001.
std::string number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

}  // namespace

// The values follow the order of the struct's fields: frame, kind, device, code, pressed, point,
// text. Reordering the fields in the header would break all these initializers.
InputEvent InputEvent::touch(int id, Vec2 point, TouchPhase phase) {
    return {0, Kind::Touch, id, int(phase), false, point, ""};
}

InputEvent InputEvent::key(KeyCode key, bool pressed) { return {0, Kind::Key, 0, int(key), pressed, Vec2(), ""}; }

InputEvent InputEvent::typed(const std::string& text) { return {0, Kind::Text, 0, 0, false, Vec2(), text}; }

InputEvent InputEvent::button(int controller, ControllerButton button, bool pressed) {
    return {0, Kind::Button, controller, int(button), pressed, Vec2(), ""};
}

InputEvent InputEvent::axis(int controller, ControllerAxis axis, float value) {
    return {0, Kind::Axis, controller, int(axis), false, Vec2(value, 0), ""};
}

InputEvent InputEvent::resize(Size pixels) {
    return {0, Kind::Resize, 0, 0, false, Vec2(pixels.width, pixels.height), ""};
}

InputEvent InputEvent::lifecycle(bool foreground) {
    return {0, foreground ? Kind::Foreground : Kind::Background, 0, 0, false, Vec2(), ""};
}

// For example, touch 0 beginning at (100, 50.5) before frame 12 gives "12 touch 0 began 100 50.5".
// There is no line break at the end; the recorder adds it.
std::string InputEvent::toLine() const {
    std::string line = std::to_string(frame) + " ";
    const char* pressWord = pressed ? "down" : "up";
    switch (kind) {
        case Kind::Touch:
            return line + "touch " + std::to_string(device) + " " + nameOf(TouchPhase(code), kPhases) + " " +
                   number(point.x) + " " + number(point.y);
        case Kind::Key: return line + "key " + nameOf(KeyCode(code), keyNames()) + " " + pressWord;
        case Kind::Text: return line + "text " + escaped(text);
        case Kind::Button:
            return line + "button " + std::to_string(device) + " " + nameOf(ControllerButton(code), kButtons) + " " +
                   pressWord;
        case Kind::Axis:
            return line + "axis " + std::to_string(device) + " " + nameOf(ControllerAxis(code), kAxes) + " " +
                   number(point.x);
        case Kind::Resize: return line + "resize " + number(point.x) + " " + number(point.y);
        case Kind::Background: return line + "background";
        case Kind::Foreground: return line + "foreground";
        case Kind::End: return line + "end";
    }
    // Every listed kind returns inside the switch, so this is reached only by a value outside the
    // enum.
    return line;
}

// Reads the frame and the kind word first, then the fields for that kind. Each branch sets ok only
// if all its words were present and valid, and one check at the end turns a failure into the error
// text.
std::optional<InputEvent> InputEvent::fromLine(const std::string& line, std::string& error) {
    std::istringstream words(line);
    InputEvent event;
    std::string kind;
    if (!(words >> event.frame >> kind) || event.frame < 0) {
        error = "expected a frame number and an event";
        return std::nullopt;
    }
    std::string name, state;
    bool ok = false;
    if (kind == "touch") {
        event.kind = Kind::Touch;
        // The name is looked up only after all the words have been read, since && stops at the
        // first failure.
        ok = words >> event.device >> name >> event.point.x >> event.point.y && codeOf<TouchPhase>(name, kPhases, event.code);
    } else if (kind == "key") {
        event.kind = Kind::Key;
        ok = words >> name >> state && codeOf<KeyCode>(name, keyNames(), event.code) && readPressed(state, event.pressed);
    } else if (kind == "text") {
        event.kind = Kind::Text;
        ok = words >> name && unescaped(name, event.text);
    } else if (kind == "button") {
        event.kind = Kind::Button;
        ok = words >> event.device >> name >> state && codeOf<ControllerButton>(name, kButtons, event.code) &&
             readPressed(state, event.pressed);
    } else if (kind == "axis") {
        event.kind = Kind::Axis;
        // Axis values must lie from -1 to 1, the range InputRouter produces; "1.2" makes the line
        // malformed.
        ok = words >> event.device >> name >> event.point.x && codeOf<ControllerAxis>(name, kAxes, event.code) &&
             std::fabs(event.point.x) <= 1;
    } else if (kind == "resize") {
        event.kind = Kind::Resize;
        // A frame size below one pixel either way is refused.
        ok = words >> event.point.x >> event.point.y && event.point.x >= 1 && event.point.y >= 1;
    } else if (kind == "background" || kind == "foreground" || kind == "end") {
        event.kind = kind == "end" ? Kind::End : kind == "background" ? Kind::Background : Kind::Foreground;
        ok = true;
    } else {
        error = "unknown event '" + kind + "'";
        return std::nullopt;
    }
    std::string rest;
    // A leftover word is an error too, so "5 end now" is refused, while trailing spaces do no
    // harm.
    if (!ok || (words >> rest)) {
        error = "malformed " + kind + " event";
        return std::nullopt;
    }
    return event;
}
