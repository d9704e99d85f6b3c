/*
 * Gives tests a private place for files: names are relative to the directory, and its lifetime is
 * that of the object.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// A fresh directory under the system's temporary folder, removed with everything in it.
class TemporaryDirectory {
public:
    TemporaryDirectory() {
        // mkdtemp overwrites the six X characters in place, so the pattern must be a writable
        // string.
        std::string pattern = (std::filesystem::temp_directory_path() / "hordefire-test-XXXXXX").string();
        path_ = mkdtemp(pattern.data()) ? pattern + "/" : "";
    }
    ~TemporaryDirectory() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    // A copy would delete the directory while the other object still used it.
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    // Ends in '/'.
    const std::string& path() const { return path_; }

    std::string write(const std::string& name, const std::string& bytes) const {
        std::filesystem::path file = path_ + name;
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream closes at the end of this statement, so the bytes are written out
        // before the path is returned.
        std::ofstream(file, std::ios::binary) << bytes;
        return file.string();
    }

    std::string read(const std::string& name) const {
        std::ifstream in(path_ + name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    bool exists(const std::string& name) const { return std::filesystem::exists(path_ + name); }

private:
    std::string path_;
};
