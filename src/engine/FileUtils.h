#pragma once

#include <string>
#include <vector>

// Where the game's files are: resources found through search paths, saves in the writable directory.
class FileUtils {
public:
    static FileUtils* getInstance();

    // The resource root: becomes the first search path, and relative search paths added later
    // (the game adds "resX") are folders under it. A relative root is taken from the current directory.
    void setResourceRoot(const std::string& root);
    const std::string& getResourceRoot() const { return resourceRoot_; }

    // Resource folders searched in order for relative names. A relative folder is taken under the
    // resource root; when no root is set, the first folder given (made absolute from the current
    // directory when relative) becomes the root.
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

    // Absolute names are returned as they are; relative ones resolve to the first search path that
    // holds the file, then to the writable directory. Empty when the file is nowhere.
    std::string fullPathForFilename(const std::string& filename) const;
    bool isFileExist(const std::string& filename) const;

    // The whole file, passed through the resource decoder. False when the file cannot be read or is
    // marked as encrypted but does not decrypt (reported on stderr).
    bool readFile(const std::string& filename, std::string& contents) const;
    // The whole file through the decoder, or an empty string when it cannot be read.
    std::string getDataFromFile(const std::string& filename) const;
    // The whole file exactly as stored, without the decoder. False when it cannot be read.
    bool readRawFile(const std::string& filename, std::string& contents) const;

    // The writable directory, absolute and ending in '/', created on first use (unless read-only).
    // Default: $XDG_DATA_HOME/hordefire, else ~/.local/share/hordefire. A relative path given is
    // taken from the current directory, so every later use names the same folder.
    std::string getWritablePath() const;
    void setWritablePath(const std::string& path);

    // Whether saves can be written in the writable directory: creates it and tries a scratch file
    // there. When they cannot, says so once per directory on stderr.
    bool checkWritablePath() const;
    // Removes the temporary files of saves that were interrupted before their rename (a crash or a
    // kill half-way through a write). Returns how many went.
    int removeInterruptedSaves() const;

    // Read-only: nothing is created, written, renamed or removed in the writable directory (writes
    // fail quietly, unreadable saves are only reported). For reading a profile without touching it.
    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
    bool isReadOnly() const { return readOnly_; }

    // Every save found unreadable (and kept aside, unless read-only) since the last clear, by the
    // path it had.
    const std::vector<std::string>& getUnreadableSaves() const { return unreadableSaves_; }
    void clearUnreadableSaves() { unreadableSaves_.clear(); }

    // Exists, without throwing when a folder on the way cannot be searched.
    static bool pathExists(const std::string& path);

    // Writes the bytes to a temporary file beside the target, syncs it to disk and renames it over
    // the target, so a crash leaves either the old file or the new one, never half of one.
    // A relative path is taken in the writable directory. False (target untouched) on any failure.
    bool writeFileAtomically(const std::string& path, const std::string& bytes) const;

    // Moves an unreadable save out of the way instead of overwriting it: renames it to
    // "<name>.unreadable-YYYYMMDD" (the clock's local date; "-2", "-3"... appended when taken),
    // reports the move (with the reason, when given) on stderr, notes it in getUnreadableSaves() and
    // returns the new full path (empty when it could not be moved, or read-only). A relative path is
    // taken in the writable directory.
    std::string keepAside(const std::string& path, const std::string& reason = "") const;

private:
    FileUtils() = default;
    std::string resolveSearchPath(const std::string& path) const;
    std::string inWritableDirectory(const std::string& path) const;

    std::vector<std::string> searchPaths_;
    std::string resourceRoot_;
    mutable std::string writablePath_;
    mutable std::vector<std::string> unreadableSaves_;
    mutable std::string reportedUnwritable_;
    bool readOnly_ = false;
};
