/*
 * Turns names into paths, reads files and writes saves that survive a crash. Relative names to
 * read go through the search paths and then the writable directory, while relative names to write
 * go straight to the writable directory. Non-empty folders are stored with a trailing slash, so
 * paths are built by plain concatenation. The writable directory is worked out on first use and
 * then remembered. The read-only flag is checked ahead of the steps that create, rename or remove
 * files.
 */
#include "engine/FileUtils.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/Clock.h"
#include "engine/ResourceDecoder.h"

namespace fs = std::filesystem;

namespace {

std::string withTrailingSlash(std::string path) {
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

bool isAbsolute(const std::string& path) { return !path.empty() && path.front() == '/'; }

// A relative folder means the same folder for the whole run, whatever changes the directory later.
std::string absoluteFolder(const std::string& path) {
    // An empty path stays empty instead of turning into the current directory; callers use empty
    // to mean "not set".
    if (path.empty() || isAbsolute(path)) return withTrailingSlash(path);
    std::error_code error;
    fs::path absolute = fs::absolute(path, error);
    // When the current directory cannot be determined, the path is kept relative as given.
    return withTrailingSlash(error ? path : absolute.lexically_normal().string());
}

// The temporary name writeFileAtomically gives: the target's name, ".tmp-" and six characters.
bool isInterruptedSave(const std::string& name) {
    constexpr size_t kSuffixLength = 6;
    const std::string marker = ".tmp-";
    // "save.json.tmp-a1B2c3" has 20 characters, so the marker is looked for at 20 - 6 - 5 = 9. At
    // least one character must stand before the marker.
    return name.size() > marker.size() + kSuffixLength &&
           name.compare(name.size() - kSuffixLength - marker.size(), marker.size(), marker) == 0;
}

std::string defaultWritablePath() {
    // A variable that is set but empty counts as unset.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/hordefire";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/hordefire";
    return "hordefire-data";
}

bool isRegularFile(const std::string& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

bool writeAll(int fd, const std::string& bytes) {
    const char* data = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            // A signal interrupted the call before anything was written, so the same bytes are
            // tried again.
            if (errno == EINTR) continue;
            return false;
        }
        // One call may take only part of the bytes; the loop goes on from where it stopped.
        data += written;
        left -= size_t(written);
    }
    return true;
}

// The rename itself must reach the disk too, or a power cut may bring the old name back.
void syncDirectory(const std::string& directory) {
    int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY);
    // Best effort: the rename has already happened, so a failure here is not reported.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool FileUtils::pathExists(const std::string& path) {
    std::error_code error;
    // Links are not followed, so a dangling link counts as existing and keepAside will not rename
    // over it.
    return fs::exists(fs::symlink_status(path, error));
}

FileUtils* FileUtils::getInstance() {
    static FileUtils instance;
    return &instance;
}

void FileUtils::setResourceRoot(const std::string& root) {
    resourceRoot_ = absoluteFolder(root);
    // Drops the search paths added before, so the root has to be set first.
    searchPaths_.assign(1, resourceRoot_);
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    // The root itself stays set, but it is no longer searched unless the new list names it.
    searchPaths_.clear();
    for (const auto& path : paths) addSearchPath(path);
}

void FileUtils::addSearchPath(const std::string& path) {
    if (path.empty()) return;
    std::string resolved = resolveSearchPath(path);
    // With no root set, adding "/data" makes "/data/" the root, and a later "resX" becomes
    // "/data/resX/".
    if (resourceRoot_.empty()) resourceRoot_ = resolved;
    searchPaths_.push_back(resolved);
}

std::string FileUtils::resolveSearchPath(const std::string& path) const {
    if (isAbsolute(path) || resourceRoot_.empty()) return absoluteFolder(path);
    return withTrailingSlash(resourceRoot_ + path);
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) return "";
    if (isAbsolute(filename)) return isRegularFile(filename) ? filename : "";
    for (const auto& root : searchPaths_) {
        std::string candidate = root + filename;
        if (isRegularFile(candidate)) return candidate;
    }
    // Even a lookup can create the writable directory, through getWritablePath, unless read-only
    // is set.
    std::string inWritable = getWritablePath() + filename;
    return isRegularFile(inWritable) ? inWritable : "";
}

bool FileUtils::isFileExist(const std::string& filename) const { return !fullPathForFilename(filename).empty(); }

