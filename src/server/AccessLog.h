#pragma once

#include <cstdio>
#include <mutex>
#include <string>

// One line per request: time, address, method, path without its query, a device tag, status and
// duration. Device ids never appear: the tag is a keyed hash whose key is drawn at start and never
// written anywhere, so lines of one run can be told apart by device but not traced back to one.
class AccessLog {
public:
    // path: a file to append to, "-" for standard output, empty for no log.
    explicit AccessLog(const std::string& path);
    ~AccessLog();
    AccessLog(const AccessLog&) = delete;
    AccessLog& operator=(const AccessLog&) = delete;

    bool isOpen() const { return file_ != nullptr; }

    void write(const std::string& address, const std::string& method, const std::string& path,
               const std::string& deviceId, int status, double milliseconds);

    // Twelve hex digits standing for the device id; "-" for none.
    std::string deviceTag(const std::string& deviceId) const;

private:
    std::FILE* file_ = nullptr;
    bool ownsFile_ = false;
    unsigned char key_[32];
    std::mutex mutex_;
};
