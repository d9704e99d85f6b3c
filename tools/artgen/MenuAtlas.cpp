#include "MenuAtlas.h"

#include <map>
#include <string>

namespace artgen {

namespace {
// By name, so the atlas packs the same way whatever order the linker starts the sources in.
std::map<std::string, MenuFrames::Draw>& sources() {
    static std::map<std::string, MenuFrames::Draw> registered;
    return registered;
}
}  // namespace

MenuFrames::MenuFrames(const char* name, Draw draw) { sources()[name] = draw; }

void makeMenus(Output& out, const Tables& tables) {
    Atlas atlas("ui0", "ui");
    for (const auto& [name, draw] : sources()) draw(atlas, out, tables);
    atlas.write(out);
}

}  // namespace artgen
