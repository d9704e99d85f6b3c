/*
 * Turns XML property lists into PropertyList trees and back, and gives the tree its conversions
 * and its array and dictionary edits. Reading parses the text with tinyxml2, steps inside a plist
 * wrapper if there is one, then has Reader build the tree recursively; the first failure anywhere
 * gives up the whole result and carries one message out. Writing walks a tree the other way,
 * adding elements to a document that is then printed. A value's type_ decides which of its fields
 * counts, and booleans share integer_ with integers.
 */
#include "engine/PropertyList.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

using tinyxml2::XMLElement;

// Far deeper than any file of ours; stops hostile nesting before it eats the stack.
constexpr int maxDepth = 64;

// Null or all-blank text gives "". For " 42\n" first is 1 and last is 2, so substr(1, 2) gives
// "42".
std::string trimmed(const char* text) {
    std::string value = text ? text : "";
    size_t first = value.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    size_t last = value.find_last_not_of(" \t\r\n");
    return value.substr(first, last - first + 1);
}

// Strict, unlike asInteger(): the whole text must be decimal digits with an optional minus. Empty
// text, "12abc", "+5" and numbers past 64 bits all give nothing.
std::optional<int64_t> parseInteger(const std::string& text) {
    int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [stop, failure] = std::from_chars(text.data(), end, value);
    if (failure != std::errc() || stop != end) return std::nullopt;
    return value;
}

std::optional<double> parseReal(const std::string& text) {
    // With no digits strtod leaves stop at the start, here also the terminator, so empty text
    // would pass the check below as 0.
    if (text.empty()) return std::nullopt;
    // strtod sets errno on a range error but never clears it, so an older ERANGE would reject a
    // good number.
    errno = 0;
    char* stop = nullptr;
    double value = std::strtod(text.c_str(), &stop);
    if (errno == ERANGE || *stop != '\0') return std::nullopt;
    return value;
}

// Infinities and NaN get words that parseReal takes back, since strtod knows them. Other numbers
// get the shortest digits that read back as the same double (0.1 gives "0.1"), at most 24
// characters, so the buffer holds them.
std::string realText(double value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0 ? "+infinity" : "-infinity";
    char buffer[32];
    auto [stop, failure] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return failure == std::errc() ? std::string(buffer, stop) : "0";
}

class Reader {
public:
    std::optional<PropertyList> value(const XMLElement& element, int depth) {
        // The root value has depth 0 and each array or dictionary adds one, so depth 64 still
        // reads and 65 fails.
        if (depth > maxDepth) return fail("nesting too deep");
        const char* name = element.Name();
        std::string text = trimmed(element.GetText());
        // Strings keep their own blanks, so this takes the raw text, not the trimmed copy.
        if (std::strcmp(name, "string") == 0) return PropertyList::string(element.GetText() ? element.GetText() : "");
        if (std::strcmp(name, "true") == 0) return PropertyList::boolean(true);
        if (std::strcmp(name, "false") == 0) return PropertyList::boolean(false);
        if (std::strcmp(name, "integer") == 0) {
            auto number = parseInteger(text);
            return number ? std::optional(PropertyList::integer(*number)) : fail("bad integer \"" + text + "\"", element);
        }
        if (std::strcmp(name, "real") == 0) {
            auto number = parseReal(text);
            return number ? std::optional(PropertyList::real(*number)) : fail("bad real \"" + text + "\"", element);
        }
        if (std::strcmp(name, "array") == 0) return array(element, depth);
        if (std::strcmp(name, "dict") == 0) return dictionary(element, depth);
        return fail(std::string("unknown element <") + name + ">", element);
    }

    // Set by fail() where the trouble is found; the callers above only pass the nullopt on, so the
    // innermost message survives.
    std::string error;

private:
    std::optional<PropertyList> array(const XMLElement& element, int depth) {
        PropertyList result = PropertyList::array();
        for (const XMLElement* child = element.FirstChildElement(); child; child = child->NextSiblingElement()) {
            auto item = value(*child, depth + 1);
            if (!item) return std::nullopt;
            result.append(std::move(*item));
        }
        return result;
    }

