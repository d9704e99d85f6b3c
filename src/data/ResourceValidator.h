#pragma once

#include <set>
#include <string>
#include <vector>

#include "data/DataValidator.h"
#include "data/GameTables.h"
#include "engine/LayoutDescription.h"

// Checks what a battle and the menus load beyond the tables: every layout the code names (and the
// maps the level table names), every atlas and the image behind it, every picture, font and sound a
// layout or the code asks for, and the sounds of the gun table.
class ResourceValidator {
public:
    explicit ResourceValidator(const GameTables& tables) : tables_(tables) {}

    std::vector<DataFault> validate();

    // Every layout, atlas, particle file, font and sound the code names that is checked.
    static std::set<std::string> checkedNames();

private:
    void fault(const std::string& file, const std::string& row, const std::string& message);
    void checkAtlas(const std::string& path);
    void checkParticles(const std::string& path);
    void checkLayout(const std::string& path);
    void checkWidget(const std::string& layout, const LayoutDescription& widget);
    void checkPicture(const std::string& file, const std::string& where, const std::string& name, bool frame);
    void checkFont(const std::string& file, const std::string& where, const std::string& font);
    void checkSound(const std::string& file, const std::string& where, const std::string& sound);
    bool isFile(const std::string& path) const;

    const GameTables& tables_;
    std::set<std::string> frames_;
    std::vector<DataFault> faults_;
};
