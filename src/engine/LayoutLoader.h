#pragma once

#include <string>

#include "engine/LayoutDescription.h"

class Widget;

// Builds widget trees from layout files (docs/layout-format.md). The files keep the names the game
// asks for ("ui/GamePanel.csb") though their content is our XML.
class LayoutLoader {
public:
    // The root widget (autoreleased), or nullptr with a message on stderr naming the file and the
    // fault when the file is missing or malformed.
    static Widget* load(const std::string& path);
    // From text already read; error set on failure.
    static Widget* loadFromString(const std::string& xml, std::string& error);
    static Widget* build(const LayoutDescription& description);
};