bool FileUtils::readRawFile(const std::string& filename, std::string& contents) const {
    std::string path = fullPathForFilename(filename);
    if (path.empty()) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    contents.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool FileUtils::readFile(const std::string& filename, std::string& contents) const {
    std::string stored;
    // A file that cannot be read leaves contents as they were; a failed decode below empties them.
    if (!readRawFile(filename, stored)) return false;
    if (ResourceDecoder::getInstance()->decode(stored, contents)) return true;
    std::fprintf(stderr, "cannot decrypt resource: %s\n", filename.c_str());
    contents.clear();
    return false;
}

std::string FileUtils::getDataFromFile(const std::string& filename) const {
    std::string contents;
    return readFile(filename, contents) ? contents : std::string();
}

std::string FileUtils::getWritablePath() const {
    if (writablePath_.empty()) writablePath_ = absoluteFolder(defaultWritablePath());
    std::error_code error;
    // Tried on each call, so a folder removed during the run comes back. A failure is ignored here
    // and shows when a file is written.
    if (!readOnly_) fs::create_directories(writablePath_, error);
    return writablePath_;
}

// An empty path brings the default back, because getWritablePath fills in an empty one.
void FileUtils::setWritablePath(const std::string& path) { writablePath_ = absoluteFolder(path); }

bool FileUtils::checkWritablePath() const {
    if (readOnly_) return false;
    std::string directory = getWritablePath();
    // Named like a save's temporary, so a kill right here leaves nothing the next start keeps.
    std::string probe = directory + ".probe.tmp-XXXXXX";
    // mkstemp replaces the X's in place, so probe then holds the real name for the unlink.
    int fd = ::mkstemp(probe.data());
    if (fd >= 0) {
        ::close(fd);
        ::unlink(probe.c_str());
        // A success forgets the reported folder, so a later failure in it is reported again.
        reportedUnwritable_.clear();
        return true;
    }
    if (reportedUnwritable_ != directory) {
        reportedUnwritable_ = directory;
        std::fprintf(stderr, "cannot save in %s (%s): the game plays on without saving\n", directory.c_str(),
                     std::strerror(errno));
    }
    return false;
}

int FileUtils::removeInterruptedSaves() const {
    if (readOnly_) return 0;
    int removed = 0;
    std::error_code error;
    // Must not run while a save is being written, since its temporary file matches too. Subfolders
    // are not entered, and a folder that cannot be listed gives an empty loop.
    for (const fs::directory_entry& entry : fs::directory_iterator(getWritablePath(), error)) {
        std::error_code entryError;
        if (!entry.is_regular_file(entryError) || !isInterruptedSave(entry.path().filename().string())) continue;
        if (fs::remove(entry.path(), entryError)) ++removed;
    }
    return removed;
}

std::string FileUtils::inWritableDirectory(const std::string& path) const {
    return isAbsolute(path) ? path : getWritablePath() + path;
}

bool FileUtils::writeFileAtomically(const std::string& path, const std::string& bytes) const {
    if (path.empty() || readOnly_) return false;
    std::string target = inWritableDirectory(path);
    std::string directory = fs::path(target).parent_path().string();
    std::error_code error;
    fs::create_directories(directory, error);

    // The temporary file lies in the target's own folder because a rename is atomic only within
    // one file system.
    std::string temporary = target + ".tmp-XXXXXX";
    int fd = ::mkstemp(temporary.data());
    if (fd < 0) return false;
    // The bytes must be on disk before the rename, or a power cut could leave the target's name on
    // an incomplete file.
    bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
    // close comes first in the expression so that the descriptor is closed even after a failed
    // write. An error it returns counts as a failed save.
    written = (::close(fd) == 0) && written;
    if (!written || std::rename(temporary.c_str(), target.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    // Past the rename the new file is in place, so the result is true whatever the sync does.
    syncDirectory(directory);
    return true;
}

std::string FileUtils::keepAside(const std::string& path, const std::string& reason) const {
    std::string source = inWritableDirectory(path);
    // Noted before anything can fail, so the list also holds files that were not moved.
    unreadableSaves_.push_back(source);
    std::string why = reason.empty() ? "" : " (" + reason + ")";
    if (readOnly_) {
        std::fprintf(stderr, "unreadable file %s%s\n", source.c_str(), why.c_str());
        return "";
    }
    std::string base = source + ".unreadable-" + Clock::getInstance()->localDateText();
    std::string target = base;
    // rename would silently replace an existing file, so a free name is sought first: the second
    // unreadable copy of one day gets "-2", the third "-3".
    for (int suffix = 2; pathExists(target); ++suffix) target = base + "-" + std::to_string(suffix);
    if (std::rename(source.c_str(), target.c_str()) != 0) {
        std::fprintf(stderr, "cannot move unreadable file %s aside: %s\n", source.c_str(), std::strerror(errno));
        return "";
    }
    std::fprintf(stderr, "unreadable file %s%s kept aside as %s\n", source.c_str(), why.c_str(), target.c_str());
    return target;
}
