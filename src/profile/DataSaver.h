#pragma once

#include <map>
#include <string>

#include "profile/BinaryStream.h"

// Base of the small binary saves in the writable directory: the file name, the encoding of ints,
// strings and int maps, and loading and saving the whole file.
class DataSaver {
public:
    explicit DataSaver(std::string fileName) : fileName_(std::move(fileName)) {}
    virtual ~DataSaver() = default;

    // False when the file is missing or unreadable (the record then stays as it is). A file that is
    // there but unreadable or cut short is moved aside, so the next save does not overwrite it.
    bool loadData();
    // Writes the whole file through a temporary file; false (old file untouched) on failure.
    bool saveData();

    const std::string& getFileName() const { return fileName_; }
    std::string getFullPath() const;

protected:
    virtual void writeData(BinaryWriter& file) = 0;
    virtual void readData(BinaryReader& file) = 0;

    virtual void writeMap(const std::map<int, int>& map, BinaryWriter& file);
    // Entries read replace those with the same key; the others stay.
    virtual void readMap(std::map<int, int>& map, BinaryReader& file);
    virtual void writeString(const std::string& text, BinaryWriter& file);
    virtual void readString(std::string& text, BinaryReader& file);

    static void writeInt(int value, BinaryWriter& file) { file.writeInt(value); }
    // Leaves `value` as it was when the file has ended.
    static void readInt(int& value, BinaryReader& file);

private:
    std::string fileName_;
};
