#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// One value of an XML property list: a string, integer, real or boolean leaf, an array, or a
// dictionary whose keys keep the order they were first set in (so files come out in a fixed order).
class PropertyList {
public:
    enum class Type { String, Integer, Real, Boolean, Array, Dictionary };
    using Entry = std::pair<std::string, PropertyList>;

    PropertyList() = default;  // an empty string
    static PropertyList string(std::string text);
    static PropertyList integer(int64_t value);
    static PropertyList real(double value);
    static PropertyList boolean(bool value);
    static PropertyList array();
    static PropertyList dictionary();

    Type type() const { return type_; }
    bool isString() const { return type_ == Type::String; }
    bool isArray() const { return type_ == Type::Array; }
    bool isDictionary() const { return type_ == Type::Dictionary; }

    // Leaves, read as the asked kind: numbers and booleans convert into each other, a string reads
    // as its leading number ("12abc" is 12), as "true"/"yes"/non-zero for a boolean.
    std::string asString() const;
    // Numbers past the range are clamped to its ends (a real of 1e30 reads as the largest one).
    int64_t asInteger() const;
    int asInt() const;
    double asReal() const;
    bool asBoolean() const;

    // Arrays.
    void append(PropertyList value);
    const std::vector<PropertyList>& items() const { return items_; }

    // Dictionaries. set() keeps the key's place when it is already there.
    void set(const std::string& key, PropertyList value);
    const PropertyList* find(const std::string& key) const;
    bool erase(const std::string& key);
    const std::vector<Entry>& entries() const { return entries_; }

    // Number of items or entries; 0 for leaves.
    size_t size() const { return isArray() ? items_.size() : entries_.size(); }

    // Parses an XML property list ("<plist>" around one value; a bare root value is accepted too).
    // Nothing when the text is not one; *error then says why.
    static std::optional<PropertyList> read(const std::string& bytes, std::string* error = nullptr);
    // The value as an XML property list document.
    static std::string write(const PropertyList& value);

private:
    Type type_ = Type::String;
    std::string text_;
    int64_t integer_ = 0;
    double real_ = 0;
    std::vector<PropertyList> items_;
    std::vector<Entry> entries_;
};
