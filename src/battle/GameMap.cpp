/*
 * Builds the floor and the spawn marks from two files: the layout gives the map's size and the
 * marks, and the floor image is then stretched over that size by repetition. The marks are read
 * once in init and hidden, and the two spawn getters afterwards walk their lists with a cursor
 * each, so drawing a point never advances the rectangles.
 */
#include "battle/GameMap.h"

#include "engine/LayoutLoader.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/UIGroup.h"
#include "engine/Widget.h"
#include "entity/RandomNumbers.h"

namespace {

constexpr int kZLayout = 10;

}  // namespace

GameMap::GameMap(const std::string& imageName, const std::string& layoutName)
    : imagePath("maps/" + imageName), layoutPath("ui/" + layoutName) {}

GameMap* GameMap::create(const std::string& imageName, const std::string& layoutName) {
    GameMap* map = new GameMap(imageName, layoutName);
    if (!map->init()) {
        map->release();
        return nullptr;
    }
    return adoptAutoreleased(map);
}

bool GameMap::init() {
    if (!Layer::init()) {
        return false;
    }
    floor = Sprite::create(imagePath);
    floor->setAnchorPoint(Vec2(0, 0));
    floor->setPosition(Vec2(0, 0));
    addChild(floor);

    layoutGroup = UIGroup::create();
    addChild(layoutGroup, kZLayout);
    Widget* layoutRoot = LayoutLoader::load(layoutPath);
    if (layoutRoot != nullptr) {
        // The group takes the layout in before it is read; the marks are hidden but stay in the
        // tree.
        layoutGroup->addWidget(layoutRoot);
        readSpawnMarks(layoutRoot);
        mapSize = layoutRoot->getContentSize();
    } else {
        // The loader has said what is wrong with the file; the floor image alone sets the size and
        // every enemy enters at the centre.
        mapSize = floor->getContentSize();
    }

    // The floor image tiles over the whole map.
    floor->getTexture()->setRepeated(true);
    // A rectangle larger than the image makes the texture coordinates run past its end, which
    // tiles only in repeat mode: a map 1600 wide over an image 512 wide shows 3.125 copies.
    floor->setTextureRect(Rect(floor->getTextureRect().origin.x, floor->getTextureRect().origin.y, mapSize.width,
                               mapSize.height));
    return true;
}

void GameMap::readSpawnMarks(Node* layoutRoot) {
    if (Widget* marker = seekNodeByName(layoutRoot, "pos_0")) {
        marker->setVisible(false);
    }
    if (Widget* points = seekNodeByName(layoutRoot, "Panel_SpawnPos")) {
        for (Node* child : points->getChildren()) {
            // A child's position is relative to its panel and is used as a map position, which
            // holds as long as the panel lies at the map's origin.
            spawnPoints.push_back(child->getPosition());
        }
        points->setVisible(false);
    }
    if (Widget* areas = seekNodeByName(layoutRoot, "Panel_SpawnPos2")) {
        for (Node* child : areas->getChildren()) {
            const Size& size = child->getContentSize();
            // The child's position is taken as its centre: a mark of 200 by 100 at (500, 300)
            // gives a rectangle starting at (400, 250).
            const Vec2 origin = child->getPosition() - Vec2(size.width / 2, size.height / 2);
            spawnRects.emplace_back(origin.x, origin.y, size.width, size.height);
        }
        areas->setVisible(false);
    }
}

Size GameMap::getMapContentSize() const { return floor->getContentSize(); }

Vec2 GameMap::getNextSpawnPos() {
    if (spawnPoints.empty()) {
        return Vec2(mapSize.width / 2, mapSize.height / 2);
    }
    // Wrapping before the read keeps the index in range: three points are handed out as 0, 1, 2,
    // 0.
    if (spawnPointCursor >= spawnPoints.size()) {
        spawnPointCursor = 0;
    }
    return spawnPoints[spawnPointCursor++];
}

Vec2 GameMap::getNextSpawnPos2() {
    if (spawnRects.empty()) {
        return Vec2(mapSize.width / 2, mapSize.height / 2);
    }
    if (spawnRectCursor >= spawnRects.size()) {
        spawnRectCursor = 0;
    }
    const Rect& area = spawnRects[spawnRectCursor++];
    const float x = area.origin.x + static_cast<float>(RandFloat()) * area.size.width;
    const float y = area.origin.y + static_cast<float>(RandFloat()) * area.size.height;
    return Vec2(x, y);
}
