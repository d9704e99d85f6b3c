// One sprite sheet: frames packed into a PNG with a property list naming them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Output.h"
#include "Raster.h"

namespace artgen {

class Atlas {
public:
    // `name` is the sheet name: it becomes "<folder>/<name>.png" and "<folder>/<name>.plist".
    explicit Atlas(std::string name, std::string folder = "plists");
    const std::string& name() const { return name_; }
    void add(const std::string& frameName, const Image& image, std::optional<Vec> anchor = std::nullopt);
    size_t frameCount() const { return frames_.size(); }
    // Packs and writes both files; every frame name goes into the manifest.
    void write(Output& out) const;
    // Also writes the sheet under other names (tables may ask for the same frames by another sheet name).
    static void writeAlias(Output& out, const std::string& sheet, const std::string& alias);

private:
    struct Frame {
        std::string name;
        int width = 0, height = 0;
        std::vector<uint8_t> rgba;
        std::optional<Vec> anchor;
        int x = 0, y = 0;
    };
    std::string name_;
    std::string folder_;
    std::vector<Frame> frames_;
};

// Renders frame `index` of `count` into an image of the given size.
template <typename Draw>
Image renderFrame(int width, int height, Draw&& draw) {
    Image image(width, height);
    Canvas canvas(image);
    draw(canvas);
    return image;
}

}  // namespace artgen
