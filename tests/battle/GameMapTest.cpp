/*
 * Checks that a GameMap built from a floor texture and a layout file has the right size and hands
 * out entry positions for enemies. The shipped layouts are tested for size and for spawn marks
 * that lie inside the map. The exact rules, such as turn order, random points and the fallback to
 * the centre, are tested with two small layouts put in place through overrideResource before the
 * map is created.
 */
#include <gtest/gtest.h>

#include <string>

#include "battle/BattleFixture.h"
#include "battle/GameMap.h"
#include "engine/Sprite.h"

namespace {

// Three points with different coordinates, so that their order can be checked, and one area
// anchored at its middle.
const char* const kThreePoints = R"(<?xml version="1.0" encoding="UTF-8"?>
<layout version="1">
  <widget type="Panel" name="Panel_Map" width="1000" height="900">
    <widget type="Panel" name="Panel_SpawnPos" width="1000" height="900">
      <widget type="Node" name="SpawnPos_1" x="10" y="20"/>
      <widget type="Node" name="SpawnPos_2" x="30" y="40"/>
      <widget type="Node" name="SpawnPos_3" x="50" y="60"/>
    </widget>
    <widget type="Panel" name="Panel_SpawnPos2" width="1000" height="900">
      <widget type="Panel" name="SpawnArea_1" x="200" y="300" width="100" height="40" anchorX="0.5" anchorY="0.5"/>
    </widget>
  </widget>
</layout>
)";

// The same map size without any spawn panel, which leads to the fallback at the centre.
const char* const kNoSpawnMarks = R"(<?xml version="1.0" encoding="UTF-8"?>
<layout version="1">
  <widget type="Panel" name="Panel_Map" width="1000" height="900"/>
</layout>
)";

}  // namespace

using GameMapTest = BattleFixture;

TEST_F(GameMapTest, EveryShippedLayoutIsAMapWellAboveTheScreenWithSpawnMarks) {
    for (const std::string name : {"Map1.csb", "Map2.csb", "Map3.csb", "Map4.csb", "Map5.csb", "Map6.csb",
                                   "Map1000.csb"}) {
        GameMap* map = GameMap::create("floor_1.png", name);
        ASSERT_NE(map, nullptr) << name;
        const Size size = map->getMapSize();
        EXPECT_GE(size.width, 2400.0f) << name;
        EXPECT_GE(size.height, 1600.0f) << name;
        EXPECT_GE(map->getSpawnPoints().size(), 8u) << name;
        EXPECT_GE(map->getSpawnRects().size(), 4u) << name;
        for (const Vec2& point : map->getSpawnPoints()) {
            // Points on the edge itself are allowed.
            EXPECT_TRUE(point.x >= 0 && point.y >= 0 && point.x <= size.width && point.y <= size.height) << name;
        }
        for (const Rect& area : map->getSpawnRects()) {
            EXPECT_TRUE(area.minX() >= 0 && area.minY() >= 0 && area.maxX() <= size.width &&
                        area.maxY() <= size.height)
                << name;
        }
        // The floor tiles over the whole map.
        EXPECT_EQ(map->getMapContentSize(), size) << name;
    }
}

TEST_F(GameMapTest, EveryLevelOfTheTableNamesAShippedLayout) {
    for (const auto& [key, level] : DataCenter::getInstance()->getLevelTable()) {
        GameMap* map = GameMap::create(level.mapTextureName, level.mapName);
        ASSERT_NE(map, nullptr);
        // A map is created even when its layout is missing, so the check for null is not enough;
        // having spawn points is what shows that the layout was found.
        EXPECT_FALSE(map->getSpawnPoints().empty()) << "level " << key << " " << level.mapName;
    }
}

TEST_F(GameMapTest, SpawnPointsAreHandedOutInTurnAndWrap) {
    // The override is placed under ui/, while create gets the bare file name.
    overrideResource("ui/Three.csb", kThreePoints);
    GameMap* map = GameMap::create("floor_1.png", "Three.csb");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getNextSpawnPos(), Vec2(10, 20));
    EXPECT_EQ(map->getNextSpawnPos(), Vec2(30, 40));
    EXPECT_EQ(map->getNextSpawnPos(), Vec2(50, 60));
    // The fourth call starts again at the first of the three points.
    EXPECT_EQ(map->getNextSpawnPos(), Vec2(10, 20));
}

TEST_F(GameMapTest, SpawnRectanglesGiveRandomPointsInsideThem) {
    overrideResource("ui/Three.csb", kThreePoints);
    GameMap* map = GameMap::create("floor_1.png", "Three.csb");
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->getSpawnRects().size(), 1u);
    // The layout gives the middle, (200, 300), and the rectangle is kept by its lower left corner:
    // 200 - 100 / 2 = 150 and 300 - 40 / 2 = 280.
    EXPECT_EQ(map->getSpawnRects()[0], Rect(150, 280, 100, 40));
    for (int i = 0; i < 50; ++i) {
        const Vec2 p = map->getNextSpawnPos2();
        // The left and lower edges belong to the range, the right and upper ones, 250 and 320, do
        // not.
        EXPECT_TRUE(p.x >= 150 && p.x < 250 && p.y >= 280 && p.y < 320) << p.x << "," << p.y;
    }
}

TEST_F(GameMapTest, WithoutSpawnMarksEnemiesEnterAtTheCentre) {
    overrideResource("ui/Bare.csb", kNoSpawnMarks);
    GameMap* map = GameMap::create("floor_1.png", "Bare.csb");
    ASSERT_NE(map, nullptr);
    // Both ways of asking for a position fall back to half of 1000 by 900.
    EXPECT_EQ(map->getNextSpawnPos(), Vec2(500, 450));
    EXPECT_EQ(map->getNextSpawnPos2(), Vec2(500, 450));
}

TEST_F(GameMapTest, AMissingLayoutLeavesAWorkingMap) {
    GameMap* map = GameMap::create("floor_1.png", "NoSuchMap.csb");
    ASSERT_NE(map, nullptr);
    // Without a layout the map still has a size of its own, and enemies enter at its centre.
    EXPECT_GT(map->getMapSize().width, 0.0f);
    EXPECT_EQ(map->getNextSpawnPos(), Vec2(map->getMapSize().width / 2, map->getMapSize().height / 2));
}
