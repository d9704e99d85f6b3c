#pragma once

#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Layer.h"

class Sprite;
class UIGroup;

// The battle floor: a floor image repeated over the size of a layout whose hidden panels mark where
// enemies enter (single points and rectangles). Spawn positions are handed out in turn.
class GameMap : public Layer {
public:
    // imageName under "maps/", layoutName under "ui/"; null when init fails.
    static GameMap* create(const std::string& imageName, const std::string& layoutName);
    bool init() override;

    // The layout root's content size.
    const Size& getMapSize() const { return mapSize; }
    // The floor sprite's content size.
    Size getMapContentSize() const;
    // The next point of "Panel_SpawnPos" in turn (wrapping); the map centre when there are none.
    Vec2 getNextSpawnPos();
    // A random point inside the next rectangle of "Panel_SpawnPos2" in turn; the map centre when none.
    Vec2 getNextSpawnPos2();

    const std::vector<Vec2>& getSpawnPoints() const { return spawnPoints; }
    const std::vector<Rect>& getSpawnRects() const { return spawnRects; }
    Sprite* getFloor() const { return floor; }

protected:
    GameMap(const std::string& imageName, const std::string& layoutName);

private:
    void readSpawnMarks(Node* layoutRoot);

    std::string imagePath;
    std::string layoutPath;
    Sprite* floor = nullptr;
    UIGroup* layoutGroup = nullptr;
    Size mapSize;
    std::vector<Vec2> spawnPoints;
    size_t spawnPointCursor = 0;
    std::vector<Rect> spawnRects;
    size_t spawnRectCursor = 0;
};
