#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "data/ReadString.h"
#include "engine/FileUtils.h"

// A resource tree and a writable directory in a fresh temporary folder, made the file service's only
// search path while the object lives.
class TempResources {
public:
    TempResources() {
        std::random_device seed;
        root_ = std::filesystem::temp_directory_path() / ("hordefire-data-" + std::to_string(seed()));
        std::filesystem::create_directories(root_ / "res" / "data");
        std::filesystem::create_directories(root_ / "save");
        FileUtils::getInstance()->setResourceRoot(resDir());
        FileUtils::getInstance()->setWritablePath(saveDir());
        ReadString::purge();
    }
    ~TempResources() {
        ReadString::purge();
        FileUtils::getInstance()->setSearchPaths({});
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    TempResources(const TempResources&) = delete;
    TempResources& operator=(const TempResources&) = delete;

    std::string resDir() const { return (root_ / "res").string(); }
    std::string saveDir() const { return (root_ / "save").string(); }

    // Writes a resource file, e.g. write("data/Guns.xml", "<Guns>...</Guns>").
    void write(const std::string& relativePath, const std::string& bytes) const {
        std::filesystem::path path = root_ / "res" / relativePath;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }

    // Copies a whole resource tree into this one.
    void copyFrom(const std::string& source) const {
        std::filesystem::copy(source, root_ / "res",
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
    }

private:
    std::filesystem::path root_;
};
