/*
 * Turns layout XML into a tree of widget descriptions, checking it against fixed tables on the
 * way. parse checks the outer frame, then parseWidget walks the elements recursively, looking up
 * each attribute's kind and letting checkValue judge its text. Values are stored as the original
 * strings; the accessors text, number, flag and color convert them on request and return the
 * caller's fallback when the attribute is absent. The first problem stops the parse with a
 * message.
 */
#include "engine/LayoutDescription.h"

#include <tinyxml2.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <unordered_map>

namespace {

// Chooses the test checkValue applies to an attribute. A new attribute needs an entry with its
// kind in one of the tables below, or parseWidget rejects it as unknown.
enum class Kind { Text, Number, Flag, Color };

using AttributeTable = std::unordered_map<std::string, Kind>;

const AttributeTable& commonAttributes() {
    static const AttributeTable table = {
        {"type", Kind::Text},      {"name", Kind::Text},        {"tag", Kind::Number},
        {"x", Kind::Number},       {"y", Kind::Number},         {"width", Kind::Number},
        {"height", Kind::Number},  {"anchorX", Kind::Number},   {"anchorY", Kind::Number},
        {"scaleX", Kind::Number},  {"scaleY", Kind::Number},    {"rotation", Kind::Number},
        {"z", Kind::Number},       {"visible", Kind::Flag},     {"opacity", Kind::Number},
        {"color", Kind::Color},    {"touchable", Kind::Flag},   {"enabled", Kind::Flag},
        {"bright", Kind::Flag},
    };
    return table;
}

// What each widget type adds to the common attributes.
const std::unordered_map<std::string, AttributeTable>& typeAttributes() {
    // Shared by Panel and ListView. It stands before the main table because that table copies it
    // while being built.
    static const AttributeTable background = {
        {"backgroundColor", Kind::Color}, {"backgroundOpacity", Kind::Number},
        {"backgroundImage", Kind::Text},  {"imageSource", Kind::Text},
        {"clip", Kind::Flag},
    };
    static const std::unordered_map<std::string, AttributeTable> table = {
        {"Node", {}},
        {"Panel", background},
        {"Button",
         {{"normal", Kind::Text}, {"pressed", Kind::Text}, {"disabled", Kind::Text}, {"imageSource", Kind::Text},
          {"normalColor", Kind::Color}, {"pressedColor", Kind::Color}, {"disabledColor", Kind::Color},
          {"title", Kind::Text}, {"titleFont", Kind::Text}, {"titleFontSize", Kind::Number},
          {"titleColor", Kind::Color}}},
        {"Text",
         {{"text", Kind::Text}, {"font", Kind::Text}, {"fontSize", Kind::Number}, {"align", Kind::Text},
          {"wrap", Kind::Flag}}},
        {"TextAtlas",
         {{"text", Kind::Text}, {"charMap", Kind::Text}, {"itemWidth", Kind::Number}, {"itemHeight", Kind::Number},
          {"startChar", Kind::Text}}},
        {"ImageView", {{"image", Kind::Text}, {"imageSource", Kind::Text}}},
        {"LoadingBar",
         {{"image", Kind::Text}, {"imageSource", Kind::Text}, {"direction", Kind::Text}, {"percent", Kind::Number},
          {"barColor", Kind::Color}}},
        {"ListView",
         [] {
             // Works on a copy, so the two additions do not become attributes of Panel.
             AttributeTable list = background;
             list["direction"] = Kind::Text;
             list["itemsMargin"] = Kind::Number;
             return list;
         }()},
    };
    return table;
}

// The allowed words of the text attributes that take one ("Type.attribute" where they differ by type).
const std::unordered_map<std::string, std::set<std::string>>& choices() {
    static const std::unordered_map<std::string, std::set<std::string>> table = {
        {"imageSource", {"file", "frame"}},
        {"align", {"left", "center", "right"}},
        {"LoadingBar.direction", {"left", "right"}},
        {"ListView.direction", {"vertical", "horizontal"}},
    };
    return table;
}

// The entry for the type wins over the general one: a LoadingBar's direction finds
// "LoadingBar.direction", while a Button's imageSource falls through to "imageSource". Null means
// that any text is allowed.
const std::set<std::string>* choicesFor(const std::string& type, const std::string& name) {
    auto found = choices().find(type + "." + name);
    if (found == choices().end()) found = choices().find(name);
    return found == choices().end() ? nullptr : &found->second;
}

bool isNumber(const char* text) {
    char* end = nullptr;
    double value = std::strtod(text, &end);
    // The whole text must be used up: "12px" stops at 'p' and fails, and an empty text fails
    // because nothing was read. The last test rejects "inf", "nan" and overflow such as "1e999",
    // which strtod accepts.
    return end != text && *end == '\0' && std::isfinite(value);
}

// Both ends are allowed values.
struct NumberRange {
    double lowest;
    double highest;
};

// Numbers beyond these are no layout of ours: far past any map, or sizes a texture or a font could
// never be made at (and floats the widget code cannot turn into ints).
NumberRange rangeOf(const std::string& name) {
    constexpr double kMaxSize = 16384;
    static const std::unordered_map<std::string, NumberRange> ranges = {
        {"width", {0, kMaxSize}},       {"height", {0, kMaxSize}},        {"itemWidth", {0, kMaxSize}},
        {"itemHeight", {0, kMaxSize}},  {"itemsMargin", {0, kMaxSize}},   {"fontSize", {1, 512}},
        {"titleFontSize", {1, 512}},    {"opacity", {0, 255}},            {"backgroundOpacity", {0, 255}},
        {"percent", {0, 100}},          {"anchorX", {-16, 16}},           {"anchorY", {-16, 16}},
        {"scaleX", {-1000, 1000}},      {"scaleY", {-1000, 1000}},
    };
    auto found = ranges.find(name);
    // Names without an entry, such as x, y, z, tag and rotation, get a million either way.
    return found == ranges.end() ? NumberRange{-1e6, 1e6} : found->second;
}

std::string numberText(double value) {
    char text[32];
    // %g drops trailing zeros, so a limit reads 16384 and not 16384.000000; a million appears as
    // 1e+06.
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// Leaves out unchanged on failure, which the color accessor relies on to keep its fallback.
bool parseColor(const std::string& text, Color3B& out) {
    if (text.size() != 7 || text[0] != '#') return false;
    // Each digit is checked first because strtoul would also take a sign or leading spaces, and
    // stop quietly at a bad character.
    for (size_t i = 1; i < 7; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    unsigned long value = std::strtoul(text.c_str() + 1, nullptr, 16);
    // The casts keep the low 8 bits of each shift: #ff8000 gives 255, then 0xff80 cut to 128, then
    // 0.
    out = {uint8_t(value >> 16), uint8_t(value >> 8), uint8_t(value)};
    return true;
}

bool isFlag(const std::string& text) { return text == "true" || text == "false"; }

// problem must come in empty, since the result is read from it. The texts are worded to follow the
// attribute in parseWidget's message, as in: attribute opacity="300" is out of range (0 to 255).
bool checkValue(const std::string& type, const std::string& name, Kind kind, const char* value,
                std::string& problem) {
    Color3B unused;
    switch (kind) {
        case Kind::Number: {
            NumberRange range = rangeOf(name);
            if (!isNumber(value))
                problem = "is not a number";
            else if (double number = std::strtod(value, nullptr); number < range.lowest || number > range.highest)
                problem = "is out of range (" + numberText(range.lowest) + " to " + numberText(range.highest) + ")";
            break;
        }
        case Kind::Flag:
            if (!isFlag(value)) problem = "must be true or false";
            break;
        case Kind::Color:
            if (!parseColor(value, unused)) problem = "must be a colour written #rrggbb";
            break;
        case Kind::Text:
            // Text without a word list passes unchecked. The words come from a set, so the message
            // lists them alphabetically.
            if (const auto* allowed = choicesFor(type, name); allowed && !allowed->count(value)) {
                problem = "is not one of:";
                for (const auto& word : *allowed) problem += " " + word;
            }
            break;
    }
    return problem.empty();
}

// Fills out from one element and its descendants. On failure out may be half filled and error
// names the line of the widget at fault, which can be a nested one.
bool parseWidget(const tinyxml2::XMLElement* element, LayoutDescription& out, std::string& error) {
    out.line = element->GetLineNum();
    std::string where = "line " + std::to_string(out.line) + ": ";
    if (std::string(element->Name()) != "widget") {
        error = where + "expected <widget>, found <" + element->Name() + ">";
        return false;
    }
    const char* type = element->Attribute("type");
    // A missing type is looked up as an empty name, which no entry has, so type is not null once
    // this test is passed.
    auto typeTable = typeAttributes().find(type ? type : "");
    if (typeTable == typeAttributes().end()) {
        error = where + "unknown widget type '" + (type ? type : "") + "'";
        return false;
    }
    out.type = type;
    for (const tinyxml2::XMLAttribute* a = element->FirstAttribute(); a; a = a->Next()) {
        std::string name = a->Name();
        // Common attributes are tried first, so a type's own table cannot give one of their names
        // another kind. The type attribute itself is found here too and ends up among the stored
        // attributes.
        auto kind = commonAttributes().find(name);
        if (kind == commonAttributes().end()) {
            kind = typeTable->second.find(name);
            if (kind == typeTable->second.end()) {
                error = where + "a " + out.type + " has no attribute '" + name + "'";
                return false;
            }
        }
        std::string problem;
        if (!checkValue(out.type, name, kind->second, a->Value(), problem)) {
            error = where + "attribute " + name + "=\"" + a->Value() + "\" " + problem;
            return false;
        }
        out.attributes[name] = a->Value();
    }
    for (auto* child = element->FirstChildElement(); child; child = child->NextSiblingElement()) {
        // The child is added before it is parsed and filled in place. The recursive call adds only
        // to the child's own list, so the reference to it stays valid.
        out.children.emplace_back();
        if (!parseWidget(child, out.children.back(), error)) return false;
    }
    return true;
}

}  // namespace

std::string LayoutDescription::text(const std::string& name, const std::string& fallback) const {
    auto found = attributes.find(name);
    return found == attributes.end() ? fallback : found->second;
}

float LayoutDescription::number(const std::string& name, float fallback) const {
    auto found = attributes.find(name);
    // Needs no error check for parsed layouts: isNumber has already accepted the text. The range
    // was tested there as well, but a fallback is returned as given.
    return found == attributes.end() ? fallback : std::strtof(found->second.c_str(), nullptr);
}

bool LayoutDescription::flag(const std::string& name, bool fallback) const {
    auto found = attributes.find(name);
    // Anything other than "true" reads as false; parse lets through only the two words.
    return found == attributes.end() ? fallback : found->second == "true";
}

Color3B LayoutDescription::color(const std::string& name, Color3B fallback) const {
    auto found = attributes.find(name);
    Color3B result = fallback;
    if (found != attributes.end()) parseColor(found->second, result);
    return result;
}

// Returns false with the reason in error and leaves root as it was; on success error is not
// touched.
bool LayoutDescription::parse(const std::string& xml, LayoutDescription& root, std::string& error) {
    tinyxml2::XMLDocument document;
    if (document.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) {
        error = std::string("not well-formed XML (") + document.ErrorStr() + ")";
        return false;
    }
    const tinyxml2::XMLElement* layout = document.RootElement();
    if (!layout || std::string(layout->Name()) != "layout") {
        error = "the top element must be <layout>";
        return false;
    }
    // Only elements count here, so comments before or after the widget do no harm.
    const tinyxml2::XMLElement* top = layout->FirstChildElement();
    if (!top) {
        error = "the layout holds no widget";
        return false;
    }
    if (top->NextSiblingElement()) {
        // The line reported is that of the second widget, the first one too many.
        error = "line " + std::to_string(top->NextSiblingElement()->GetLineNum()) +
                ": a layout has exactly one root widget";
        return false;
    }
    // Built aside and moved over at the end, so a failure deep in the tree cannot leave root with
    // half a layout.
    LayoutDescription parsed;
    if (!parseWidget(top, parsed, error)) return false;
    root = std::move(parsed);
    return true;
}
