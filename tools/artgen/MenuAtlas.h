// The menu atlas "ui/ui0.plist": every menu source of artgen adds its frames (and any plain
// images of its screens) with one registration line at file scope:
//     static const artgen::MenuFrames registered("main menu", drawMainMenuFrames);
#pragma once

#include "Atlas.h"
#include "Output.h"
#include "Tables.h"

namespace artgen {

class MenuFrames {
public:
    // Adds frames to the shared atlas; may write plain images to `out` as well.
    using Draw = void (*)(Atlas& atlas, Output& out, const Tables& tables);
    MenuFrames(const char* name, Draw draw);
};

// Runs every registered source, in name order, and writes the atlas.
void makeMenus(Output& out, const Tables& tables);

}  // namespace artgen
