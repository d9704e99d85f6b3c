#pragma once

#include <string>
#include <vector>

// Where the game's files are: resources found through search paths, saves in the writable directory.
class FileUtils {
public:
    static FileUtils* getInstance();

    // Resource folders searched in order for relative names.
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

    // Absolute names are returned as they are; relative ones resolve to the first search path that
    // holds the file, then to the writable directory. Empty when the file is nowhere.
    std::string fullPathForFilename(const std::string& filename) const;
    bool isFileExist(const std::string& filename) const;

    // The whole file, passed through the resource decoder. False when the file cannot be read.
    bool readFile(const std::string& filename, std::string& contents) const;
    // The whole file through the decoder, or an empty string when it cannot be read.
    std::string getDataFromFile(const std::string& filename) const;

    // The writable directory, ending in '/', created on first use.
    // Default: $XDG_DATA_HOME/hordefire, else ~/.local/share/hordefire.
    std::string getWritablePath() const;
    void setWritablePath(const std::string& path);

private:
    FileUtils() = default;
    std::vector<std::string> searchPaths_;
    mutable std::string writablePath_;
};
