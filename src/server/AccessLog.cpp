/*
 * Appends one line of text per request to a file or standard output. The constructor draws the key
 * and settles the target; without a target, write() returns at once. Otherwise it prepares the
 * time and device tag first and holds the mutex just to print and flush, so lines from several
 * threads don't mix.
 */
#include "server/AccessLog.h"

#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <ctime>
#include <stdexcept>

AccessLog::AccessLog(const std::string& path) {
    // Drawn before the path is looked at, because deviceTag() can be called even when no log is
    // kept.
    if (RAND_bytes(key_, sizeof key_) != 1) throw std::runtime_error("no random source for the access log key");
    if (path.empty()) return;
    if (path == "-") {
        file_ = stdout;
        return;
    }
    file_ = std::fopen(path.c_str(), "a");
    if (!file_) throw std::runtime_error("cannot open the access log " + path);
    ownsFile_ = true;
}

AccessLog::~AccessLog() {
    if (ownsFile_) std::fclose(file_);
}

std::string AccessLog::deviceTag(const std::string& deviceId) const {
    if (deviceId.empty()) return "-";
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha256(), key_, sizeof key_, reinterpret_cast<const unsigned char*>(deviceId.data()), deviceId.size(),
         digest, &length);
    static const char digits[] = "0123456789abcdef";
    std::string tag;
    // Six digest bytes make the twelve digits, high half first: 0x3f becomes "3f".
    for (int i = 0; i < 6; ++i) {
        tag.push_back(digits[digest[i] >> 4]);
        tag.push_back(digits[digest[i] & 15]);
    }
    return tag;
}

namespace {

// A path arrives percent-decoded: whatever it holds must not start a new log line.
std::string printable(const std::string& text) {
    // The limit counts bytes. A space is below 0x21 and becomes '?' too, so "a b" is logged as
    // "a?b" and fields stay separated by spaces. The cast keeps bytes from 0x80 up out of that
    // range where char is signed.
    constexpr size_t kMaxLength = 128;
    std::string shown;
    for (char c : text.substr(0, kMaxLength))
        shown.push_back(static_cast<unsigned char>(c) < 0x21 || c == 0x7F ? '?' : c);
    return shown.empty() ? "-" : shown;
}

}  // namespace

void AccessLog::write(const std::string& address, const std::string& method, const std::string& path,
                      const std::string& deviceId, int status, double milliseconds) {
    if (!file_) return;
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char time[32];
    std::strftime(time, sizeof time, "%Y-%m-%dT%H:%M:%S", &local);
    std::string tag = deviceTag(deviceId);
    std::lock_guard<std::mutex> lock(mutex_);
    std::fprintf(file_, "%s %s %s %s device=%s %d %.1fms\n", time, printable(address).c_str(), printable(method).c_str(), printable(path).c_str(),
                 tag.c_str(), status, milliseconds);
    std::fflush(file_);
}
