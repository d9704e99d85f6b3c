// Where generated files go: the resource tree, plus the manifest of every name written.
#pragma once

#include <cstdint>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "Raster.h"

namespace artgen {

class Output {
public:
    explicit Output(std::string root);
    const std::string& root() const { return root_; }

    // Paths are relative to the root ("plists/zombie.png"); folders are created as needed.
    void writePng(const std::string& path, const Image& image);
    void writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);
    void writeWav(const std::string& path, const std::vector<float>& samples, int sampleRate);
    void writeText(const std::string& path, const std::string& text);
    // Writes `bytes` of an earlier file again under another name.
    void copyFile(const std::string& from, const std::string& to);

    // Names that are not files of their own (sprite frames) go into the manifest too.
    void listName(const std::string& name);
    void writeManifest(const std::string& path);
    size_t bytesWritten() const { return bytes_; }
    // With a folder set, every sheet is also written there on a floor-grey backdrop, for looking at.
    void setContactDir(std::string dir) { contactDir_ = std::move(dir); }
    bool wantsContacts() const { return !contactDir_.empty(); }
    void writeContact(const std::string& name, int width, int height, const std::vector<uint8_t>& rgba);

private:
    std::string prepare(const std::string& path);
    std::string root_;
    std::string contactDir_;
    std::mutex mutex_;
    std::set<std::string> names_;
    size_t bytes_ = 0;
};

}  // namespace artgen
