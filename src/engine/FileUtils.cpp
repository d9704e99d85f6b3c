#include "engine/FileUtils.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace fs = std::filesystem;

namespace {

std::string withTrailingSlash(std::string path) {
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

std::string defaultWritablePath() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/hordefire";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/hordefire";
    return "hordefire-data";
}

bool isRegularFile(const std::string& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

}  // namespace

FileUtils* FileUtils::getInstance() {
    static FileUtils instance;
    return &instance;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    searchPaths_.clear();
    for (const auto& path : paths) addSearchPath(path);
}

void FileUtils::addSearchPath(const std::string& path) { searchPaths_.push_back(withTrailingSlash(path)); }

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) return "";
    if (filename.front() == '/') return isRegularFile(filename) ? filename : "";
    for (const auto& root : searchPaths_) {
        std::string candidate = root + filename;
        if (isRegularFile(candidate)) return candidate;
    }
    std::string inWritable = getWritablePath() + filename;
    return isRegularFile(inWritable) ? inWritable : "";
}

bool FileUtils::isFileExist(const std::string& filename) const { return !fullPathForFilename(filename).empty(); }

bool FileUtils::readFile(const std::string& filename, std::string& contents) const {
    std::string path = fullPathForFilename(filename);
    if (path.empty()) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    contents.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

std::string FileUtils::getDataFromFile(const std::string& filename) const {
    std::string contents;
    return readFile(filename, contents) ? contents : std::string();
}

std::string FileUtils::getWritablePath() const {
    if (writablePath_.empty()) writablePath_ = withTrailingSlash(defaultWritablePath());
    std::error_code error;
    fs::create_directories(writablePath_, error);
    return writablePath_;
}

void FileUtils::setWritablePath(const std::string& path) { writablePath_ = withTrailingSlash(path); }
