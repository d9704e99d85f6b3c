#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/Geometry.h"

// One widget of a layout file as written (docs/layout-format.md), before any widget exists.
// The parser has checked every attribute against the table of its type, so the readers below
// only fall back to their default when an attribute is absent.
struct LayoutDescription {
    std::string type;
    std::map<std::string, std::string> attributes;
    std::vector<LayoutDescription> children;
    int line = 0;

    bool has(const std::string& name) const { return attributes.count(name) != 0; }
    std::string text(const std::string& name, const std::string& fallback = "") const;
    float number(const std::string& name, float fallback = 0) const;
    bool flag(const std::string& name, bool fallback) const;
    Color3B color(const std::string& name, Color3B fallback = Color3B::white()) const;

    // Parses a whole layout file. False with a message naming the line on malformed input.
    static bool parse(const std::string& xml, LayoutDescription& root, std::string& error);
};
