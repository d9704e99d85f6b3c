#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Little-endian 32-bit words, written byte by byte so the files are the same on every machine.
class BinaryWriter {
public:
    void writeInt(int32_t value);
    void writeBytes(const std::string& bytes) { bytes_ += bytes; }
    const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_;
};

// Reads words from a file's bytes; once a read runs past the end, it and every later read fail.
class BinaryReader {
public:
    explicit BinaryReader(const std::string& bytes) : bytes_(bytes) {}

    bool readInt(int32_t& value);
    bool readBytes(size_t count, std::string& out);
    // For a field whose own content says the file is broken (a negative length).
    void markShort() { ranShort_ = true; }
    bool ranShort() const { return ranShort_; }

private:
    const std::string& bytes_;
    size_t offset_ = 0;
    bool ranShort_ = false;
};
