/*
 * Packs named frames into one RGBA sheet, then hands the Output a PNG, the same pixels for a
 * contact view, and an XML property list with each frame's rectangle and optional anchor. Adding a
 * frame stores its pixels; writing lays out a working copy on shelves, so the stored frames keep
 * their insertion order. An alias is built by reading a written sheet's files back, so that sheet
 * has to be written first.
 */
#include "Atlas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <numeric>
#include <sstream>

namespace artgen {

namespace {

// Gap between frames so linear filtering never pulls in a neighbour.
constexpr int kPadding = 2;
constexpr int kMaxSide = 4096;

std::string plistHeader() {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
}

std::string formatReal(float v) {
    char buf[32];
    // Seven significant digits keep an anchor such as 0.6617647 intact, while %g prints a half as
    // plain 0.5.
    std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(v));
    return buf;
}

}  // namespace

Atlas::Atlas(std::string name, std::string folder) : name_(std::move(name)), folder_(std::move(folder)) {}

void Atlas::add(const std::string& frameName, const Image& image, std::optional<Vec> anchor) {
    Frame f;
    f.name = frameName;
    f.width = image.width();
    f.height = image.height();
    f.rgba = image.toRgba8();
    f.anchor = anchor;
    frames_.push_back(std::move(f));
}

void Atlas::write(Output& out) const {
    std::vector<Frame> frames = frames_;
    std::vector<size_t> order(frames.size());
    std::iota(order.begin(), order.end(), 0);
    // Tallest first onto shelves; ties keep the order frames were added in, so output is stable.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return frames[a].height > frames[b].height; });

    long area = 0;
    int widest = 1;
    for (const auto& f : frames) {
        area += static_cast<long>(f.width + kPadding) * (f.height + kPadding);
        widest = std::max(widest, f.width + kPadding);
    }
    // Aims for a square with 8 percent spare for shelf waste. Thirty-one frames of 132 by 132 take
    // 134 * 134 * 31 = 556636 pixels with padding, which gives a side of 776.
    int sheetWidth = std::max(widest, static_cast<int>(std::ceil(std::sqrt(area * 1.08))));
    sheetWidth = std::min(kMaxSide, (sheetWidth + 3) / 4 * 4);

    int x = 0, y = 0, shelf = 0;
    for (size_t i : order) {
        Frame& f = frames[i];
        // Trailing padding is not counted, so a frame may end exactly at the edge. At width 776
        // the fifth 132 pixel frame ends at 668; the sixth would end at 802 and opens a new shelf.
        if (x + f.width > sheetWidth) {
            x = 0;
            y += shelf + kPadding;
            shelf = 0;
        }
        f.x = x;
        f.y = y;
        x += f.width + kPadding;
        shelf = std::max(shelf, f.height);
    }
    // An atlas without frames still gets a sheet, 4 pixels wide and 1 high.
    int sheetHeight = std::max(1, y + shelf);

    std::vector<uint8_t> pixels(static_cast<size_t>(sheetWidth) * sheetHeight * 4, 0);
    for (const auto& f : frames) {
        for (int row = 0; row < f.height; ++row) {
            std::copy_n(&f.rgba[static_cast<size_t>(row) * f.width * 4], static_cast<size_t>(f.width) * 4,
                        &pixels[(static_cast<size_t>(f.y + row) * sheetWidth + f.x) * 4]);
        }
    }
    out.writePng(folder_ + "/" + name_ + ".png", sheetWidth, sheetHeight, pixels);
    out.writeContact(name_, sheetWidth, sheetHeight, pixels);

    std::ostringstream plist;
    plist << plistHeader() << "  <key>texture</key><string>" << name_ << ".png</string>\n  <key>frames</key>\n  <dict>\n";
    // The position is looked up by name, so frame names must be unique within a sheet.
    for (const auto& f : frames_) {
        // Frames are listed in the order they were drawn; positions come from the packed copy.
        const Frame& packed = *std::find_if(frames.begin(), frames.end(), [&](const Frame& p) { return p.name == f.name; });
        plist << "    <key>" << f.name << "</key>\n    <dict>\n"
              << "      <key>x</key><integer>" << packed.x << "</integer>\n"
              << "      <key>y</key><integer>" << packed.y << "</integer>\n"
              << "      <key>width</key><integer>" << f.width << "</integer>\n"
              << "      <key>height</key><integer>" << f.height << "</integer>\n";
        if (f.anchor) {
            plist << "      <key>anchorX</key><real>" << formatReal(f.anchor->x) << "</real>\n"
                  << "      <key>anchorY</key><real>" << formatReal(f.anchor->y) << "</real>\n";
        }
        plist << "    </dict>\n";
        out.listName(f.name);
    }
    plist << "  </dict>\n</dict>\n</plist>\n";
    out.writeText(folder_ + "/" + name_ + ".plist", plist.str());
}

void Atlas::writeAlias(Output& out, const std::string& sheet, const std::string& alias) {
    // An alias equal to the sheet would copy the files onto themselves.
    if (alias == sheet || alias.empty()) return;
    out.copyFile("plists/" + sheet + ".png", "plists/" + alias + ".png");
    std::ifstream in(out.root() + "/plists/" + sheet + ".plist", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string body = text.str();
    const std::string from = "<string>" + sheet + ".png</string>";
    size_t at = body.find(from);
    // Only the texture entry changes; the frame rectangles stay valid because the alias image is a
    // copy.
    if (at != std::string::npos) body.replace(at, from.size(), "<string>" + alias + ".png</string>");
    out.writeText("plists/" + alias + ".plist", body);
}

}  // namespace artgen