    // Keys and values are siblings, taken two at a time: child is left on the value, and the
    // loop's own step moves to the next key. A repeated key keeps its first place and takes the
    // last value, as set() does.
    std::optional<PropertyList> dictionary(const XMLElement& element, int depth) {
        PropertyList result = PropertyList::dictionary();
        for (const XMLElement* child = element.FirstChildElement(); child; child = child->NextSiblingElement()) {
            if (std::strcmp(child->Name(), "key") != 0) return fail("value without <key>", *child);
            const XMLElement* valueElement = child->NextSiblingElement();
            if (!valueElement) return fail("key without value", *child);
            auto entry = value(*valueElement, depth + 1);
            if (!entry) return std::nullopt;
            result.set(child->GetText() ? child->GetText() : "", std::move(*entry));
            child = valueElement;
        }
        return result;
    }

    // Returning nullopt_t lets one call serve as the failing result of any function here that
    // returns an optional.
    std::nullopt_t fail(const std::string& why) {
        error = why;
        return std::nullopt;
    }
    std::nullopt_t fail(const std::string& why, const XMLElement& where) {
        return fail(why + " on line " + std::to_string(where.GetLineNum()));
    }
};

// Appends value to parent as its last child, then recurses with the new element as parent. Nodes
// must come from document, which owns them.
void writeValue(tinyxml2::XMLDocument& document, tinyxml2::XMLNode& parent, const PropertyList& value) {
    auto leaf = [&](const char* name, const std::string& text) {
        XMLElement* element = document.NewElement(name);
        if (!text.empty()) element->SetText(text.c_str());
        parent.InsertEndChild(element);
        return element;
    };
    switch (value.type()) {
        case PropertyList::Type::String: leaf("string", value.asString()); break;
        case PropertyList::Type::Integer: leaf("integer", std::to_string(value.asInteger())); break;
        case PropertyList::Type::Real: leaf("real", realText(value.asReal())); break;
        case PropertyList::Type::Boolean: leaf(value.asBoolean() ? "true" : "false", ""); break;
        case PropertyList::Type::Array: {
            XMLElement* array = leaf("array", "");
            for (const auto& item : value.items()) writeValue(document, *array, item);
            break;
        }
        case PropertyList::Type::Dictionary: {
            XMLElement* dict = leaf("dict", "");
            for (const auto& [key, entry] : value.entries()) {
                // The key goes in just before its value, the pairing dictionary() expects.
                XMLElement* keyElement = document.NewElement("key");
                keyElement->SetText(key.c_str());
                dict->InsertEndChild(keyElement);
                writeValue(document, *dict, entry);
            }
            break;
        }
    }
}

}  // namespace

PropertyList PropertyList::string(std::string text) {
    PropertyList value;
    value.text_ = std::move(text);
    return value;
}

PropertyList PropertyList::integer(int64_t number) {
    PropertyList value;
    value.type_ = Type::Integer;
    value.integer_ = number;
    return value;
}

PropertyList PropertyList::real(double number) {
    PropertyList value;
    value.type_ = Type::Real;
    value.real_ = number;
    return value;
}

PropertyList PropertyList::boolean(bool flag) {
    PropertyList value;
    value.type_ = Type::Boolean;
    value.integer_ = flag ? 1 : 0;
    return value;
}

PropertyList PropertyList::array() {
    PropertyList value;
    value.type_ = Type::Array;
    return value;
}

PropertyList PropertyList::dictionary() {
    PropertyList value;
    value.type_ = Type::Dictionary;
    return value;
}

std::string PropertyList::asString() const {
    switch (type_) {
        case Type::String: return text_;
        case Type::Integer: return std::to_string(integer_);
        case Type::Real: return realText(real_);
        case Type::Boolean: return integer_ ? "true" : "false";
        default: return "";
    }
}

