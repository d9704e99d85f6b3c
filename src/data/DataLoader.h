#pragma once

#include <string>

#include <tinyxml2.h>

// Reads one XML table: every child element of the root is a row, every field an attribute.
// A subclass reads one row in parseAttributes and calls loadData() from its own constructor.
class DataLoader {
public:
    explicit DataLoader(std::string path);
    virtual ~DataLoader() = default;
    DataLoader(const DataLoader&) = delete;
    DataLoader& operator=(const DataLoader&) = delete;

    const std::string& getPath() const { return path_; }
    // Empty when the table was read; otherwise why it was not (missing file, broken XML).
    const std::string& getError() const { return error_; }

protected:
    // Receives the first attribute of one row element (null for a row without attributes).
    virtual void parseAttributes(const tinyxml2::XMLAttribute* attribute) = 0;
    void loadData();

private:
    std::string path_;
    tinyxml2::XMLDocument document_;
    std::string error_;
};
