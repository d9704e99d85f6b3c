#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>

#include <tinyxml2.h>

// The attributes of one table and where each goes in its record. Numbers use the XML library's
// conversions: leading digits count ("12.7" reads 12 as an int), anything else reads 0.
template <class Record>
class TableFields {
public:
    using Reader = std::function<void(Record&, const tinyxml2::XMLAttribute&)>;
    struct Field {
        const char* name;
        Reader read;
    };

    TableFields(std::initializer_list<Field> fields) {
        for (const Field& field : fields) add(field);
    }
    // The name must outlive the table (a literal or a static string).
    void add(const Field& field) { readers_.emplace(field.name, field.read); }

    // Stores every known attribute of the row, in file order; unknown ones are ignored.
    void read(Record& record, const tinyxml2::XMLAttribute* attribute) const {
        for (; attribute; attribute = attribute->Next()) {
            auto found = readers_.find(attribute->Name());
            if (found != readers_.end()) found->second(record, *attribute);
        }
    }

    static Field integer(const char* name, int Record::*member) {
        return {name, [member](Record& r, const tinyxml2::XMLAttribute& a) { r.*member = a.IntValue(); }};
    }
    static Field real(const char* name, float Record::*member) {
        return {name, [member](Record& r, const tinyxml2::XMLAttribute& a) { r.*member = a.FloatValue(); }};
    }
    // Read as an integer, kept as a float (damage and hit points are whole numbers in the tables).
    static Field integerAsReal(const char* name, float Record::*member) {
        return {name, [member](Record& r, const tinyxml2::XMLAttribute& a) {
                    r.*member = static_cast<float>(a.IntValue());
                }};
    }
    static Field text(const char* name, std::string Record::*member) {
        return {name, [member](Record& r, const tinyxml2::XMLAttribute& a) { r.*member = a.Value(); }};
    }

private:
    std::unordered_map<std::string_view, Reader> readers_;
};
