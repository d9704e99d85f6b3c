#pragma once

#include <map>
#include <string>

#include "data/DataLoader.h"
#include "data/TableFields.h"

// A table whose rows go into a map under one int field; a later row replaces an earlier one with
// the same key. Subclasses name the file, the fields and the key, then call loadData().
template <class Record>
class KeyedTableLoader : public DataLoader {
public:
    KeyedTableLoader(std::map<int, Record>& rows, const std::string& path, const TableFields<Record>& fields,
                     int Record::*key)
        : DataLoader(path), rows_(rows), fields_(fields), key_(key) {}

protected:
    void parseAttributes(const tinyxml2::XMLAttribute* attribute) override {
        Record record{};
        fields_.read(record, attribute);
        rows_[record.*key_] = record;
    }

private:
    std::map<int, Record>& rows_;
    const TableFields<Record>& fields_;
    int Record::*key_;
};