// Never fails: arrays and dictionaries give 0, as does a string without a leading number. Reals
// lose their fraction towards zero, so -2.7 gives -2.
int64_t PropertyList::asInteger() const {
    switch (type_) {
        case Type::String: return std::strtoll(text_.c_str(), nullptr, 10);
        case Type::Integer:
        case Type::Boolean: return integer_;
        case Type::Real: {
            // Beyond the range a cast would be undefined: the nearest integer there is.
            if (std::isnan(real_)) return 0;
            constexpr double kLimit = 9223372036854775807.0;  // 2^63, the first double past the range
            if (real_ >= kLimit) return std::numeric_limits<int64_t>::max();
            if (real_ <= -kLimit) return std::numeric_limits<int64_t>::min();
            return int64_t(real_);
        }
        default: return 0;
    }
}

int PropertyList::asInt() const {
    // Clamped while still 64 bits wide: 3000000000 becomes 2147483647 where int has 32 bits,
    // instead of wrapping.
    return int(std::clamp<int64_t>(asInteger(), std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

double PropertyList::asReal() const {
    switch (type_) {
        case Type::String: return std::strtod(text_.c_str(), nullptr);
        case Type::Integer:
        case Type::Boolean: return double(integer_);
        case Type::Real: return real_;
        default: return 0;
    }
}

bool PropertyList::asBoolean() const {
    // The words match exactly, so "TRUE" falls through to its leading number, 0, and is false.
    if (type_ == Type::String) return text_ == "true" || text_ == "yes" || asInteger() != 0;
    return asReal() != 0;
}

void PropertyList::append(PropertyList value) { items_.push_back(std::move(value)); }

// A linear search that keeps keys unique, which lets find() and erase() stop at the first match.
void PropertyList::set(const std::string& key, PropertyList value) {
    for (auto& [existing, slot] : entries_) {
        if (existing == key) {
            slot = std::move(value);
            return;
        }
    }
    entries_.emplace_back(key, std::move(value));
}

// The pointer leads into entries_: adding a key or erasing one may leave it dangling.
const PropertyList* PropertyList::find(const std::string& key) const {
    for (const auto& [existing, slot] : entries_)
        if (existing == key) return &slot;
    return nullptr;
}

bool PropertyList::erase(const std::string& key) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->first == key) {
            entries_.erase(it);
            return true;
        }
    }
    return false;
}

std::optional<PropertyList> PropertyList::read(const std::string& bytes, std::string* error) {
    auto failed = [&](const std::string& why) -> std::optional<PropertyList> {
        if (error) *error = why;
        return std::nullopt;
    };
    tinyxml2::XMLDocument document;
    if (document.Parse(bytes.data(), bytes.size()) != tinyxml2::XML_SUCCESS)
        return failed(std::string("not XML: ") + document.ErrorStr());
    const XMLElement* root = document.RootElement();
    // A document holding only comments, say, parses well yet has no root element.
    if (!root) return failed("empty document");
    if (std::strcmp(root->Name(), "plist") == 0) {
        root = root->FirstChildElement();
        if (!root) return failed("empty <plist>");
    }
    Reader reader;
    auto value = reader.value(*root, 0);
    if (!value) return failed(reader.error);
    return value;
}

std::string PropertyList::write(const PropertyList& value) {
    tinyxml2::XMLDocument document;
    document.InsertEndChild(document.NewDeclaration("xml version=\"1.0\" encoding=\"UTF-8\""));
    document.InsertEndChild(document.NewUnknown(
        "DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\""));
    XMLElement* plist = document.NewElement("plist");
    plist->SetAttribute("version", "1.0");
    document.InsertEndChild(plist);
    writeValue(document, *plist, value);
    tinyxml2::XMLPrinter printer;
    document.Print(&printer);
    // CStrSize() counts the terminating zero, which must not end up in the string.
    return std::string(printer.CStr(), size_t(printer.CStrSize() > 0 ? printer.CStrSize() - 1 : 0));
}
